#pragma once
// Our conversions of numbers in text, shared by the exports that read them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// Optional sign, then decimal digits, or "$" or "0x" and hex digits; nothing trailing. Decimal
// values must fit 32 signed bits; hex values up to FFFFFFFF give their bit pattern.
std::optional<int32_t> parse_int32(std::string_view text);

// Optional sign, digits with an optional "." fraction (at least one digit), optional exponent;
// nothing trailing; finite.
std::optional<double> parse_double(std::string_view text);

// The conversion error for a text that is no integer.
[[noreturn]] void throw_not_integer(std::string_view text);

}  // namespace velmora
