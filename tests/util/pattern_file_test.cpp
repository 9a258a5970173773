/*
 * Tests the pattern text file from both sides: Quintrel writes a table of patterns and
 * LoadQuintrel reads one back. The fixture gives each test an empty folder, a UTC clock and a
 * record of the message boxes shown. Writer tests go through write() and compare lines(), which
 * hides the changing date; reader tests plant a text with put() and compare what read() returns.
 * Round trips join the two, so a change to the layout has to be made in writer, reader and the
 * expected lines together.
 */
#include "util/VelmoraDLL.h"

#include "tests/support/pipe_at_path.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Owns its text, unlike VMPatternData_T, which holds a bare pointer. The defaulted equality lets
// whole vectors be compared in one expectation.
struct Pattern {
  uint8_t crc, error, id;
  std::string text;
  bool operator==(const Pattern&) const = default;
};

// The casts to int matter: a uint8_t would be streamed as a character, not as a number.
std::ostream& operator<<(std::ostream& os, const Pattern& p) {
  return os << "{crc " << int(p.crc) << ", error " << int(p.error) << ", id " << int(p.id) << ", "
            << p.text << "}";
}

// Byte values 0, 1, 2, ... as packed hex.
std::string counting_bytes(size_t n) {
  // The values start again at 00 after FF, so byte 256 of a long text is 00 once more.
  std::string text;
  for (size_t i = 0; i < n; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(i & 0xFF));
    text += pair;
  }
  return text;
}

class PatternFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("korvex-quintrel-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    file_ = (dir_ / "patterns.txt").string();
    const char* tz = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer from getenv. nullopt records
    // that TZ was not set, so TearDown removes it again.
    old_tz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  void TearDown() override {
    if (old_tz_)
      ::setenv("TZ", old_tz_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
    fs::remove_all(dir_);
  }

  uint8_t write(const std::vector<Pattern>& patterns, const std::string& file) {
    std::vector<std::string> texts;
    for (const auto& p : patterns) texts.push_back(p.text);
    // The records point into texts, so that vector must be complete first: growing it would move
    // the strings and leave the earlier pointers dangling.
    std::vector<VMPatternData_T> records;
    for (size_t i = 0; i < patterns.size(); ++i)
      records.push_back({patterns[i].crc, patterns[i].error, patterns[i].id, texts[i].data()});
    // The count is 16 bits wide, so a table of more than 65535 patterns would wrap here.
    return Quintrel(records.data(), static_cast<uint16_t>(records.size()), file);
  }
  uint8_t write(const std::vector<Pattern>& patterns) { return write(patterns, file_); }

  std::string contents() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void put(const std::string& text) const { std::ofstream(file_, std::ios::binary) << text; }

  // Reads file_ and hands back the patterns, freeing what the library allocated.
  std::vector<Pattern> read(uint8_t expected_result = 1) {
    VMPatternData_T* records = nullptr;
    // A marker value: a failed load must leave both outputs untouched, which is checked below.
    uint16_t count = 0xABCD;
    EXPECT_EQ(LoadQuintrel(&records, count, file_), expected_result);
    std::vector<Pattern> patterns;
    if (expected_result == 0) {
      EXPECT_EQ(count, 0xABCD);
      EXPECT_EQ(records, nullptr);
      return patterns;
    }
    if (count == 0) {
      EXPECT_EQ(records, nullptr);
    }
    for (uint16_t i = 0; i < count; ++i) {
      // The text is copied into a std::string before its buffer is freed. Each FrameText is an
      // allocation of its own, so all of them have to go before the array that holds their
      // pointers.
      patterns.push_back(
          {records[i].CrcAppend, records[i].ErrorType, records[i].PatternId, records[i].FrameText});
      std::free(records[i].FrameText);
    }
    std::free(records);
    return patterns;
  }

  // The file's lines with the date line replaced, each checked for its CR LF.
  std::vector<std::string> lines() const {
    std::vector<std::string> result;
    std::string text = contents();
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find("\r\n", start);
      EXPECT_NE(end, std::string::npos) << "line without CR LF";
      if (end == std::string::npos) break;
      result.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    // The date is the third line. Its replacement matches the entry in kHeader, so whole files can
    // be compared.
    if (result.size() > 2) result[2] = "-- <date>";
    return result;
  }

  fs::path dir_;
  std::string file_;
  std::optional<std::string> old_tz_;
  testsupport::ScriptedBoxes boxes_;
};

// Eight lines, so in a written file the first entry starts at index 8.
const std::vector<std::string> kHeader = {"----  Brantic Technology  ----",
                                          "----  Quintrel Ver 2.2.3  ----",
                                          "-- <date>",
                                          "--",
                                          "--T-LANE #00 Packet Pattern",
                                          "--",
                                          "--",
                                          "--"};

std::vector<std::string> with_header(std::vector<std::string> body) {
  std::vector<std::string> all = kHeader;
  all.insert(all.end(), body.begin(), body.end());
  return all;
}

TEST_F(PatternFile, WritesTheEntryLayout) {
  // Ten bytes give one full line and one padded line. With the CRC flag set, brackets enclose the
  // last four bytes, here 66 77 88 99, even across the line break.
  ASSERT_EQ(write({{1, 0, 7, "00112233445566778899"}}), 1);
  EXPECT_EQ(lines(),
            with_header({"## 07 [pkts No: 000000] - 10 bytes", "$$ [Error Type] 0",
                         "$$ [CRC Append] 1", "00 11 22 33-44 55[66 77 - (hex:0-7,dec:1-8)",
                         "88 99]                  - (hex:8-f,dec:9-16)", "@@", "--", "--", "%%"}));
}

TEST_F(PatternFile, EmptyTableIsTheHeaderAndTheEndLine) {
  ASSERT_EQ(write({}), 1);
  EXPECT_EQ(lines(), with_header({"%%"}));
}

TEST_F(PatternFile, DateLineIsTheLocalTimeOfWritingWithoutItsOwnNewline) {
  const std::time_t before = std::time(nullptr);
  ASSERT_EQ(write({}), 1);
  const std::time_t after = std::time(nullptr);
  const std::string text = contents();
  // The earlier header lines start with four dashes, so the first match is the date line. The 5
  // skips CR, LF, two dashes and a space.
  const size_t start = text.find("\r\n-- ") + 5;
  const size_t end = text.find("\r\n", start);
  const std::string date = text.substr(start, end - start);
  ASSERT_EQ(date.size(), 24u) << date;  // "Thu Jan 12 10:20:30 2006"
  std::tm parsed{};
  ASSERT_NE(strptime(date.c_str(), "%a %b %d %H:%M:%S %Y", &parsed), nullptr) << date;
  // timegm takes the fields as UTC, which agrees with the written local time because SetUp set TZ
  // to UTC.
  const std::time_t written = timegm(&parsed);
  EXPECT_GE(written, before);
  EXPECT_LE(written, after);
}

TEST_F(PatternFile, MarksCrcBytesCommasAndDashes) {
  struct Case {
    Pattern pattern;
    std::vector<std::string> data_lines;  // the first and the last
  };
  // A dash follows the fourth byte of a line and a comma the sixth, unless a bracket takes the
  // place. The range at the end counts hex from 0 and decimal from 1 and names the full line: 21
  // bytes still end with 17-24. Two bytes with the CRC flag get just the closing bracket, as the
  // opening one would fall before the first byte.
  const std::vector<Case> cases = {
      {{1, 0, 0, counting_bytes(64)},
       {"00 01 02 03-04 05,06 07 - (hex:0-7,dec:1-8)",
        "38 39 3A 3B[3C 3D 3E 3F]- (hex:38-3f,dec:57-64)"}},
      {{0, 0, 0, counting_bytes(16)},
       {"00 01 02 03-04 05,06 07 - (hex:0-7,dec:1-8)",
        "08 09 0A 0B,0C 0D 0E 0F - (hex:8-f,dec:9-16)"}},
      {{0, 0, 0, counting_bytes(21)},
       {"00 01 02 03-04 05,06 07 - (hex:0-7,dec:1-8)",
        "10 11 12 13-14          - (hex:10-17,dec:17-24)"}},
      {{0, 0, 0, "ab"}, {"ab                      - (hex:0-7,dec:1-8)"}},
      {{1, 0, 0, "0102"}, {"01 02]                  - (hex:0-7,dec:1-8)"}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(write({c.pattern}), 1);
    const auto all = lines();
    const size_t bytes = c.pattern.text.size() / 2;
    // Rounds up to whole lines of eight: 21 bytes give 28 / 8 = 3.
    const size_t data_lines = (bytes + 7) / 8;
    // Three lines stand before the data (the entry line and two settings) and four after it (the
    // end mark, two separators and the end line).
    ASSERT_EQ(all.size(), kHeader.size() + 3 + data_lines + 4) << c.pattern;
    EXPECT_EQ(all[kHeader.size() + 3], c.data_lines.front()) << c.pattern;
    EXPECT_EQ(all[kHeader.size() + 2 + data_lines], c.data_lines.back()) << c.pattern;
  }
}

TEST_F(PatternFile, EntryLineCountsPatternsAndBytes) {
  std::vector<Pattern> patterns(12, Pattern{0, 3, 99, "AABB"});
  patterns[0].text = "";
  ASSERT_EQ(write(patterns), 1);
  const auto all = lines();
  EXPECT_EQ(all[8], "## 99 [pkts No: 000000] - 0 bytes");
  EXPECT_EQ(all[9], "$$ [Error Type] 3");
  EXPECT_EQ(all[11], "@@");  // no data lines without bytes
  // Entry numbers count from 0, so the twelfth is 000011. Eight lines from the end is its entry
  // line: two settings, one data line, the end mark, two separators and the end line follow.
  EXPECT_EQ(all[all.size() - 8], "## 99 [pkts No: 000011] - 2 bytes");
}

TEST_F(PatternFile, RoundTripKeepsEveryPattern) {
  // The case of the hex digits has to survive too: ab must not come back as AB.
  const std::vector<Pattern> patterns = {
      {1, 0, 7, "00112233445566778899"},
      {0, 9, 0, ""},
      {0, 1, 42, "ab"},
      {1, 5, 99, counting_bytes(64)},
      {0, 2, 3, "deadBEEF0102030405"},
      {1, 0, 8, counting_bytes(1514)},
  };
  ASSERT_EQ(write(patterns), 1);
  EXPECT_EQ(read(), patterns);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(PatternFile, RoundTripOfMoreThanFiveHundredTwelvePatterns) {
  std::vector<Pattern> patterns;
  // The lengths run from 0 to 69 bytes, mixing empty entries with entries of up to nine lines.
  for (int i = 0; i < 700; ++i)
    patterns.push_back({static_cast<uint8_t>(i % 2), static_cast<uint8_t>(i % 10),
                        static_cast<uint8_t>(i % 100),
                        counting_bytes(static_cast<size_t>(i % 70))});
  ASSERT_EQ(write(patterns), 1);
  EXPECT_EQ(read(), patterns);
}

TEST_F(PatternFile, ErrorTypeKeepsOneDigitOnReading) {
  ASSERT_EQ(write({{0, 12, 1, "00"}}), 1);
  EXPECT_NE(contents().find("$$ [Error Type] 12\r\n"), std::string::npos);
  // The writer puts out the whole number but the reader takes one digit, so 12 comes back as 1.
  EXPECT_EQ(read(), (std::vector<Pattern>{{0, 1, 1, "00"}}));
}

TEST_F(PatternFile, WriterRefusesWhatTheFileCannotHold) {
  // An id has to fit two digits, and the text must be whole pairs of hex digits. In the last row a
  // good pattern precedes the bad one, so the whole table must be checked before anything is
  // written.
  const std::vector<std::vector<Pattern>> refused = {
      {{0, 0, 100, "00"}},
      {{0, 0, 1, "001"}},
      {{0, 0, 1, "0G"}},
      {{0, 0, 1, "00"}, {0, 0, 2, "@@"}},
  };
  for (const auto& patterns : refused) {
    // Planted beforehand to show that a refusal neither empties nor replaces a file already there.
    put("kept");
    EXPECT_EQ(write(patterns), 0) << patterns.back();
    EXPECT_EQ(contents(), "kept");
  }
  EXPECT_EQ(write({}, (dir_ / "missing" / "p.txt").string()), 0);
}

TEST_F(PatternFile, ReaderTakesLfLineEndsAndSkipsUntilTheBanner) {
  // Entry 01 is passed over because it stands before the banner, and the unknown setting is
  // ignored. The first data line gives its eight pairs without the note; the next gives 12, and
  // the 13 after the end mark is dropped. That leaves nine bytes.
  put("## 01 before the banner\n00 11 @@\n----  Quintrel x\nnoise\n## 02\n$$ [CRC Append] 1\n"
      "$$ [Other] 7\n0A 0B 0C 0D 0E 0F 10 11 - note\n12 @@ 13\n--\n%%\n");
  EXPECT_EQ(read(), (std::vector<Pattern>{{1, 0, 2, "0A0B0C0D0E0F101112"}}));
}

TEST_F(PatternFile, DeviceFamilyFileReadsSettingLinesAsData) {
  put("----  Ravik family\r\n## 05\r\n$$ [CRC Append] 1\r\n00 11 22\r\n@@\r\n");
  const auto patterns = read();
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_EQ(patterns[0].crc, 0);
  EXPECT_EQ(patterns[0].error, 0);
  EXPECT_EQ(patterns[0].id, 5);
  // Under this banner the setting line is cut like data, two characters taken and one skipped:
  // "$$", "[C", "C ", "pp", "nd", " 1". The bytes 001122 follow, and crc stays 0.
  EXPECT_EQ(patterns[0].text, "$$[CC ppnd 1001122");
}

TEST_F(PatternFile, FileWithoutBannerHasNoPatterns) {
  put("## 01\n00 @@\n");
  // A missing banner is no error: the load still reports 1, with a count of 0 and a null table.
  EXPECT_EQ(read(), std::vector<Pattern>{});
  put("");
  EXPECT_EQ(read(), std::vector<Pattern>{});
}

TEST_F(PatternFile, EntryWithoutEndIsDropped) {
  put("----  Quintrel\n## 01\n00 @@\n## 02\n11 22\n");
  EXPECT_EQ(read(), (std::vector<Pattern>{{0, 0, 1, "00"}}));
}

TEST_F(PatternFile, BadNumberStopsReadingAndKeepsCompletedEntries) {
  struct Case {
    std::string bad_line;
    std::string message;
  };
  // The id must have two digits, so a lone 7 is refused as well as x7. Bad setting values end the
  // reading in the same way.
  const std::vector<Case> cases = {
      {"## x7", "'x7' is not a valid integer value"},
      {"## 7", "'7' is not a valid integer value"},
      {"##", "'' is not a valid integer value"},
      {"## 02\n$$ [Error Type] A", "'A' is not a valid integer value"},
      {"## 02\n$$ [CRC Append]", "'' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    boxes_.clear();
    // Entry 01 is complete before the bad line and is kept. Entry 03 is well formed but comes
    // after it, so it must not appear.
    put("----  Quintrel\n## 01\n00 @@\n" + c.bad_line + "\n11 @@\n## 03\n22 @@\n");
    EXPECT_EQ(read(), (std::vector<Pattern>{{0, 0, 1, "00"}})) << c.bad_line;
    ASSERT_EQ(boxes_.shown().size(), 1u) << c.bad_line;
    EXPECT_EQ(boxes_.shown()[0].text, c.message);
    EXPECT_EQ(boxes_.shown()[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(boxes_.shown()[0].icon, platform::Icon::Warning);
  }
}

TEST_F(PatternFile, MissingFileIsReportedAndLeavesTheOutputs) {
  file_ = (dir_ / "absent.txt").string();
  read(0);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "Open " + file_ + " error!");
  EXPECT_EQ(boxes_.shown()[0].buttons, platform::Buttons::Ok);
  boxes_.clear();
  // Both paths exist but are not regular files. /dev/zero has no end, so a reader that tried to
  // take it whole would not return.
  for (const std::string& not_a_file : {dir_.string(), std::string("/dev/zero")}) {
    boxes_.clear();
    file_ = not_a_file;
    read(0);
    EXPECT_EQ(boxes_.shown().size(), 1u) << not_a_file;
  }
}

TEST_F(PatternFile, LongLinesAndLongEntriesAreTakenWhole) {
  // A line far longer than any data line holds eight pairs; the rest of it never reads as lines
  // of its own, and an entry may grow past any fixed size.
  std::string file = "----  Quintrel\n## 01\n";
  std::string line;
  // The end marks lie beyond the eighth pair and must be ignored. Were the line read in pieces, a
  // piece could start with one and close the entry early.
  for (int i = 0; i < 1000; ++i) line += "@@ ";
  file += "AA BB CC DD EE FF 11 22 " + line + "\n";
  std::string expected = "AABBCCDDEEFF1122";
  for (int i = 0; i < 2000; ++i) {
    file += "01 23 45 67 89 AB CD EF\n";
    expected += "0123456789ABCDEF";
  }
  file += "@@\n";
  put(file);
  EXPECT_EQ(read(), (std::vector<Pattern>{{0, 0, 1, expected}}));
}

TEST_F(PatternFile, ShortDataLinesGiveTheirWholePairs) {
  // A single digit at the end of a line is dropped, not joined to the next line: "0A 1" gives 0A.
  // The blank line adds nothing and does not end the entry.
  put("----  Quintrel\n## 01\n0A 1\n2B\n\n3C 4D 5\n@@\n");
  EXPECT_EQ(read(), (std::vector<Pattern>{{0, 0, 1, "0A2B3C4D"}}));
}

}  // namespace

TEST(PatternFilePaths, APipeAtThePathIsRefusedAtOnce) {
  const std::string dir = ::testing::TempDir();
  const std::string pipe = dir + "/korvex-pattern-pipe-" + std::to_string(::getpid());
  char text[] = "AABB";
  VMPatternData_T one{0, 0, 1, text};
  // Starts at 1 so that the 0 expected below can only come from the call itself.
  uint8_t written = 1;
  // Opening a named pipe normally blocks until the other end is opened, so the call has to turn
  // the pipe down without such a wait.
  EXPECT_TRUE(testsupport::ReturnsPromptlyAtPipe(pipe, [&] { written = Quintrel(&one, 1, pipe); }));
  EXPECT_EQ(written, 0);
  testsupport::ScriptedBoxes boxes;
  VMPatternData_T* read = nullptr;
  uint16_t count = 7;
  uint8_t loaded = 1;
  EXPECT_TRUE(
      testsupport::ReturnsPromptlyAtPipe(pipe, [&] { loaded = LoadQuintrel(&read, count, pipe); }));
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(read, nullptr);
}
