// Number texts of the number edit and the decimal conversions of the editors.
#include "controls/convert_error.h"
#include "controls/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace controls;

// The whole text must be a number that fits 32 bits. A leading blank is accepted, a trailing one
// is not.
TEST(NumberText, DecimalIntegers) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  const Case cases[] = {{"0", 0},
                        {"007", 7},
                        {" 12", 12},
                        {"-5", -5},
                        {"+5", 5},
                        {"", std::nullopt},
                        {"-", std::nullopt},
                        {"1a", std::nullopt},
                        {"12 ", std::nullopt},
                        {"2147483647", 2147483647},
                        {"-2147483648", -2147483647 - 1},
                        {"2147483648", std::nullopt},
                        {"99999999999999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(parse_decimal_int(c.text), c.value) << c.text;
  EXPECT_THROW(decimal_int_or_throw("abc"), EConvertError);
}

// Unlike the integers, floats may have a blank on both sides, and digits on one side of the point
// are enough. The words inf and nan, hex, a decimal comma and values too large for a double are
// all refused.
TEST(NumberText, Floats) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {{"10", 10.0},
                        {"1.", 1.0},
                        {".5", 0.5},
                        {"-2.5", -2.5},
                        {" 3 ", 3.0},
                        {"1e3", 1000.0},
                        {"1E-2", 0.01},
                        {"", std::nullopt},
                        {".", std::nullopt},
                        {"-", std::nullopt},
                        {"1e", std::nullopt},
                        {"1,5", std::nullopt},
                        {"0x10", std::nullopt},
                        {"inf", std::nullopt},
                        {"1e999", std::nullopt},
                        {"nan", std::nullopt},
                        {"1.2.3", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;
}

// The text has just enough digits to give the same double back, which the second check proves with
// an exact comparison. Exponents use a capital E and no plus sign.
TEST(NumberText, ShortestText) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{3, "3"},       {0.1, "0.1"},       {-2.5, "-2.5"},
                        {1e20, "1E20"}, {1.5e-7, "1.5E-7"}, {100, "100"}};
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
    EXPECT_EQ(StrToFloat(FloatToStr(c.value)), c.value) << c.value;
  }
}

// A 0 always prints a digit and a # only a significant one, so 0.5 is ".5" under "#.##".
// Semicolons separate the formats for positive, negative and zero values. A negative section
// replaces the sign, giving "(4)" for -4, but an empty one falls back to the first section with a
// minus. A value that rounds to zero loses its sign: -0.001 prints "0.00".
TEST(NumberText, Formats) {
  struct Case {
    const char* format;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"", 3, "3"},
      {"0.00", 3, "3.00"},
      {"0.00", 2.345, "2.35"},
      {"0.00", -1.5, "-1.50"},
      {"0.00", -0.001, "0.00"},
      {"#.##", 0.5, ".5"},
      {"0.##", 2.1, "2.1"},
      {"#,##0", 1234567, "1,234,567"},
      {"000", 7, "007"},
      {"0.0 'ms'", 12.26, "12.3 ms"},
      {"$0", 5, "$5"},
      {"0;(0);zero", -4, "(4)"},
      {"0;(0);zero", 0, "zero"},
      {"0;;", -4, "-4"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format;
}
