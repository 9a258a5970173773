#pragma once
// Pieces of QueryManufCode that tests look at on their own.

#include <cstdint>
#include <string>
#include <string_view>

// The characters of text that are hex digits (either case), in order, case unchanged.
std::string KeepHexDigits(std::string_view text);

// True when rowAddress equals the first bits / 4 characters of address (an address that
// is shorter is taken whole).
bool MatchAddressPrefix(std::string_view rowAddress, std::string_view address, int32_t bits);
