// The hex-text helpers and the frame decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classify/frame_bytes.h"
#include "classify/hex_text.h"

namespace {

// Follows frame text on its way to bytes: the value of a character, the removal of blanks, and
// decoding in pairs. Decode takes the whole frame at once through HexTextToBytes, while the
// stepwise test opens a FrameBytes and asks DecodeTo for growing ends.
TEST(HexCharToValue, DigitsAndOtherCharacters) {
  const std::string digits = "0123456789ABCDEF";
  for (size_t i = 0; i < digits.size(); ++i) EXPECT_EQ(HexCharToValue(digits[i]), i);
  EXPECT_EQ(HexCharToValue('a'), 97 - 55);
  EXPECT_EQ(HexCharToValue(':'), 3);
  // Characters outside the digits are not refused but still go through the subtraction: a blank
  // gives 32 - 48 = -16, which is 240 as a byte.
  EXPECT_EQ(HexCharToValue(' '), static_cast<uint8_t>(32 - 48));
  EXPECT_EQ(HexCharToValue(static_cast<char>(0xC0)), static_cast<uint8_t>(0xC0 - 48));
}

TEST(RemoveSpaces, RemovesOnlyBlanks) {
  EXPECT_EQ(RemoveSpaces(" 00 0C\t29\r\n "), "000C\t29\r\n");
  EXPECT_EQ(RemoveSpaces(""), "");
}

std::vector<uint8_t> Decode(const std::string& text) {
  FrameBytes bytes;
  EXPECT_TRUE(HexTextToBytes(bytes, text));
  const uint8_t* data = bytes.DecodeTo(bytes.count());
  // Reading one place past the frame is allowed here, because the decoder puts a zero there.
  EXPECT_EQ(data[bytes.count()], 0) << "a zero byte follows the frame";
  return {data, data + bytes.count()};
}

TEST(HexTextToBytes, PairsAfterBlanksAreRemoved) {
  EXPECT_EQ(Decode("000C29"), (std::vector<uint8_t>{0x00, 0x0C, 0x29}));
  EXPECT_EQ(Decode("00 0C 29"), Decode("000C29"));
  EXPECT_EQ(Decode("0 00C2 9"), Decode("000C29"));
  EXPECT_EQ(Decode("00 0C 2"), (std::vector<uint8_t>{0x00, 0x0C}));
  EXPECT_EQ(Decode("FF "), (std::vector<uint8_t>{0xFF}));
  EXPECT_TRUE(Decode("").empty());
  EXPECT_TRUE(Decode("   ").empty());
  // Lower case is not folded: 'f' counts as 102 - 55 = 47, so the pair gives 47 * 16 + 47 = 799,
  // which is 31 in a byte.
  EXPECT_EQ(Decode("ff"), (std::vector<uint8_t>{static_cast<uint8_t>(47 * 16 + 47)}));
}

TEST(HexTextToBytes, LargeFramesLeaveTheInlineBuffer) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "A5 ";
  const auto bytes = Decode(text);
  ASSERT_EQ(bytes.size(), 5000u);
  EXPECT_EQ(bytes.back(), 0xA5);
}

TEST(FrameBytes, DecodesInStepsAcrossIrregularBlanks) {
  // Seventeen digits make eight bytes, and the odd last F is dropped. Blanks also split pairs, as
  // in "A 1B2".
  const std::string text = "00 0C 29 A 1B2  C3D4 E5 F";
  FrameBytes bytes;
  ASSERT_TRUE(bytes.Open(text));
  ASSERT_EQ(bytes.count(), 8);
  const std::vector<uint8_t> whole = {0x00, 0x0C, 0x29, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5};
  for (int32_t end : {0, 2, 3, 4, 6, 8, 100}) {
    const uint8_t* data = bytes.DecodeTo(end);
    // An end of 100 is past the frame, so only eight bytes are compared.
    const auto valid = static_cast<size_t>(std::min(end, 8));
    EXPECT_EQ(std::vector<uint8_t>(data, data + valid),
              std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(valid)))
        << end;
  }
}

TEST(HexTextToBytes, BlankFreeLimit) {
  FrameBytes bytes;
  std::string text(FrameBytes::kMaxHexDigits, '1');
  // Blanks do not count towards the limit, but one more digit does; a refused text leaves the
  // count at 0.
  EXPECT_TRUE(HexTextToBytes(bytes, text + "    "));
  EXPECT_EQ(bytes.count(), 127'999);
  EXPECT_FALSE(HexTextToBytes(bytes, text + "1"));
  EXPECT_EQ(bytes.count(), 0);
}

}  // namespace
