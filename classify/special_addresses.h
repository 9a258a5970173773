#pragma once
// Well-known MAC addresses and address prefixes, as upper-case hex digits without separators.

#include <cstdint>
#include <span>
#include <string_view>

struct NamedAddress {
  std::string_view address;
  std::string_view name;
};

struct NamedPrefix {
  std::string_view address;  // exactly bits / 4 digits
  int32_t bits;
  std::string_view name;  // ends in "-": a well-known name may follow it
};

// Matched exactly; the first matching row ends the lookup.
std::span<const NamedAddress> SpecialAddressTable();
// Matched on the first bits / 4 digits; the last matching row wins.
std::span<const NamedPrefix> SpecialPrefixTable();
// Matched exactly; the first matching row counts.
std::span<const NamedAddress> WellKnownAddressTable();
