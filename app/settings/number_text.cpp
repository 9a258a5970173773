/*
 * Converts numbers between text and the forms used in settings files. Reading is strict: text that
 * is not wholly a number raises ConversionError with the text quoted. The hexadecimal writers
 * share hex_text, except hex_bytes, which fills its string directly.
 */
#include "app/settings/number_text.h"

#include <algorithm>
#include <charconv>

namespace settings {

namespace {

[[noreturn]] void not_an_integer(std::string_view text) {
  throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

constexpr char kUpperHex[] = "0123456789ABCDEF";

// The settings files hold hundreds of numbers: formed in place, without a format string.
std::string hex_text(std::string_view prefix, uint32_t value, int digits) {
  // Eight digits are enough for 32 bits at four bits each.
  char reversed[8];
  size_t count = 0;
  // The body runs at least once, so 0 still gives one digit.
  do {
    reversed[count++] = kUpperHex[value & 0xF];
    value >>= 4;
  } while (value != 0);
  // Value 0x1A with digits 4 has count 2, so two zeros go in front: "001A". A longer number is
  // never cut.
  const size_t zeros = digits > static_cast<int>(count) ? static_cast<size_t>(digits) - count : 0;
  std::string text(prefix.size() + zeros + count, '0');
  prefix.copy(text.data(), prefix.size());
  std::reverse_copy(reversed, reversed + count, text.data() + prefix.size() + zeros);
  return text;
}

}  // namespace

uint32_t hex_value(std::string_view text) {
  return static_cast<uint32_t>(HexToInt(std::string(text)));
}

int32_t parse_decimal(std::string_view text) {
  // from_chars takes a leading minus but not a plus.
  std::string_view number = text;
  if (number.starts_with('+')) {
    number.remove_prefix(1);
    // Without this check "+-5" would lose its plus and be read as -5.
    if (number.starts_with('-')) not_an_integer(text);
  }
  int32_t value = 0;
  const char* end = number.data() + number.size();
  const auto [ptr, ec] = std::from_chars(number.data(), end, value, 10);
  // Empty text and values outside 32 bits set ec; trailing characters, as in "12 ", leave ptr
  // short of the end.
  if (ec != std::errc() || ptr != end) not_an_integer(text);
  return value;
}

std::string hex_digits(uint32_t value, int digits) { return hex_text("", value, digits); }

std::string hex_with_prefix(uint32_t value, int digits) { return hex_text("0x", value, digits); }

std::string hex_bytes(std::span<const uint8_t> bytes) {
  std::string text(2 + 2 * bytes.size(), '0');
  text[1] = 'x';
  for (size_t i = 0; i < bytes.size(); ++i) {
    text[2 + 2 * i] = kUpperHex[bytes[i] >> 4];
    text[3 + 2 * i] = kUpperHex[bytes[i] & 0xF];
  }
  return text;
}

}  // namespace settings
