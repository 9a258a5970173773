/*
 * Reads decimal text into exact GMP rationals, rounds them and writes them back as text. Scaling
 * by powers of ten and rounding halves away from zero are the base for the rest, so no binary
 * floating point error comes in. Parsed values and written texts are held to 15 significant
 * digits, with zeros filling any places beyond them.
 */
#include "txgen/exact_decimal.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace txgen {
namespace {

mpz_class PowerOfTen(unsigned long n) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
  return p;
}

// x scaled by 10^d, d of either sign.
mpq_class Scaled(const mpq_class& x, long d) {
  mpq_class r = x;
  if (d > 0) r *= mpq_class(PowerOfTen(static_cast<unsigned long>(d)));
  if (d < 0) r /= mpq_class(PowerOfTen(static_cast<unsigned long>(-d)));
  return r;
}

// Nearest integer, halves away from zero.
mpz_class RoundHalfAway(const mpq_class& x) {
  mpq_class twice = abs(x) * 2 + 1;  // floor((2|x| + 1) / 2) = floor(|x| + 1/2)
  // For -5/2, twice is 6 and 6 / 2 gives 3, returned as -3. The dividend is positive, so the
  // truncating division equals floor.
  mpz_class n = twice.get_num() / (twice.get_den() * 2);
  return sgn(x) < 0 ? mpz_class(-n) : n;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

// The integer n / 10^d written with d decimals.
std::string WithPoint(const mpz_class& n, int d) {
  std::string digits = mpz_class(abs(n)).get_str();
  const size_t decimals = static_cast<size_t>(std::max(d, 0));
  // Zeros go in front until one digit is left before the point: 5 with two decimals becomes 005
  // and then 0.05.
  if (digits.size() <= decimals) digits = std::string(decimals + 1 - digits.size(), '0') + digits;
  std::string text = sgn(n) < 0 ? "-" : "";
  text += digits.substr(0, digits.size() - decimals);
  if (decimals > 0) text += "." + digits.substr(digits.size() - decimals);
  return text;
}

constexpr int kSignificant = 15;

}  // namespace

// Finds e with 10^e <= |x| < 10^(e+1), for example -2 for 0.05. x must not be zero, or the second
// loop would not end; the callers check the sign first.
long DecimalExponent(const mpq_class& x) {
  mpz_class num = abs(x.get_num());
  const mpz_class& den = x.get_den();
  // sizeinbase is exact or one too large, so the estimate is off by at most one either way.
  long e = static_cast<long>(mpz_sizeinbase(num.get_mpz_t(), 10)) -
           static_cast<long>(mpz_sizeinbase(den.get_mpz_t(), 10));
  const mpq_class magnitude = abs(x);
  while (Scaled(magnitude, -e) >= 10) ++e;
  while (Scaled(magnitude, -e) < 1) --e;
  return e;
}

// A negative d rounds before the point: 1234 with -2 becomes 12.34, then 12, then 1200.
mpq_class RoundToDecimals(const mpq_class& x, long d) {
  return Scaled(mpq_class(RoundHalfAway(Scaled(x, d))), -d);
}

mpq_class RoundToSignificant(const mpq_class& x, int digits) {
  if (sgn(x) == 0) return 0;
  return RoundToDecimals(x, digits - 1 - DecimalExponent(x));
}

std::string FixedText(const mpq_class& x, int d) {
  long places = d;
  // For 123456.789 the exponent is 5, so at most 14 - 5 = 9 decimals are real digits even when ten
  // are asked for.
  if (sgn(x) != 0) places = std::min<long>(d, kSignificant - 1 - DecimalExponent(x));
  mpq_class rounded = RoundToDecimals(x, places);
  if (sgn(rounded) != 0) {
    // Rounding may have carried into a new leading digit.
    places = std::min<long>(places, kSignificant - 1 - DecimalExponent(rounded));
    rounded = RoundToDecimals(rounded, places);
  }
  mpq_class scaled = Scaled(rounded, d);
  // places is at most d, so the scaled value is already whole and this division drops nothing.
  mpz_class n = scaled.get_num() / scaled.get_den();
  return WithPoint(n, d);
}

std::string GeneralText(const mpq_class& x) {
  if (sgn(x) == 0) return "0";
  const mpq_class r = RoundToSignificant(x);
  long d = std::max<long>(0, kSignificant - 1 - DecimalExponent(r));
  std::string text = FixedText(r, static_cast<int>(d));
  // Zeros are stripped only behind a point; otherwise 100 would shrink to 1.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

int DisplayDecimals(const mpq_class& x) {
  // Ten decimals ensure a point in the text. For 2.5 the last nonzero digit is one place behind
  // it, giving 1; for a whole number the point itself is found, giving 0.
  const std::string text = FixedText(x, 10);
  const size_t point = text.find('.');
  const size_t last = text.find_last_not_of('0');
  return last > point ? static_cast<int>(last - point) : 0;
}

std::optional<mpq_class> ParseDecimal(std::string_view text) {
  text = Trimmed(text);
  std::string digits;
  long point_at = -1;
  for (char c : text) {
    // A second point fails this test and, being no digit, ends in nullopt, as a sign does.
    if (c == '.' && point_at < 0) {
      point_at = static_cast<long>(digits.size());
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
    } else {
      return std::nullopt;
    }
  }
  if (digits.empty()) return std::nullopt;
  if (point_at < 0) point_at = static_cast<long>(digits.size());
  const size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) return mpq_class(0);
  // Decimal places after the kept digits; the 16th digit only decides the rounding.
  const std::string kept = digits.substr(lead, kSignificant + 1);
  // The power of ten of the first nonzero digit: 0.05 has the digits 005, so 1 - 2 - 1 = -2.
  const long exponent = point_at - static_cast<long>(lead) - 1;
  // Checked before scaling, so a very long text cannot call for a huge power of ten.
  if (exponent > 308 || exponent < -330) return std::nullopt;
  mpq_class value{mpz_class(kept)};
  value = Scaled(value, exponent - static_cast<long>(kept.size()) + 1);
  value.canonicalize();
  return RoundToSignificant(value);
}

std::optional<long long> ParseWhole(std::string_view text) {
  text = Trimmed(text);
  // The largest long long has 19 digits. Leading zeros count towards this limit too.
  if (text.empty() || text.size() > 19) return std::nullopt;
  long long n = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int digit = c - '0';
    // Tested before multiplying, since signed overflow is undefined: after 922337203685477580 a 7
    // still fits, an 8 does not.
    if (n > (9223372036854775807LL - digit) / 10) return std::nullopt;
    n = n * 10 + digit;
  }
  return n;
}

}  // namespace txgen
