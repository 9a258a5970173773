/*
 * Checks number helpers that work on exact fractions: text with a fixed count of decimals, text of
 * up to fifteen digits, the count of decimals to show, and the reading of typed numbers. Tables of
 * cases feed the parameterized tests, and Q turns their text into the exact values that the
 * helpers take or should return, so no double rounds on the way.
 */
#include "txgen/exact_decimal.h"

#include <gtest/gtest.h>

namespace {

// Builds an exact value from text such as 5/2. GMP compares fractions correctly only in lowest
// terms, so 1005/1000 has to become 201/200 first.
mpq_class Q(const char* text) {
  mpq_class q(text);
  q.canonicalize();
  return q;
}

struct FixedCase {
  const char* value;
  int decimals;
  const char* text;
};

class FixedTextTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedTextTest, RoundsHalfAwayFromZero) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(txgen::FixedText(Q(c.value), c.decimals), c.text);
}

// One decimal turns 14880.952 into 14881.0. Output also stops at fifteen significant digits:
// 123456789012345678 keeps 123456789012346 and fills the last three places with zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedTextTest,
    ::testing::Values(
        FixedCase{"14880952/1000", 1, "14881.0"}, FixedCase{"5/2", 0, "3"},
        FixedCase{"-5/2", 0, "-3"},
        // 0.125 is an exact tie: away from zero, where a double of 0.125*100 would too, but 1.005
        // (no exact double) must also go up.
        FixedCase{"1005/1000", 2, "1.01"}, FixedCase{"96", 10, "96.0000000000"},
        FixedCase{"96/10000000", 7, "0.0000096"},
        FixedCase{"123456789012345678", 0, "123456789012346000"}, FixedCase{"0", 2, "0.00"}));

struct GeneralCase {
  const char* value;
  const char* text;
};

class GeneralTextTest : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralTextTest, FifteenDigitsNoTrailingZeros) {
  EXPECT_EQ(txgen::GeneralText(Q(GetParam().value)), GetParam().text);
}

// The last case carries: 999999999999999.5 is a tie after fifteen digits and goes up to
// 1000000000000000, one digit longer.
INSTANTIATE_TEST_SUITE_P(Cases, GeneralTextTest,
                         ::testing::Values(GeneralCase{"14881", "14881"},
                                           GeneralCase{"9545/100", "95.45"},
                                           GeneralCase{"1/3", "0.333333333333333"},
                                           GeneralCase{"2/3", "0.666666666666667"},
                                           GeneralCase{"0", "0"},
                                           GeneralCase{"960000172032/10000000000", "96.0000172032"},
                                           GeneralCase{"9999999999999995/10", "1000000000000000"}));

TEST(DisplayDecimals, CountsToTheLastDigitNotZero) {
  EXPECT_EQ(txgen::DisplayDecimals(9600), 0);
  EXPECT_EQ(txgen::DisplayDecimals(txgen::Fraction(96, 10)), 1);
  EXPECT_EQ(txgen::DisplayDecimals(txgen::Fraction(96, 10000000)), 7);
  // The digits of 1/3 never end, so the count stops at ten.
  EXPECT_EQ(txgen::DisplayDecimals(txgen::Fraction(1, 3)), 10);
}

struct ParseCase {
  const char* text;
  bool ok;
  const char* value;
};

class ParseDecimalTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDecimalTest, ReadsFifteenSignificantDigits) {
  const auto v = txgen::ParseDecimal(GetParam().text);
  ASSERT_EQ(v.has_value(), GetParam().ok) << GetParam().text;
  // The expected value is read only after a successful parse; rejected cases do not use theirs.
  if (v) {
    EXPECT_EQ(*v, Q(GetParam().value)) << GetParam().text;
  }
}

// Spaces are dropped at the ends but refused inside, as are signs, exponents and commas. The
// seventeen digits of 1.2345678901234567 round to 1.23456789012346.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDecimalTest,
    ::testing::Values(ParseCase{"1234", true, "1234"}, ParseCase{" 12.5 ", true, "25/2"},
                      ParseCase{".5", true, "1/2"}, ParseCase{"5.", true, "5"},
                      ParseCase{"0", true, "0"},
                      ParseCase{"1.2345678901234567", true, "123456789012346/100000000000000"},
                      ParseCase{"1.2.3", false, ""}, ParseCase{"1 2", false, ""},
                      ParseCase{"", false, ""}, ParseCase{".", false, ""},
                      ParseCase{"-5", false, ""}, ParseCase{"1e5", false, ""},
                      ParseCase{"1,5", false, ""}));

TEST(ParseDecimal, LongTextStaysSmall) {
  const std::string text(100000, '7');
  EXPECT_FALSE(txgen::ParseDecimal(text).has_value());  // beyond 1e308
  // Behind "0." the same digits are in range; rounding makes the fifteenth one an 8.
  const auto v = txgen::ParseDecimal("0." + text);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(*v, Q("777777777777778/1000000000000000"));
}

TEST(ParseWhole, DigitsOnlyFittingSixtyThreeBits) {
  // This is 2^63 - 1, the largest value that fits; one more must be refused, not wrapped.
  EXPECT_EQ(txgen::ParseWhole(" 9223372036854775807 "), 9223372036854775807LL);
  EXPECT_FALSE(txgen::ParseWhole("9223372036854775808"));
  EXPECT_FALSE(txgen::ParseWhole("1.5"));
  EXPECT_FALSE(txgen::ParseWhole(""));
}

}  // namespace
