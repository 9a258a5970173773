// Any bytes as the FPGA access file: its entries and the cost gate in front of each check.
#include "portsetup/fpga_access_codes.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<platform::BoxMessage> damage;
  for (const std::string& entry : portsetup::FpgaAccessEntries(text, damage)) {
    if (entry.size() > size) std::abort();
    static_cast<void>(portsetup::FpgaAccessEntryCostAccepted(entry));
  }
  // An entry may also stand on its own, as korvex-fpga-code prints it.
  static_cast<void>(portsetup::FpgaAccessEntryCostAccepted(text));
  return 0;
}
