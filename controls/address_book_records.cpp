/*
 * Turns entries between records with table indexes, records of texts and the seven-column field
 * arrays, and builds the numbers and names proposed for new entries. FieldsOf and RecordOf depend
 * on one fixed column order, and the index lookups tie the two tables to the stored index values.
 */
#include "controls/address_book_records.h"

#include "platform/ui_text.h"

#include <charconv>
#include <cstddef>

namespace controls {
namespace {

// The position is the index stored in a record, so reordering changes what existing indexes mean.
// The ten entries use 0 to 9; an eleventh would collide with kUnlistedIndex.
constexpr std::array<std::string_view, 10> kAddressMedium = {
    "Ethernet",         "fddi",         "Token Rung", "ATM (address)", "ATM (Connection)",
    "Wan (FrameRelay)", "Wan (Router)", "Wan (X.25)", "HDLC",          "PPP"};

constexpr std::array<std::string_view, 7> kAddressType = {
    "WorkStation", "Server", "File Server", "Printer Server", "Router", "Bridge", "Hub"};

template <std::size_t N>
uint8_t IndexIn(const std::array<std::string_view, N>& table, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i)
    if (table[i] == text) return static_cast<uint8_t>(i);
  return kUnlistedIndex;
}

// An index past the end gives an empty text; for the seven types that is 7 and up, for the media
// 10 and up.
template <std::size_t N>
std::string TextIn(const std::array<std::string_view, N>& table, uint8_t index) {
  return index < N ? std::string(table[index]) : std::string();
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. The
// positions define the columns that FieldsOf and RecordOf use.
const AddressFields& AddressColumnHeaders() {
  static const AddressFields headers = {
      KORVEX_TEXT_NOOP("KorvexText", "Name"),        KORVEX_TEXT_NOOP("KorvexText", "Medium"),
      KORVEX_TEXT_NOOP("KorvexText", "HW Address"),  KORVEX_TEXT_NOOP("KorvexText", "IP Address"),
      KORVEX_TEXT_NOOP("KorvexText", "IPX Address"), KORVEX_TEXT_NOOP("KorvexText", "Type"),
      KORVEX_TEXT_NOOP("KorvexText", "Description")};
  return headers;
}

AddressFields FieldsOf(const T_sAddressBook& e) {
  return {e.Name, e.Medium, e.HWAddress, e.IPAddress, e.IPXAddress, e.Type, e.Description};
}

AddressFields FieldsOf(const T_AddressBook& e) {
  return {e.Name,       MediumText(e.Medium), e.HWAddress,  e.IPAddress,
          e.IPXAddress, TypeText(e.Type),     e.Description};
}

// A medium or type outside its table becomes kUnlistedIndex, so its text is lost: "Modem" turned
// into a record and back comes out empty.
T_AddressBook RecordOf(const AddressFields& f) {
  return {f[0], MediumIndexOf(f[1]), f[2], f[3], f[4], TypeIndexOf(f[5]), f[6]};
}

std::span<const std::string_view> AddressMediumTexts() { return kAddressMedium; }
std::span<const std::string_view> AddressTypeTexts() { return kAddressType; }

uint8_t MediumIndexOf(std::string_view text) { return IndexIn(kAddressMedium, text); }
uint8_t TypeIndexOf(std::string_view text) { return IndexIn(kAddressType, text); }
std::string MediumText(uint8_t index) { return TextIn(kAddressMedium, index); }
std::string TypeText(uint8_t index) { return TextIn(kAddressType, index); }

// "PPP" gets 27 blanks; a text of 30 or more is returned whole, never cut.
std::string FormatString(std::string_view text) {
  constexpr std::size_t kWidth = 30;
  std::string padded(text);
  if (padded.size() < kWidth) padded.resize(kWidth, ' ');
  return padded;
}

std::string EntryNumberText(int number) {
  std::string digits = std::to_string(number);
  if (number >= 0 && number < 10) digits.insert(0, 1, '0');
  return digits;
}

// "09" gives "10", "99" gives "100" and "100" stays "100". A text that does not start with a
// number, or holds one too large for an int, counts as 0 and gives "01".
std::string NextEntryNumberText(std::string_view shown) {
  int number = 0;
  const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), number);
  (void)end;
  if (error != std::errc()) number = 0;
  return number >= kMaxAddressEntries ? std::to_string(kMaxAddressEntries)
                                      : EntryNumberText(number + 1);
}

std::string ProposedName(std::string_view number_text) {
  return "Host_" + std::string(number_text);
}

std::string ProposedDescription(std::string_view number_text) {
  return "Device_" + std::string(number_text);
}

}  // namespace controls
