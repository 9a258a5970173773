/*
 * Parses decimal text with one template for both integer widths and rejects overflow instead of
 * wrapping. Bad text becomes an empty optional, which the throwing variants turn into an exception
 * for report_convert_error to show.
 */
#include "controls/convert_error.h"

#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <limits>
#include <type_traits>

namespace controls {

namespace {

// Leading blanks, an optional sign, digits; the value must fit Int.
template <typename Int>
std::optional<Int> parse_decimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // Empty text, blanks alone and a lone sign end here; a trailing blank fails in the digit loop.
  if (i == text.size()) return std::nullopt;
  using Unsigned = std::make_unsigned_t<Int>;
  // The negative range reaches one further than the positive: for int32_t the limit is 2147483647,
  // or 2147483648 after a minus.
  const Unsigned limit =
      static_cast<Unsigned>(std::numeric_limits<Int>::max()) + (negative ? 1 : 0);
  Unsigned value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<Unsigned>(c - '0');
    // Checked before multiplying, so value cannot overflow: at 214748364 with limit 2147483647, a
    // 7 still fits, but for an 8 the bound drops to 214748363.
    if (value > (limit - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  // Negating while still unsigned avoids signed overflow for the smallest Int.
  return negative ? static_cast<Int>(Unsigned{0} - value) : static_cast<Int>(value);
}

}  // namespace

std::optional<int32_t> parse_decimal_int(std::string_view text) {
  return parse_decimal<int32_t>(text);
}

int32_t decimal_int_or_throw(std::string_view text) {
  if (const auto value = parse_decimal_int(text)) return *value;
  throw platform::not_an_integer(text);
}

std::optional<int64_t> parse_decimal_int64(std::string_view text) {
  return parse_decimal<int64_t>(text);
}

int64_t decimal_int64_or_throw(std::string_view text) {
  if (const auto value = parse_decimal_int64(text)) return *value;
  throw platform::not_an_integer(text);
}

void report_convert_error(const EConvertError& error) {
  if (error.already_reported) return;
  platform::message_box(error.shown(), KorvexText::tr("Error"), platform::Buttons::Ok,
                        platform::Icon::Error);
}

}  // namespace controls
