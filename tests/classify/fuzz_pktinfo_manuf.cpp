// Hostile address texts for QueryManufCode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "classify/pktinfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string address(reinterpret_cast<const char*>(data), size);
  std::string name = "x";
  if (!QueryManufCode(address, name)) std::abort();
  // The longest answer is a prefix name followed by a well-known name.
  if (name.size() > 200) std::abort();
  return 0;
}
