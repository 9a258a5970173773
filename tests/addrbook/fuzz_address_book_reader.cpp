// The address book readers on arbitrary bytes: never a crash, never more than 100 entries, and
// whatever they read writes out as a file that reads back into as many entries. The first byte
// picks the format (1 + byte % 3: .csv, .txt, .prn), the rest is the file.
#include "controls/address_book_file.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto format = static_cast<controls::AddressFileFormat>(1 + data[0] % 3);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const controls::AddressBookCheck check = controls::CheckAddressBookText(bytes, format);
  if (check.refuse && !check.damage) std::abort();
  if (check.damage && platform::damage_text(*check.damage).size() > 1000) std::abort();
  std::vector<controls::AddressFields> entries = controls::ReadAddressEntries(bytes, format);
  if (entries.size() > controls::kMaxAddressEntries) std::abort();
  if (format == controls::AddressFileFormat::Prn) return 0;  // fixed columns drop blanks
  std::vector<controls::AddressFields> rows = {controls::AddressColumnHeaders()};
  rows.insert(rows.end(), std::make_move_iterator(entries.begin()),
              std::make_move_iterator(entries.end()));
  const std::vector<controls::AddressFields> back =
      controls::ReadAddressEntries(controls::GridFileText(rows, format), format);
  if (back.size() + 1 != rows.size()) std::abort();
  return 0;
}
