/*
 * Parses and formats floating-point numbers. StrToFloat checks the grammar by hand before it
 * converts, so that half-numeric texts are refused whole. FormatFloat picks one section of the
 * format by the sign of the value, parse_section turns it into digit counts and surrounding text,
 * and format_section lays out the magnitude by these. The minus sign is added at the very end,
 * since it depends on which section was chosen and on what the rounded digits show.
 */
#include "controls/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace controls {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The sections of a format, split at ";" outside quotes.
std::vector<std::string_view> sections_of(std::string_view format) {
  std::vector<std::string_view> sections;
  char quote = 0;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(format.substr(begin, i - begin));
      begin = i + 1;
    }
  }
  // The rest after the last ";" is a section even when empty, so the result has at least one
  // element and FormatFloat may take sections[0].
  sections.push_back(format.substr(begin));
  return sections;
}

// What one section asks for. The counts come from the placeholders: "#,##0.0#" gives min_int 1,
// min_frac 1, max_frac 2 and grouping.
struct Section {
  std::string prefix;
  std::string suffix;
  int min_int = 0;
  int min_frac = 0;
  int max_frac = 0;
  bool grouping = false;
  bool has_digits = false;
};

Section parse_section(std::string_view text) {
  Section s;
  bool after_point = false;
  char quote = 0;
  for (const char c : text) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        (s.has_digits ? s.suffix : s.prefix) += c;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '0' || c == '#') {
      s.has_digits = true;
      // Text seen since the last placeholder turns out to lie between digits, so it is dropped;
      // the text after the final placeholder survives as the suffix.
      s.suffix.clear();  // text between placeholders is not kept
      if (after_point) {
        ++s.max_frac;
        // A "0" also makes the "#" places before it fixed: ".#0" gives min_frac 2.
        if (c == '0') s.min_frac = s.max_frac;
      } else if (c == '0') {
        ++s.min_int;
      }
    } else if (c == '.' && !after_point) {
      after_point = true;
      s.has_digits = true;
    } else if (c == ',' && !after_point) {
      s.grouping = true;
    } else {
      (s.has_digits ? s.suffix : s.prefix) += c;
    }
  }
  return s;
}

std::string format_section(const Section& s, double magnitude) {
  if (!s.has_digits) return s.prefix + s.suffix;
  char buffer[400];  // the largest double has 309 integer digits
  // Rounds to the places of the format, capped at 30. With 309 integer digits, the point and the
  // closing null that makes at most 341 characters, within the buffer.
  std::snprintf(buffer, sizeof buffer, "%.*f", std::min(s.max_frac, 30), magnitude);
  std::string digits = buffer;
  const std::size_t point = digits.find('.');
  std::string integer = digits.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
  // Optional zeros go from the end down to min_frac: 1.5 in "0.0##" is printed as "1.500" and cut
  // to "1.5". The integer part then loses its leading zeros and is padded back to min_int, so 0.5
  // in "#.0" shows as ".5".
  while (static_cast<int>(fraction.size()) > s.min_frac && fraction.back() == '0')
    fraction.pop_back();
  while (!integer.empty() && integer[0] == '0') integer.erase(0, 1);
  while (static_cast<int>(integer.size()) < s.min_int) integer.insert(0, 1, '0');
  // Commas go in from the right, so an insertion does not shift the places still to come:
  // "1234567" becomes "1234,567" and then "1,234,567".
  if (s.grouping)
    for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3)
      integer.insert(static_cast<std::size_t>(i), 1, ',');
  std::string out = s.prefix + integer;
  if (!fraction.empty()) out += "." + fraction;
  return out + s.suffix;
}

}  // namespace

std::optional<double> StrToFloat(std::string_view text) {
  std::size_t i = 0;
  const auto skip_blanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  skip_blanks();
  bool negative = false;
  // The sign is taken off here because from_chars accepts no leading "+".
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t number = i;
  int mantissa_digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++mantissa_digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++mantissa_digits;
  }
  // Refuses an empty text, a lone sign and a lone point. Words such as "inf" and "nan", which
  // from_chars would accept, stop here too.
  if (mantissa_digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponent = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    if (i == exponent) return std::nullopt;
  }
  const std::size_t end = i;
  skip_blanks();
  if (i != text.size()) return std::nullopt;
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data() + number, text.data() + end, value);
  // The conversion must use up exactly the scanned part. A number too large for a double, such as
  // "1e999", gives an error code and so no value.
  if (ec != std::errc() || ptr != text.data() + end || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::string FloatToStr(double value) {
  char buffer[64];
  // Fifteen digits hide binary rounding noise: 0.1 + 0.2 gives "0.3".
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  std::string text = buffer;
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::string exponent = text.substr(e + 1);
  // printf writes a sign and at least two digits in the exponent. The sign is noted and removed,
  // then leading zeros go: "1e-07" becomes "1E-7" and "1e+20" becomes "1E20".
  const bool negative = exponent[0] == '-';
  exponent.erase(0, 1);
  while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
  return text.substr(0, e) + "E" + (negative ? "-" : "") + exponent;
}

std::string FormatFloat(std::string_view format, double value) {
  if (format.empty()) return FloatToStr(value);
  const std::vector<std::string_view> sections = sections_of(format);
  std::string_view chosen = sections[0];
  bool sign = value < 0;
  // A negative section brings its own marks, so no minus is added: -1.5 in "0.00;(0.00)" gives
  // "(1.50)". Without such a section, or with an empty one, the first is used and gives "-1.50".
  if (value < 0 && sections.size() > 1 && !sections[1].empty()) {
    chosen = sections[1];
    sign = false;
  } else if (value == 0 && sections.size() > 2 && !sections[2].empty()) {
    chosen = sections[2];
  }
  const std::string text = format_section(parse_section(chosen), std::fabs(value));
  // A value that rounds to zero shows no sign.
  const bool significant = text.find_first_of("123456789") != std::string::npos;
  return sign && significant ? "-" + text : text;
}

}  // namespace controls
