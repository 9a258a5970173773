/*
 * Checks the small helpers that turn packet bytes and numbers into the text of a field. They are
 * plain functions without shared state, some taking a value and others a FrameReader with an
 * offset. Most cases sit at an edge: widths too small, reads past the frame end, zero bytes inside
 * text and codes just outside a range.
 */
#include "decode/core/field_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace decode;

TEST(FieldText, HexIsZeroFilledAndNeverCut) {
  EXPECT_EQ(HexText(0x1, 2), "01");
  EXPECT_EQ(HexText(0xABC, 2), "ABC");
  EXPECT_EQ(HexText(0, 4), "0000");
  EXPECT_EQ(HexText(0x0102030405, 10), "0102030405");
  EXPECT_EQ(HexText(0xFFFFFFFFFFFFFFFF, 0), "FFFFFFFFFFFFFFFF");
  // The result stops before the closing bracket, which is left to the caller.
  EXPECT_EQ(HexDecimalText(255, 4), "00FF ( 255");
}

TEST(FieldText, AddressesAndBytes) {
  std::vector<uint8_t> bytes = {192, 168, 0, 1, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  const FrameReader frame(bytes);
  EXPECT_EQ(IpToText(frame, 0), "192.168.0.1");
  EXPECT_EQ(MacToText(frame, 4), "00:1A:2B:3C:4D:5E");
  EXPECT_EQ(MacToText(frame, 8), "4D:5E:00:00:00:00");  // zeros past the end
  EXPECT_EQ(HexPairsText(frame, 4, 3), "001A2B");
  // The frame has only ten bytes, yet sixteen are printed at three characters each, giving 48.
  const std::string sixteen = HexBytesText16(frame, 0);
  EXPECT_EQ(sixteen.size(), 48u);
  EXPECT_EQ(sixteen.substr(0, 9), "C0 A8 00 ");
  EXPECT_EQ(sixteen.back(), ' ');
}

TEST(FieldText, FixedTextSkipsZerosWithoutEnding) {
  std::vector<uint8_t> bytes = {'a', 'b', 0, 'c', 'd'};
  bytes.resize(200, 0);
  bytes[64] = 'X';  // just past the 64 bytes
  const FrameReader frame(bytes);
  EXPECT_EQ(FixedText64(frame, 0), "abcd");
  EXPECT_EQ(FixedText128(frame, 0), "abcdX");
}

TEST(FieldText, ControlCharacters) {
  struct Case {
    uint8_t code;
    std::string_view text;
  };
  const Case cases[] = {{0, ""},       {1, "\\001"},  {6, "\\006"}, {7, "\\0a"}, {8, "\\0b"},
                        {9, "\\t"},    {10, "\\n"},   {11, "\\v"},  {12, "\\f"}, {13, "\\r"},
                        {14, "\\016"}, {31, "\\037"}, {32, ""},     {200, ""}};
  for (const Case& c : cases) EXPECT_EQ(ControlCharToText(c.code), c.text) << int(c.code);
  // CR and LF pass through unchanged here, although ControlCharToText has a text for both.
  EXPECT_EQ(EscapeControlChars("a\tb\r\n\x01z"), "a\\tb\r\n\\001z");
  EXPECT_EQ(EscapeControlChars(std::string("\0\x7F\xC0", 3)), std::string("\0\x7F\xC0", 3));
  EXPECT_TRUE(IsLetter('A'));
  EXPECT_TRUE(IsLetter('z'));
  EXPECT_FALSE(IsLetter('@'));
  EXPECT_FALSE(IsLetter('['));
  EXPECT_FALSE(IsLetter(0xC1));
}

TEST(FieldText, PortNamesAndByteCounts) {
  EXPECT_EQ(PortToServiceName(0), "Unknown Port");
  EXPECT_EQ(PortToServiceName(65'535), "Unknown Port");
  EXPECT_EQ(PortToServiceName(161), "SNMP ");
  EXPECT_EQ(PortToServiceName(7), "ECHO");
  EXPECT_EQ(PortToServiceName(8080), "HTTP");
  EXPECT_EQ(PortToServiceName(80), "HTTP");
  EXPECT_EQ(PortToServiceName(67), "DHCP_Sever");
  EXPECT_EQ(PortToServiceName(5005), "RTCP");
  EXPECT_EQ(HexTextByteCount("AA BB CC "), 3u);
  // A byte counts only with its trailing space, the form HexBytesText16 produces, so the last one
  // is missed here.
  EXPECT_EQ(HexTextByteCount("AA BB CC"), 2u);
  EXPECT_EQ(HexTextByteCount(""), 0u);
}

}  // namespace
