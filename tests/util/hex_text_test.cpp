/*
 * Pins down the helpers that turn bytes into hex text and back, split key=value lines, round
 * numbers and read big-endian fields. Most tests walk a table of inputs and exact results,
 * including odd ones such as the text 0 turning into twelve F digits. The reshaping helpers are
 * also compared with simple reference loops over many lengths. The string helpers write into a
 * target given by the caller and return a pointer, so one out variable serves many cases and each
 * call replaces its content.
 */
#include "util/VelmoraDLL.h"
#include "util/big_endian.h"
#include "util/hex_digit.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// The target starts with old text to show that hex2hex replaces it instead of appending. The low
// 16 bits of length must not exceed the number of bytes given.
std::string hex_text(const std::vector<uint8_t>& bytes, uint32_t length) {
  std::string out = "old";
  EXPECT_EQ(hex2hex(&out, bytes.data(), length), &out);
  return out;
}

TEST(ByteOrder, SwapsTheBytesOfBigEndianFields) {
  // Only the low half 5678 counts, and its bytes swap to 7856.
  EXPECT_EQ(ltob_16(0x12345678u), 0x7856u);
  EXPECT_EQ(ltob_16(0x00FFu), 0xFF00u);
  EXPECT_EQ(ltob_32(0x12345678u), 0x78563412u);
  EXPECT_EQ(ltob_64(0x0102030405060708ull), 0x0807060504030201ull);
  EXPECT_EQ(ltob_32(ltob_32(0xDEADBEEFu)), 0xDEADBEEFu);
}

TEST(Hex2Hex, WritesTwoUpperCaseDigitsAndABlankPerByte) {
  const std::vector<uint8_t> bytes = {0x0A, 0xFF, 0x00, 0x9C};
  EXPECT_EQ(hex_text(bytes, 0), "");
  EXPECT_EQ(hex_text(bytes, 2), "0A FF ");
  EXPECT_EQ(hex_text(bytes, 4), "0A FF 00 9C ");
  EXPECT_EQ(hex_text(bytes, 0x10001), "0A ");  // only the low 16 bits count
}

TEST(Hex2Hex, ConvertsTheLongestLength) {
  const std::vector<uint8_t> bytes(0xFFFF, 0xAB);
  const std::string text = hex_text(bytes, 0xFFFF);
  // That is 196605 characters, so a position in the text does not fit in 16 bits even though the
  // byte count does.
  ASSERT_EQ(text.size(), 3u * 0xFFFF);
  EXPECT_EQ(text.substr(text.size() - 6), "AB AB ");
}

// The reshaping helpers are defined by a counter loop that inserts or deletes in place; these
// run that loop literally so the results can be compared for every length.
std::string insert_loop(std::string s) {
  // ABC becomes "AB C" at c = 0, then at c = 3 the position min(5, 4) = 4 adds the final blank.
  // Without the min, insert would throw for a position past the end.
  for (size_t c = 0; c < s.size(); c += 3) s.insert(std::min(c + 2, s.size()), 1, ' ');
  return s;
}
std::string delete_loop(std::string s) {
  // With "0A 1B", c = 0 erases index 2 and leaves 0A1B; at c = 2 there is no index 4, so nothing
  // more goes.
  for (size_t c = 0; c < s.size(); c += 2)
    if (c + 2 < s.size()) s.erase(c + 2, 1);
  return s;
}

TEST(RawDataHex, ReshapesBetweenPackedAndSpacedForms) {
  struct Case {
    std::string packed, spaced;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"0A1B2C", "0A 1B 2C "},
      {"0a", "0a "},
      {"00", "00 "},
  };
  std::string out;
  for (const auto& c : cases) {
    EXPECT_EQ(*RawDataHexI2HexII(&out, c.packed, "ignored"), c.spaced) << c.packed;
    EXPECT_EQ(*RawDataHexII2HexI(&out, c.spaced), c.packed) << c.spaced;
  }
  EXPECT_EQ(*RawDataHexII2HexI(&out, "0A 1B 2C"), "0A1B2C");  // without the final blank
  EXPECT_EQ(*RawDataHexI2HexII(&out, "ABC", ""), "AB C ");    // a lone digit gets its blank too
  // A single 0 is a special case in both directions, while 00 in the table above is reshaped like
  // other text.
  EXPECT_EQ(*RawDataHexI2HexII(&out, "0", ""), "FFFFFFFFFFFF");
  EXPECT_EQ(*RawDataHexII2HexI(&out, "0"), "FFFFFFFFFFFF");
}

TEST(RawDataHex, MatchesTheInPlaceLoopAtEveryLengthAndEndsOnLongTexts) {
  std::string out;
  for (size_t n = 1; n <= 800; ++n) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += "0123456789ABCDEF"[i % 16];
    // Occurs only at n = 1, where the helpers give the twelve F digits and the loops do not.
    if (text == "0") continue;
    ASSERT_EQ(*RawDataHexI2HexII(&out, text, ""), insert_loop(text)) << n;
    // The text has no blanks here: removal goes by position and drops every third character,
    // whatever it is.
    ASSERT_EQ(*RawDataHexII2HexI(&out, text), delete_loop(text)) << n;
  }
  // 300000 digits make 150000 pairs of three characters each, 450000 in total. Both lengths are
  // beyond 65535, so a 16-bit counter would wrap before reaching the end.
  const std::string big(300000, 'F');
  EXPECT_EQ(RawDataHexI2HexII(&out, big, "")->size(), 450000u);
  EXPECT_EQ(RawDataHexII2HexI(&out, *RawDataHexI2HexII(&out, big, ""))->size(), 300000u);
}

struct TransferCase {
  std::string text;
  uint16_t start;
  std::vector<uint8_t> stored;  // from buffer[start] on
  uint16_t position_after;
};

TEST(TransferRawData, StoresBytesAndAdvancesUntilABadPair) {
  const std::vector<TransferCase> cases = {
      {"0A 1B 2C ", 5, {0x0A, 0x1B, 0x2C}, 8},
      {"0A 1B 2C", 5, {0x0A, 0x1B, 0x2C}, 8},
      {"0A ZZ 2C ", 5, {0x0A}, 5},      // bytes before the bad pair stay, position does not move
      {"0a ff 7", 0, {0x0A, 0xFF}, 2},  // a lone last digit is ignored
      {"0", 3, {}, 3},
      {"", 3, {}, 3},
  };
  for (const auto& c : cases) {
    std::array<uint8_t, 16> buffer{};
    uint16_t position = c.start;
    // The result is 1 for a bad pair too, so a caller can notice one only by the position that did
    // not move.
    EXPECT_EQ(TransferRawData(buffer.data(), c.text, &position), 1) << c.text;
    EXPECT_EQ(position, c.position_after) << c.text;
    for (size_t k = 0; k < c.stored.size(); ++k) EXPECT_EQ(buffer[c.start + k], c.stored[k]);
    // The buffer starts zeroed, so this shows that writing stopped there. For "0A ZZ 2C " from 5,
    // buffer[5] holds 0A and buffer[6] is still 0.
    EXPECT_EQ(buffer[c.start + c.stored.size()], 0) << c.text;
  }
}

TEST(TransferRawData, NeverCarriesThePositionPastItsWidth) {
  std::vector<uint8_t> buffer(0x10000, 0);
  // Only two of the four bytes fit: they go to FFFD and FFFE, and the position ends at FFFF.
  // Storing one more would need position 10000 hex, which wraps to 0 in 16 bits.
  uint16_t position = 0xFFFD;
  EXPECT_EQ(TransferRawData(buffer.data(), "01 02 03 04 ", &position), 1);
  EXPECT_EQ(position, 0xFFFF);
  EXPECT_EQ(buffer[0xFFFD], 1);
  EXPECT_EQ(buffer[0xFFFE], 2);
  EXPECT_EQ(buffer[0xFFFF], 0);
}

struct TokenCase {
  std::string line, key;
  uint8_t matches;
  std::string value;
};

TEST(Tokens, SplitAtTheFirstEqualsSign) {
  // Without an equals sign the key counts as empty and the whole line is the value, so Mode
  // matches "" but not Mode. Case and leading blanks in the key count.
  const std::vector<TokenCase> cases = {
      {"Mode=3", "Mode", 1, "3"}, {"Mode=3", "mode", 0, "3"},  {"Mode", "Mode", 0, "Mode"},
      {"Mode", "", 1, "Mode"},    {"A=B=C", "A", 1, "B=C"},    {"Mode=", "Mode", 1, ""},
      {"=x", "", 1, "x"},         {" Mode=1", "Mode", 0, "1"}, {"", "", 1, ""},
  };
  std::string out;
  for (const auto& c : cases) {
    EXPECT_EQ(CheckToken(c.line, c.key), c.matches) << c.line << " / " << c.key;
    EXPECT_EQ(*ParseToken(&out, c.line), c.value) << c.line;
  }
}

TEST(Preise, RoundsHalfUpThenSubtractsOne) {
  struct Case {
    double x;
    int32_t n;
    double result;
  };
  // n is the number of decimal places, and a negative n rounds to the left of the point: 1234.5678
  // with -2 gives 1200, less one 1199. Results below zero come out as 0, as for 0.004, which
  // rounds to 0.00 and would give -1.
  const std::vector<Case> cases = {
      {3.14159, 2, 2.14},      {0.004, 2, 0.0}, {-1.5, 0, 0.0},  {0.5, 0, 0.0},
      {1234.5678, -2, 1199.0}, {2.5, 0, 2.0},   {1.005, 1, 0.0}, {10.0, 0, 9.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(Preise(c.x, c.n), c.result, 1e-9) << c.x << " " << c.n;
}

// Each reader keeps its own answer for a character that is no digit; the digits agree.
TEST(HexDigit, TheThreeRulesAgreeOnDigitsAndDifferOnTheRest) {
  struct Case {
    char c;
    bool digit;
    int strict;
    int unchecked;
    uint8_t lenient;
  };
  // The unchecked values fit setting bit 20 hex and then taking c - 'a' + 10: NUL becomes a blank,
  // 32 - 97 + 10 = -55. The lenient ones do not fold case, so 'a' gives 97 - 65 + 10 = 42, and
  // they wrap to 8 bits: a blank gives 32 - 48 = -16, stored as 240.
  const std::vector<Case> cases = {
      {'0', true, 0, 0, 0},
      {'9', true, 9, 9, 9},
      {'A', true, 10, 10, 10},
      {'F', true, 15, 15, 15},
      {'a', true, 10, 10, 42},
      {'f', true, 15, 15, 47},
      {'G', false, -1, 16, 16},
      {'g', false, -1, 16, 48},
      {':', false, -1, -29, 3},
      {' ', false, -1, -55, 240},
      {'\0', false, -1, -55, 208},
      {static_cast<char>(0xC0), false, -1, static_cast<char>(0xE0) - 'a' + 10, 0x90},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hexdigit::IsDigit(c.c), c.digit) << int(c.c);
    EXPECT_EQ(hexdigit::StrictValue(c.c), c.strict) << int(c.c);
    EXPECT_EQ(hexdigit::UncheckedValue(c.c), c.unchecked) << int(c.c);
    EXPECT_EQ(hexdigit::LenientValue(c.c), c.lenient) << int(c.c);
  }
  EXPECT_EQ(std::string_view(hexdigit::kUpper), "0123456789ABCDEF");
}

// A field reads only when it lies wholly inside the frame; else 0, never a byte past the end.
TEST(BigEndianReader, ReadsFieldsInsideTheFrameAndZeroPastItsEnd) {
  const std::array<uint8_t, 10> frame = {0x12, 0x34, 0x56, 0x78, 0x9A,
                                         0xBC, 0xDE, 0xF0, 0x01, 0x02};
  const BigEndianReader whole(frame);
  EXPECT_EQ(whole.U16(0), 0x1234u);
  EXPECT_EQ(whole.U16(8), 0x0102u);
  EXPECT_EQ(whole.U32(2), 0x56789ABCu);
  EXPECT_EQ(whole.U64(0), 0x123456789ABCDEF0u);
  EXPECT_EQ(whole.U64(2), 0x56789ABCDEF00102u);
  EXPECT_EQ(whole.U16(9), 0u);
  EXPECT_EQ(whole.U32(7), 0u);
  EXPECT_EQ(whole.U64(3), 0u);
  // Offset plus width would wrap round to 1 here and seem to fit, so the bounds check must not
  // rest on that sum.
  EXPECT_EQ(whole.U16(SIZE_MAX), 0u);
  // An empty field right at the end still lies inside the frame.
  EXPECT_TRUE(whole.Fits(10, 0));
  EXPECT_FALSE(whole.Fits(SIZE_MAX, 2));
  // The fourth byte exists in the array but not in the span, so U32(0) must give 0: the limit is
  // the span's length.
  const BigEndianReader cut(std::span<const uint8_t>(frame).first(3));
  EXPECT_EQ(cut.U16(1), 0x3456u);
  EXPECT_EQ(cut.U32(0), 0u);
  EXPECT_EQ(BigEndianReader({}).U16(0), 0u);
}

}  // namespace
