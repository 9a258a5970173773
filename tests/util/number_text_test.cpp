/*
 * Pins down which texts IsStrInt and IsStrFloat accept and what HexToInt returns or throws. Most
 * tests run a table in a loop and stream the text into the failure message, so the failing row can
 * be told from the rest. The two checks answer 1 or 0, while HexToInt reports a bad text by
 * throwing ConversionError.
 */
#include "util/VelmoraDLL.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

struct IntCase {
  std::string text;
  bool valid;
};

TEST(IsStrInt, AcceptsSignDecimalAndHexPrefixesWithinThirtyTwoBits) {
  // Decimal texts stop at 2147483647, yet hex digits may fill all 32 bits, so 0xFFFFFFFF passes.
  // After a minus sign the hex magnitude stops at 80000000, the size of the lowest int32.
  const std::vector<IntCase> cases = {
      {"0", true},          {"42", true},          {"-42", true},           {"+7", true},
      {"2147483647", true}, {"-2147483648", true}, {"2147483648", false},   {"-2147483649", false},
      {"$1F", true},        {"0x1f", true},        {"0xFFFFFFFF", true},    {"0x100000000", false},
      {"-$80000000", true}, {"-$80000001", false}, {"0000000000012", true}, {"", false},
      {"-", false},         {"$", false},          {"0x", false},           {"0X1F", false},
      {"12a", false},       {"1 ", false},         {" 1", false},           {"1.0", false},
      {"--1", false},       {"0x-1", false},       {"x1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsStrInt(c.text), c.valid ? 1 : 0) << c.text;
}

TEST(IsStrInt, LongTextsFailWithoutOverflow) {
  EXPECT_EQ(IsStrInt(std::string(100000, '9')), 0);
  EXPECT_EQ(IsStrInt("0x" + std::string(100000, 'F')), 0);
  // Length alone is no reason to refuse: the leading zeros add nothing, so this text still reads
  // as 1.
  EXPECT_EQ(IsStrInt(std::string(100000, '0') + "1"), 1);
}

TEST(IsStrFloat, AcceptsDecimalNotationOnly) {
  const std::vector<IntCase> cases = {
      {"3.14", true},   {"-0.5", true},  {"+2", true},   {"1e10", true},   {"1.5E-3", true},
      {".5", true},     {"5.", true},    {"0", true},    {"", false},      {".", false},
      {"e5", false},    {"1e", false},   {"1e+", false}, {"1.2.3", false}, {"inf", false},
      {"nan", false},   {"0x10", false}, {"1,5", false}, {" 1", false},    {"1 ", false},
      {"1e999", false}, {"+-1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsStrFloat(c.text), c.valid ? 1 : 0) << c.text;
}

struct HexCase {
  std::string text;
  std::optional<int32_t> value;  // nullopt: the conversion error
};

TEST(HexToInt, ReadsHexWithOrWithoutPrefix) {
  // Eight digits are taken as a 32-bit pattern, which makes FFFFFFFF read as -1; a ninth digit is
  // an error.
  const std::vector<HexCase> cases = {
      {"1F", 31},
      {"0x1F", 31},
      {"ff", 255},
      {"0", 0},
      {"FFFFFFFF", -1},
      {"0x80000000", INT32_MIN},
      {"7fffffff", INT32_MAX},
      {"0X1F", std::nullopt},  // becomes 0x0X1F
      {"", std::nullopt},
      {"0x", std::nullopt},
      {"G", std::nullopt},
      {"-1F", std::nullopt},
      {"$1F", std::nullopt},
      {"100000000", std::nullopt},
      {"1F ", std::nullopt},
  };
  for (const auto& c : cases) {
    if (c.value) {
      EXPECT_EQ(HexToInt(c.text), *c.value) << c.text;
    } else {
      EXPECT_THROW(HexToInt(c.text), ConversionError) << c.text;
    }
  }
}

TEST(HexToInt, ErrorCrossesTheLibraryBoundaryAsItsOwnTypeWithAMessage) {
  try {
    HexToInt("ZZ");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // typeid on this reference gives the thrown object's own type, so an error rethrown as a plain
    // std::runtime_error would fail here.
    EXPECT_EQ(typeid(e), typeid(ConversionError));
    EXPECT_STREQ(e.what(), "'0xZZ' is not a valid integer value");
  }
}

}  // namespace
