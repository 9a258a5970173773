#include "app/settings/number_text.h"

#include "platform/ui_text.h"

#include <charconv>
#include <cstdio>

namespace settings {

namespace {

const char* const kNotAnInteger = KORVEX_TEXT_NOOP("KorvexText", "'%1' is not a valid integer value");

[[noreturn]] void not_an_integer(std::string_view text) { throw ValueError(text); }

}  // namespace

ValueError::ValueError(std::string_view text)
    : ConversionError(platform::fill_text(kNotAnInteger, {text})), text_(text) {}

std::string ValueError::shown() const { return platform::fill_text(KorvexText::tr(kNotAnInteger), {text_}); }

uint32_t hex_value(std::string_view text) {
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
