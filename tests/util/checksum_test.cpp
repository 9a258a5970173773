#include "util/VelmoraDLL.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// IPv4 header of the RFC 1071 example (20 bytes, UDP, 192.168.0.1 -> 192.168.0.199); its
// checksum bytes B8 61 are replaced by the test where it matters.
const std::string kIpUdp = "45000073000040004011B861C0A80001C0A800C7";
const std::string kIpIcmp = "45000020000040004001B861C0A80001C0A800C7";
const std::string kIpTcp = "45000028000040004006B861C0A80001C0A800C7";

std::vector<uint8_t> bytes_of(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// The checksum value as the two bytes stand in the frame (low byte first).
std::string frame_order(uint16_t value) {
  char text[5];
  std::snprintf(text, sizeof text, "%02X%02X", value & 0xFF, value >> 8);
  return text;
}

std::string pattern_checksum(const std::string& text, uint8_t mode, uint16_t first = 1) {
  uint16_t result = 0xEEEE;
  EXPECT_EQ(PatternCheckSum(text, mode, &result, first), 1);
  return frame_order(result);
}

TEST(InternetChecksum, GivesTheRfcExampleBytes) {
  std::vector<uint8_t> header = bytes_of(kIpUdp);
  header[10] = header[11] = 0;
  const uint16_t value = InternetChecksum(header.data(), static_cast<uint16_t>(header.size()));
  EXPECT_EQ(frame_order(value), "B861");
  header[10] = static_cast<uint8_t>(value & 0xFF);
  header[11] = static_cast<uint8_t>(value >> 8);
  EXPECT_EQ(InternetChecksum(header.data(), 20), 0);  // a correct header sums to zero
}

TEST(InternetChecksum, PadsAnOddLastByteWithZero) {
  const std::vector<uint8_t> odd = {0x12, 0x34, 0x56};
  const std::vector<uint8_t> padded = {0x12, 0x34, 0x56, 0x00};
  EXPECT_EQ(InternetChecksum(odd.data(), 3), InternetChecksum(padded.data(), 4));
  EXPECT_EQ(InternetChecksum(odd.data(), 0), 0xFFFF);
}

TEST(PseudoHeaderChecksum, PadsEachRangeByItself) {
  const std::vector<uint8_t> a = {0x01, 0x02, 0x03};
  const std::vector<uint8_t> b = {0x04};
  const std::vector<uint8_t> joined = {0x01, 0x02, 0x03, 0x00, 0x04, 0x00};
  EXPECT_EQ(PseudoHeaderChecksum(a.data(), 3, b.data(), 1), InternetChecksum(joined.data(), 6));
}

TEST(InternetChecksum, FoldsCarriesOfTheLongestRange) {
  const std::vector<uint8_t> ones(0xFFFF, 0xFF);
  // 32767 words FFFF and a padded 00FF fold to 00FF; twice over to 01FE.
  EXPECT_EQ(InternetChecksum(ones.data(), 0xFFFF), 0xFF00);
  EXPECT_EQ(PseudoHeaderChecksum(ones.data(), 0xFFFF, ones.data(), 0xFFFF), 0xFE01);
}

struct ModeCase {
  const char* name;
  std::string text;
  uint8_t mode;
  uint16_t first;
  std::string checksum;  // the two checksum bytes in frame order
};

TEST(PatternCheckSum, ComputesEachModeOverHandBuiltFrames) {
  const std::vector<ModeCase> cases = {
      {"ipv4 header", kIpUdp, 0, 1, "B861"},
      {"ipv4 header, checksum bytes zero", kIpUdp.substr(0, 20) + "0000" + kIpUdp.substr(24), 0, 1,
       "B861"},
      {"ipv4 header with payload after it", kIpUdp + "0102030405", 0, 1, "B861"},
      {"prefix skipped by first", "FF" + kIpUdp, 0, 3, "B861"},
      {"one digit too many", kIpUdp + "7", 0, 1, "B861"},
      // ICMP echo 08 00 [21 04] 12 34 00 01 "abcd"
      {"icmp message", kIpIcmp + "0800FFFF1234000161626364", 1, 1, "2104"},
      {"icmp message, mode 2", kIpIcmp + "0800FFFF1234000161626364", 2, 1, "2104"},
      // TCP SYN 1234 -> 80, seq 1, offset 5, window 8192; only the header counts
      {"tcp header", kIpTcp + "04D20050000000010000000050022000FFFF0000", 3, 1, "08A7"},
      {"tcp header, payload ignored", kIpTcp + "04D20050000000010000000050022000FFFF0000ABCDEF", 3,
       1, "08A7"},
      // UDP 1234 -> 53, length 9, one data byte 41: the ninth byte is padded with zero
      {"udp odd length",
       kIpUdp + "04D2003500090000"
                "41",
       4, 1, "37BC"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pattern_checksum(c.text, c.mode, c.first), c.checksum) << c.name;
}

TEST(PatternCheckSum, ResultSummedBackGivesZero) {
  std::string frame = kIpUdp + "04D2003500090000"
                               "41";
  uint16_t value = 0;
  PatternCheckSum(frame, 4, &value, 1);
  const std::string udp = frame.substr(40);
  std::vector<uint8_t> pseudo = bytes_of("C0A80001C0A800C7"
                                         "0011"
                                         "0009");
  std::vector<uint8_t> segment = bytes_of(udp);
  segment[6] = static_cast<uint8_t>(value & 0xFF);
  segment[7] = static_cast<uint8_t>(value >> 8);
  EXPECT_EQ(PseudoHeaderChecksum(pseudo.data(), 12, segment.data(), 9), 0);
}

TEST(PatternCheckSum, OtherModesLeaveTheResult) {
  uint16_t result = 0x1234;
  EXPECT_EQ(PatternCheckSum(kIpUdp, 5, &result, 1), 1);
  EXPECT_EQ(result, 0x1234);
}

TEST(PatternCheckSum, NoHexDigitRaisesBeforeTheResultIsWritten) {
  for (const std::string& text :
       {kIpUdp.substr(0, 10) + "G" + kIpUdp.substr(11), std::string("1 "), std::string("x0")}) {
    uint16_t result = 0x1234;
    EXPECT_THROW(PatternCheckSum(text, 0, &result, 1), ConversionError) << text;
    EXPECT_EQ(result, 0x1234);
  }
}

TEST(PatternCheckSum, LengthsFromTheImageStopAtTheBytesGiven) {
  // IHL 60 over a 20-byte image: the 20 bytes there are summed.
  std::vector<uint8_t> header = bytes_of("4F" + kIpUdp.substr(2));
  header[10] = header[11] = 0;
  EXPECT_EQ(pattern_checksum("4F" + kIpUdp.substr(2), 0),
            frame_order(InternetChecksum(header.data(), 20)));

  // UDP length 9 with 8 bytes given: the pseudo header keeps 9, the 8 bytes are summed.
  const std::string udp = "04D2003500090000";
  const std::vector<uint8_t> pseudo = bytes_of("C0A80001C0A800C7"
                                               "0011"
                                               "0009");
  const std::vector<uint8_t> segment = bytes_of(udp);
  EXPECT_EQ(pattern_checksum(kIpUdp + udp, 4),
            frame_order(PseudoHeaderChecksum(pseudo.data(), 12, segment.data(), 8)));

  // Short or empty images give a checksum and read nothing outside the text.
  for (uint8_t mode = 0; mode <= 4; ++mode) {
    for (const std::string& text : {std::string(), std::string("45"), kIpUdp.substr(0, 30),
                                    std::string("4F") + std::string(30, '0'), kIpUdp + "FFFF"})
      EXPECT_EQ(pattern_checksum(text, mode).size(), 4u);
  }
  EXPECT_EQ(pattern_checksum(kIpUdp, 0, 500), "FFFF");  // first beyond the text: nothing summed
}

TEST(PatternCheckSum, TakesTextsLongerThanAFrame) {
  // A 4000-byte UDP datagram after the header.
  std::string frame = kIpUdp + "04D200350FA00000" + std::string(2 * (4000 - 8), 'A');
  EXPECT_EQ(pattern_checksum(frame, 4).size(), 4u);
  uint16_t value = 0;
  PatternCheckSum(frame, 4, &value, 1);
  std::vector<uint8_t> pseudo = bytes_of("C0A80001C0A800C7"
                                         "0011"
                                         "0FA0");
  std::vector<uint8_t> segment = bytes_of(frame.substr(40));
  segment[6] = static_cast<uint8_t>(value & 0xFF);
  segment[7] = static_cast<uint8_t>(value >> 8);
  EXPECT_EQ(PseudoHeaderChecksum(pseudo.data(), 12, segment.data(), 4000), 0);
}

}  // namespace
