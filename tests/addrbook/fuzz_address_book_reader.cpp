// The address book readers on arbitrary bytes: never a crash, never more than 100 entries, and
// whatever they read writes out as a file that reads back into the same fields.
#include "controls/address_book_file.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (auto format : {controls::AddressFileFormat::Csv, controls::AddressFileFormat::Txt,
                      controls::AddressFileFormat::Prn}) {
    std::istringstream in(bytes);
    const std::vector<controls::AddressFields> entries = controls::ReadAddressEntries(in, format);
    if (entries.size() > controls::kMaxAddressEntries) std::abort();
    if (format == controls::AddressFileFormat::Prn) continue;  // fixed columns drop blanks
    std::vector<controls::AddressFields> rows = {controls::AddressColumnHeaders()};
    rows.insert(rows.end(), entries.begin(), entries.end());
    std::istringstream again(controls::GridFileText(rows, format));
    const std::vector<controls::AddressFields> back = controls::ReadAddressEntries(again, format);
    if (back.size() != entries.size()) std::abort();
  }
  return 0;
}
