#pragma once
// Hex-text helpers that the classifier library and the main program's decode view both compile
// into themselves, so neither imports them from the other.

#include <cstdint>
#include <string>
#include <string_view>

// Value of one hex digit of frame text. Only '0'-'9' and 'A'-'F' are digits to it; any other
// character still gives a value (its code less 55 from ':' upwards, else less 48).
inline uint8_t HexCharToValue(char c) {
  const auto code = static_cast<uint8_t>(c);
  return static_cast<signed char>(c) >= ':' ? static_cast<uint8_t>(code - 55)
                                            : static_cast<uint8_t>(code - 48);
}

// The text without its blanks (only ' '; tabs and line ends stay).
inline std::string RemoveSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}
