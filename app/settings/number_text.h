#pragma once
// Numbers in the settings files: reading them as the files' readers always have, writing them in
// the fixed upper-case forms the writers use.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace settings {

// A value that is not the number its key wants. Its text is what the user is shown.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(std::string_view text);
};

// Hexadecimal with or without a leading "0x" (lower-case x only); digits of either case, no sign,
// no blanks; at most 32 bits. Callers cut the result to their field's width.
uint32_t parse_hex(std::string_view text);

// Decimal with an optional sign, no blanks, within the signed 32-bit range.
int32_t parse_decimal(std::string_view text);

// "0x" and at least `digits` upper-case hexadecimal digits.
std::string hex_with_prefix(uint32_t value, int digits);
// At least `digits` upper-case hexadecimal digits, no prefix.
std::string hex_digits(uint32_t value, int digits);
// "0x" and two upper-case digits per byte, first byte first.
std::string hex_bytes(std::span<const uint8_t> bytes);

}  // namespace settings
