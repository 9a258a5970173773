// Hex texts of any content and length with any mode and start position.
#include "util/VelmoraDLL.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint8_t mode = data[0] % 6;  // 5 stands for every other mode
  const uint16_t first = static_cast<uint16_t>(data[1] | (data[2] << 8));
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
  uint16_t result = 0;
  try {
    PatternCheckSum(text, mode, &result, first);
  } catch (const ConversionError&) {
  }
  return 0;
}
