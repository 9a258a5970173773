#pragma once
// Decimal roundings and number texts on exact rationals, so that what the converter shows
// never depends on the machine's floating-point format.

#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>

namespace txgen {

// num / den in lowest terms (gmpxx leaves a fraction built from two integers as given).
inline mpq_class Fraction(const mpz_class& num, const mpz_class& den) {
  mpq_class q(num, den);
  q.canonicalize();
  return q;
}

// The power of ten of the leading digit: floor(log10 |x|); x must not be 0.
long DecimalExponent(const mpq_class& x);

// x rounded to d decimals (d may be negative: to tens, hundreds...), halves away from zero.
mpq_class RoundToDecimals(const mpq_class& x, long d);

// x rounded to `digits` significant digits, halves away from zero.
mpq_class RoundToSignificant(const mpq_class& x, int digits = 15);

// fixed(x, d): exactly d decimals, rounded half away from zero, at most 15 significant digits
// (the further places are written as zeros).
std::string FixedText(const mpq_class& x, int d);

// general(x): 15 significant digits without trailing zeros and without a bare point.
std::string GeneralText(const mpq_class& x);

// Decimals that fixed(x, 10) needs up to its last digit that is not 0.
int DisplayDecimals(const mpq_class& x);

// Blanks around, then digits with at most one point (at least one digit). The value counts
// with 15 significant digits; magnitudes beyond 1e308 are no number.
std::optional<mpq_class> ParseDecimal(std::string_view text);

// Blanks around, then digits only, fitting 63 bits.
std::optional<long long> ParseWhole(std::string_view text);

}  // namespace txgen
