#pragma once
// Hex-text helpers that the classifier library and the main program's decode view both compile
// into themselves, so neither imports them from the other.

#include <cstdint>
#include <string>
#include <string_view>

#include "util/hex_digit.h"

// Value of one hex digit of frame text, by the lenient rule: every character gives a value.
inline constexpr auto& HexCharToValue = hexdigit::LenientValue;

// The text without its blanks (only ' '; tabs and line ends stay).
inline std::string RemoveSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}
