/*
 * Parses numbers strictly: the whole text has to fit the accepted form, otherwise the caller gets
 * an empty optional instead of a partial value. Integers are accumulated digit by digit against a
 * limit, while floating-point text is first checked by a scan and only then converted by
 * from_chars.
 */
#include "util/number_text.h"

#include "util/VelmoraDLL.h"
#include "util/hex_digit.h"

#include <charconv>
#include <string>

namespace velmora {
namespace {

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

// Returns i itself when no digit stands there; parse_double compares the two to detect a missing
// part.
size_t skip_digits(std::string_view text, size_t i) {
  while (i < text.size() && is_decimal_digit(text[i])) ++i;
  return i;
}

}  // namespace

std::optional<int32_t> parse_int32(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  } else if (text.size() - i >= 2 && text[i] == '0' && text[i + 1] == 'x') {
    hex = true;
    i += 2;
  }
  // Empty text, a bare sign or a bare prefix such as "0x" has no digits to convert.
  if (i == text.size()) return std::nullopt;

  const uint64_t base = hex ? 16 : 10;
  // Lets "-2147483648" through but not "2147483648"; "$FFFFFFFF" passes and comes out as -1.
  const uint64_t limit = negative ? 0x80000000u : (hex ? 0xFFFFFFFFu : 0x7FFFFFFFu);
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit =
        hex ? hexdigit::StrictValue(text[i]) : (is_decimal_digit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + static_cast<uint64_t>(digit);
    // Checking after each digit keeps magnitude within 32 bits, so the next multiplication cannot
    // overflow 64.
    if (magnitude > limit) return std::nullopt;
  }
  // Unsigned wraparound gives the two's complement: 5 becomes 0xFFFFFFFB, read as -5.
  const uint32_t bits = static_cast<uint32_t>(negative ? 0 - magnitude : magnitude);
  return static_cast<int32_t>(bits);
}

std::optional<double> parse_double(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // from_chars takes no "+" and, unchecked, also words such as "inf": check the form first.
  const size_t number_start = (i == 1 && text[0] == '+') ? 1 : 0;
  const size_t int_end = skip_digits(text, i);
  size_t end = int_end;
  size_t fraction_digits = 0;
  if (end < text.size() && text[end] == '.') {
    const size_t frac_end = skip_digits(text, end + 1);
    fraction_digits = frac_end - end - 1;
    end = frac_end;
  }
  // "5." and ".5" pass, "." does not.
  if (int_end == i && fraction_digits == 0) return std::nullopt;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    size_t e = end + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    const size_t exp_end = skip_digits(text, e);
    if (exp_end == e) return std::nullopt;
    end = exp_end;
  }
  if (end != text.size()) return std::nullopt;

  double value = 0;
  const char* first = text.data() + number_start;
  const char* last = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(first, last, value);
  // A well-formed text can still be out of range, such as "1e999".
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

void throw_not_integer(std::string_view text) { throw platform::not_an_integer(text); }

}  // namespace velmora
