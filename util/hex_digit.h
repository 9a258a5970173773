#pragma once
// Hex digits: the digit table and the value of one digit under each of the rules our readers
// keep for a character that is no digit. Header-only on purpose: the shared libraries and the
// main program each compile it into themselves, so none of them imports it from another.

#include <cstdint>

namespace hexdigit {

// The upper-case digits, indexed by their value.
inline constexpr char kUpper[] = "0123456789ABCDEF";

constexpr bool IsDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Strict: the value of a digit of either case, -1 for any other character.
constexpr int StrictValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Unchecked: for a character the caller has already found to be a digit (IsDigit or an input
// filter); letters are folded to lower case and anything else gives whatever that folding gives.
constexpr int UncheckedValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// Lenient, the frame-text rule: only '0'-'9' and 'A'-'F' are digits, yet every character gives
// a value (its code less 55 from ':' upwards, else less 48), so a damaged text still decodes.
constexpr uint8_t LenientValue(char c) {
  const auto code = static_cast<uint8_t>(c);
  return static_cast<signed char>(c) >= ':' ? static_cast<uint8_t>(code - 55)
                                            : static_cast<uint8_t>(code - 48);
}

}  // namespace hexdigit
