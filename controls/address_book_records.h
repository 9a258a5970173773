#pragma once
// The entries of the address book, their medium and type tables and the small text rules the
// list, its files and the entry dialog share. No Qt here: the files are read and written from
// these alone.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace controls {

inline constexpr int kAddressColumns = 7;
// The book refuses the 101st entry; readers keep the first 100 entries of a file.
inline constexpr int kMaxAddressEntries = 100;
// Index of a medium or type text that is not in its table.
inline constexpr uint8_t kUnlistedIndex = 10;

// One entry, or one file line, as the seven texts of the grid's columns in column order.
using AddressFields = std::array<std::string, kAddressColumns>;

// "Name", "Medium", "HW Address", "IP Address", "IPX Address", "Type", "Description".
const AddressFields& AddressColumnHeaders();

// One entry with the medium and type as table indexes.
struct T_AddressBook {
  std::string Name;
  uint8_t Medium = kUnlistedIndex;
  std::string HWAddress;   // twelve hex digits
  std::string IPAddress;   // dotted IPv4
  std::string IPXAddress;  // eight hex digits, ".", twelve hex digits
  uint8_t Type = kUnlistedIndex;
  std::string Description;
};

// One entry as texts, as the entry dialog gives it.
struct T_sAddressBook {
  std::string Name;
  std::string Medium;
  std::string HWAddress;
  std::string IPAddress;
  std::string IPXAddress;
  std::string Type;
  std::string Description;
};

AddressFields FieldsOf(const T_sAddressBook& entry);
AddressFields FieldsOf(const T_AddressBook& entry);
T_AddressBook RecordOf(const AddressFields& fields);

// The medium and type tables in index order.
std::span<const std::string_view> AddressMediumTexts();
std::span<const std::string_view> AddressTypeTexts();
// Exact matches, case included; kUnlistedIndex for any other text.
uint8_t MediumIndexOf(std::string_view text);
uint8_t TypeIndexOf(std::string_view text);
// The table text, or the empty text for an index outside the table.
std::string MediumText(uint8_t index);
std::string TypeText(uint8_t index);

// The text padded with blanks on the right to 30 characters; longer texts unchanged.
std::string FormatString(std::string_view text);

// The number an entry dialog shows: at least two digits ("01".."09", then "10" on).
std::string EntryNumberText(int number);
// The number Add and Next proposes after `shown`: one more, but never beyond 100.
std::string NextEntryNumberText(std::string_view shown);
// The name and description proposed for entry `number_text`.
std::string ProposedName(std::string_view number_text);
std::string ProposedDescription(std::string_view number_text);

}  // namespace controls
