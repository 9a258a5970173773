#include "app/settings/number_text.h"

#include <charconv>
#include <cstdio>

namespace settings {

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error("'" + std::string(text) + "' is not a valid integer value") {}

namespace {

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

uint32_t parse_hex(std::string_view text) {
  const std::string_view digits = text.starts_with("0x") ? text.substr(2) : text;
  if (digits.empty()) throw ConversionError(text);
  uint64_t value = 0;
  for (const char c : digits) {
    const int d = hex_digit_value(c);
    if (d < 0) throw ConversionError(text);
    value = value * 16 + static_cast<uint64_t>(d);
    if (value > UINT32_MAX) throw ConversionError(text);
  }
  return static_cast<uint32_t>(value);
}

int32_t parse_decimal(std::string_view text) {
  // from_chars takes a leading minus but not a plus.
  std::string_view number = text;
  if (number.starts_with('+')) {
    number.remove_prefix(1);
    if (number.starts_with('-')) throw ConversionError(text);
  }
  int32_t value = 0;
  const char* end = number.data() + number.size();
  const auto [ptr, ec] = std::from_chars(number.data(), end, value, 10);
  if (ec != std::errc() || ptr != end) throw ConversionError(text);
  return value;
}

std::string hex_digits(uint32_t value, int digits) {
  char buf[16];
  const int n = std::snprintf(buf, sizeof buf, "%0*X", digits, value);
  return std::string(buf, static_cast<size_t>(n));
}

std::string hex_with_prefix(uint32_t value, int digits) { return "0x" + hex_digits(value, digits); }

std::string hex_bytes(std::span<const uint8_t> bytes) {
  std::string text = "0x";
  text.reserve(2 + 2 * bytes.size());
  for (const uint8_t b : bytes) text += hex_digits(b, 2);
  return text;
}

}  // namespace settings
