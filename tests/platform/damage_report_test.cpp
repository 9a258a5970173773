// The damage report: values quoted readably, and the lines in their order.

#include "platform/damage_report.h"

#include <gtest/gtest.h>

namespace {

// limit counts characters, not bytes: the row with limit 2 holds a three-byte character and an A,
// four bytes in all, and comes back uncut.
struct QuoteCase {
  std::string raw;
  std::size_t limit;
  std::string expected;
};

class QuoteValueTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteValueTest, Quotes) {
  const QuoteCase& c = GetParam();
  EXPECT_EQ(platform::quote_value(c.raw, c.limit), c.expected);
}

// The text with a NUL needs its explicit length of 5, since a std::string made from the bare
// literal would end at the NUL. The lone \xC3 starts a UTF-8 sequence that never continues, so it
// is escaped like \xFF. Cut at 4, the nine digits keep 1234 inside the quotes and the full size
// follows outside them.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteValueTest,
    ::testing::Values(QuoteCase{"0xZZZZ", 64, "'0xZZZZ'"}, QuoteCase{"", 64, "''"},
                      // A NUL and other control bytes are shown, not cut at.
                      QuoteCase{std::string("a\0b\r\n", 5), 64, "'a\\x00b\\x0D\\x0A'"},
                      QuoteCase{"\x7F\xFF\xC3", 64, "'\\x7F\\xFF\\xC3'"},
                      // Valid UTF-8 stays as it is and counts as one character.
                      QuoteCase{"\xE3\x83\x9D"
                                "A",
                                2,
                                "'\xE3\x83\x9D"
                                "A'"},
                      QuoteCase{"123456789", 4, "'1234'... (9 bytes in all)"}));

TEST(DamageText, LinesInOrderAndEmptyPartsLeftOut) {
  platform::FileDamage damage;
  damage.first_line = "'0xZZZZ' is not a valid integer value";
  damage.file = "Config/MediaP1.cfg";
  damage.place = "line 3";
  damage.key = "Speed";
  damage.value = "0xZZZZ";
  damage.action = "the file was left as it was";
  EXPECT_EQ(platform::damage_text(damage),
            "'0xZZZZ' is not a valid integer value\nFile: Config/MediaP1.cfg\nPlace: line 3\n"
            "Key: Speed\nValue: '0xZZZZ'\nthe file was left as it was");

  platform::FileDamage short_file;
  short_file.file = "a.enc";
  short_file.action = "frames 1-25 of 40 read";
  EXPECT_EQ(platform::damage_text(short_file), "File: a.enc\nframes 1-25 of 40 read");

  // has_value tells an empty value from no value. short_file has an empty value too but gets no
  // Value line, while the first report shows its non-empty value without the flag.
  platform::FileDamage empty_value;
  empty_value.file = "b.cfg";
  empty_value.has_value = true;
  EXPECT_EQ(platform::damage_text(empty_value), "File: b.cfg\nValue: ''");
}

TEST(DamageText, HugeValueStaysShort) {
  platform::FileDamage damage;
  damage.file = "m.log";
  // Two million digits must still give a report of under 200 bytes, so it stays fit for a message
  // box.
  damage.value = std::string(2'000'000, '7');
  EXPECT_LT(platform::damage_text(damage).size(), 200u);
}

}  // namespace
