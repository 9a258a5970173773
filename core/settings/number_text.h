#pragma once
// Numbers in the settings files: read as the files' readers always have (hexadecimal through the
// utility library), written in the fixed upper-case forms the writers use.

#include "util/VelmoraDLL.h"
#include "util/hex_digit.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace settings {

// The value of one hexadecimal digit of either case, or -1 (the strict rule).
inline constexpr auto& hex_digit = hexdigit::StrictValue;

// HexToInt of the text as an unsigned bit pattern: hexadecimal with or without a leading "0x".
// Throws platform::not_an_integer's error. Callers cut the value to their field's width.
uint32_t hex_value(std::string_view text);

// Decimal with an optional sign, no blanks, within the signed 32-bit range. Throws as hex_value.
int32_t parse_decimal(std::string_view text);

// "0x" and at least `digits` upper-case hexadecimal digits.
std::string hex_with_prefix(uint32_t value, int digits);
// At least `digits` upper-case hexadecimal digits, no prefix.
std::string hex_digits(uint32_t value, int digits);
// "0x" and two upper-case digits per byte, first byte first.
std::string hex_bytes(std::span<const uint8_t> bytes);

// The same three forms added to the end of `out`, for writers that build a whole file.
void append_hex_with_prefix(std::string& out, uint32_t value, int digits);
void append_hex_digits(std::string& out, uint32_t value, int digits);
void append_hex_bytes(std::string& out, std::span<const uint8_t> bytes);

}  // namespace settings
