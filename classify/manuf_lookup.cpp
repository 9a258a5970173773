/*
 * Finds a name for an address written as text, ignoring every character that is not a hex digit.
 * Up to six digits are read as a vendor prefix and looked up in the OUI table; longer addresses,
 * and two six-digit group addresses, are searched for in the special and well-known tables. An
 * unknown vendor is named "0", but an address that no table knows gets an empty name, and the
 * result is true either way.
 */
#include "classify/manuf_lookup.h"

#include <algorithm>

#include "classify/hex_text.h"
#include "classify/oui_name_table.h"
#include "classify/pktinfo.h"
#include "classify/special_addresses.h"

namespace {

constexpr size_t kMaxOuiDigits = 6;
constexpr std::string_view kUnknownOui = "0";

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// At most six hex digits of either case; empty reads as 0.
uint32_t ReadOui(std::string_view digits) {
  // Digits are shifted in from the right, so a short text is a small number and is not padded:
  // "1A" reads as 0x1A.
  uint32_t value = 0;
  for (char c : digits) {
    const char upper = c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
    value = (value << 4) | HexCharToValue(upper);
  }
  return value;
}

// Addresses of six digits or fewer that still name a well-known group rather than a vendor.
bool IsGroupAddress(std::string_view digits) { return digits == "01003C" || digits == "012025"; }

// Digits are compared as text, so case matters. An exact special address ends the search at once.
std::string NameOfAddress(std::string_view digits) {
  const auto special = SpecialAddressTable();
  const auto exact = std::find_if(special.begin(), special.end(),
                                  [&](const NamedAddress& row) { return row.address == digits; });
  if (exact != special.end()) return std::string(exact->name);

  std::string_view prefixName;
  // The loop runs through the whole table, so when several prefixes match, the last row wins.
  for (const NamedPrefix& row : SpecialPrefixTable()) {
    if (MatchAddressPrefix(row.address, digits, row.bits)) prefixName = row.name;
  }
  std::string name(prefixName);
  const auto wellKnown = WellKnownAddressTable();
  const auto known = std::find_if(wellKnown.begin(), wellKnown.end(),
                                  [&](const NamedAddress& row) { return row.address == digits; });
  if (known != wellKnown.end()) name += known->name;
  // A well-known name is appended to the prefix name, so an address found in both tables shows
  // both.
  return name;
}

}  // namespace

std::string KeepHexDigits(std::string_view text) {
  std::string digits;
  digits.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits), IsHexDigit);
  return digits;
}

bool MatchAddressPrefix(std::string_view rowAddress, std::string_view address, int32_t bits) {
  // A negative count would turn into a huge length in the cast below.
  if (bits < 0) return false;
  const auto length = static_cast<size_t>(bits / 4);
  // The row must be exactly bits / 4 digits long to match a full address: 24 bits compare six
  // digits, and 26 bits also compare six because the division rounds down.
  return address.substr(0, length) == rowAddress;
}

bool QueryManufCode(std::string address, std::string& name) {
  // Station prefixes are the common case: their digits are gathered without building a text.
  char digits[kMaxOuiDigits];
  size_t count = 0;
  for (char c : address) {
    if (!IsHexDigit(c)) continue;
    // A seventh digit proves that this is more than a station prefix, so the whole address is
    // gathered and searched instead.
    if (count == kMaxOuiDigits) {
      name = NameOfAddress(KeepHexDigits(address));
      return true;
    }
    digits[count++] = c;
  }
  const std::string_view oui(digits, count);
  if (IsGroupAddress(oui)) {
    name = NameOfAddress(oui);
  } else {
    const char* vendor = OuiName(ReadOui(oui));
    name = vendor != nullptr ? std::string_view(vendor) : kUnknownOui;
  }
  return true;
}
