#include "core/settings/number_text.h"

#include "platform/conversion_error.h"

#include <algorithm>
#include <charconv>

namespace settings {

namespace {

[[noreturn]] void not_an_integer(std::string_view text) { throw platform::not_an_integer(text); }

// The settings files hold hundreds of numbers: formed in place, the text grown once per number.
void append_hex(std::string& out, std::string_view prefix, uint32_t value, int digits) {
  char reversed[8];
  size_t count = 0;
  do {
    reversed[count++] = hexdigit::kUpper[value & 0xF];
    value >>= 4;
  } while (value != 0);
  const size_t zeros = digits > static_cast<int>(count) ? static_cast<size_t>(digits) - count : 0;
  const size_t at = out.size();
  out.resize(at + prefix.size() + zeros + count, '0');
  char* text = out.data() + at;
  prefix.copy(text, prefix.size());
  std::reverse_copy(reversed, reversed + count, text + prefix.size() + zeros);
}

}  // namespace

uint32_t hex_value(std::string_view text) {
  // The plain form the writers give, "0x" and up to eight digits, is read here without building
  // a string; anything else goes to HexToInt, which gives the same value or the error to show.
  std::string_view digits = text;
  if (digits.starts_with("0x")) digits.remove_prefix(2);
  uint32_t value = 0;
  bool plain = !digits.empty() && digits.size() <= 8;
  for (size_t i = 0; plain && i < digits.size(); ++i) {
    const int digit = hex_digit(digits[i]);
    plain = digit >= 0;
    value = value * 16 + static_cast<uint32_t>(plain ? digit : 0);
  }
  if (plain) return value;
  try {
    return static_cast<uint32_t>(HexToInt(std::string(text)));
  } catch (const ConversionError&) {
    // The class library names the value with the "0x" it reads it with.
    not_an_integer(text.starts_with("0x") ? std::string(text) : "0x" + std::string(text));
  }
}

int32_t parse_decimal(std::string_view text) {
  // from_chars takes a leading minus but not a plus.
  std::string_view number = text;
  if (number.starts_with('+')) {
    number.remove_prefix(1);
    if (number.starts_with('-')) not_an_integer(text);
  }
  int32_t value = 0;
  const char* end = number.data() + number.size();
  const auto [ptr, ec] = std::from_chars(number.data(), end, value, 10);
  if (ec != std::errc() || ptr != end) not_an_integer(text);
  return value;
}

void append_hex_digits(std::string& out, uint32_t value, int digits) {
  append_hex(out, "", value, digits);
}

void append_hex_with_prefix(std::string& out, uint32_t value, int digits) {
  append_hex(out, "0x", value, digits);
}

void append_hex_bytes(std::string& out, std::span<const uint8_t> bytes) {
  const size_t at = out.size();
  out.resize(at + 2 + 2 * bytes.size());
  char* text = out.data() + at;
  *text++ = '0';
  *text++ = 'x';
  for (const uint8_t byte : bytes) {
    *text++ = hexdigit::kUpper[byte >> 4];
    *text++ = hexdigit::kUpper[byte & 0xF];
  }
}

std::string hex_digits(uint32_t value, int digits) {
  std::string text;
  append_hex_digits(text, value, digits);
  return text;
}

std::string hex_with_prefix(uint32_t value, int digits) {
  std::string text;
  append_hex_with_prefix(text, value, digits);
  return text;
}

std::string hex_bytes(std::span<const uint8_t> bytes) {
  std::string text;
  append_hex_bytes(text, bytes);
  return text;
}

}  // namespace settings
