// The hex pattern editor's text helpers and .vhe files, without a window.
#include "controls/convert_error.h"
#include "controls/hex_pattern.h"
#include "controls/ip_octet_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace controls;
namespace fs = std::filesystem;

// The digit value looks at the first character only, while a lone digit in the pair counts as the
// high one: "F" gives 15 * 16 = 240. A blank counts as 0. Letters past F are not refused: 'z'
// gives 122 - 55 = 67, so "9z" is 144 + 67 = 211.
TEST(HexPatternText, DigitValues) {
  struct Case {
    const char* text;
    int digit;
    int pair;
  };
  const Case cases[] = {
      {"F", 15, 240},  {"f", 15, 240},   {"15", 1, 0x15}, {" 5", 0, 5},
      {"0A", 0, 0x0A}, {"ff", 15, 0xFF}, {"A", 10, 160},  {"9z", 9, (9 * 16 + 'z' - 55) % 256},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HexDigitTextValue(c.text), c.digit) << c.text;
    EXPECT_EQ(HexPairTextValue(c.text), c.pair) << c.text;
  }
}

TEST(HexPatternText, HexTextBothWays) {
  const uint8_t bytes[] = {0x0A, 0xFF};
  EXPECT_EQ(PatternToHexText(bytes, 2), "0A FF ");
  EXPECT_EQ(PatternToHexText(bytes, 0), "");

  const HexTextPattern three = PatternFromHexText("0A ff 1B ");
  EXPECT_EQ(three.groups, 3u);
  EXPECT_EQ(three.bytes, (std::vector<uint8_t>{0x0A, 0xFF, 0x1B}));
  // A group counts only once a space closes it, so the unfinished "1B" is dropped.
  // PatternToHexText ends every byte with a space, so its output reads back whole.
  const HexTextPattern two = PatternFromHexText("0A ff 1B");
  EXPECT_EQ(two.bytes, (std::vector<uint8_t>{0x0A, 0xFF}));
}

TEST(HexPatternText, LongTextIsCutAtTheLimit) {
  std::string text;
  for (int i = 0; i < 2500; ++i) text += "5A ";
  const HexTextPattern pattern = PatternFromHexText(text);
  // `groups` counts what the text held, even beyond the capacity, so a caller can tell that bytes
  // were cut.
  EXPECT_EQ(pattern.groups, 2500u);
  EXPECT_EQ(pattern.bytes.size(), kPatternCapacity);
  EXPECT_EQ(pattern.bytes[1999], 0x5A);
}

TEST(HexPatternText, IpOctets) {
  EXPECT_EQ(IpOctetFromText("192.168.0.1", 0), 192);
  EXPECT_EQ(IpOctetFromText("192.168.0.1", 1), 168);
  EXPECT_EQ(IpOctetFromText("192.168.0.1", 3), 1);
  // Octets are not range checked but wrap to a byte: 300 becomes 44.
  EXPECT_EQ(IpOctetFromText("1.2.3.300", 3), 300 % 256);
  EXPECT_EQ(IpOctetFromText("1.2.3.4", 7), 0);
  EXPECT_THROW(IpOctetFromText("1.2", 2), EConvertError);  // empty part
  EXPECT_THROW(IpOctetFromText("1.x.3.4", 1), EConvertError);
  // EXPECT_THROW checks only the type, so the call is repeated to read the message, which quotes
  // the bad part and not the whole address.
  try {
    IpOctetFromText("1.x.3.4", 1);
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
  }
}

// The extension is matched without regard to case. A name that is only ".vhe" counts as having no
// extension, as in std::filesystem, so it gets one.
TEST(VheFile, NamesEndInVhe) {
  EXPECT_EQ(VheFileName("a"), "a.vhe");
  EXPECT_EQ(VheFileName("/tmp/a"), "/tmp/a.vhe");
  EXPECT_EQ(VheFileName("pattern.VHE"), "pattern.VHE");
  EXPECT_EQ(VheFileName("pattern.bin"), "pattern.bin.vhe");
  EXPECT_EQ(VheFileName(".vhe"), ".vhe.vhe");
}

TEST(VheFile, ReadsAtMostTheCapacity) {
  struct Case {
    std::size_t size;
    std::size_t read;
  };
  const Case cases[] = {{0, 0}, {10, 10}, {2000, 2000}, {2500, 2000}};
  for (const Case& c : cases) {
    std::string data(c.size, '\0');
    // Neighbouring bytes differ, so a shifted or repeated read would show up. The values wrap at
    // 256.
    for (std::size_t i = 0; i < c.size; ++i) data[i] = static_cast<char>(i * 7);
    std::istringstream in(data);
    const std::vector<uint8_t> bytes = ReadVhePattern(in);
    ASSERT_EQ(bytes.size(), c.read) << c.size;
    for (std::size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], static_cast<uint8_t>(i * 7));
  }
}

TEST(VheFile, SavedAndLoaded) {
  // The process id keeps test runs in parallel from sharing a file.
  const fs::path file = fs::temp_directory_path() / ("vhe_" + std::to_string(::getpid()) + ".vhe");
  std::vector<uint8_t> bytes(100);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(255 - i);
  ASSERT_TRUE(SaveVheFile(file.string(), bytes.data(), bytes.size()));
  // The file holds the raw bytes with no header, so its size equals the pattern's.
  EXPECT_EQ(fs::file_size(file), 100u);
  EXPECT_EQ(LoadVheFile(file.string()), bytes);
  fs::remove(file);
  EXPECT_FALSE(LoadVheFile(file.string()).has_value());
  EXPECT_FALSE(SaveVheFile("/nonexistent-folder/x.vhe", bytes.data(), bytes.size()));
}
