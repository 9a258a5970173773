// The S-record codec: the writer's lines byte for byte, the reader's rules, and files.
#include "pkteditor/srecord.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using pkteditor::ReadSrecordText;
using pkteditor::SrecordText;

// Splits at CR LF and drops the line ends. Text without a closing CR LF fails the test and leaves
// the loop, which could not advance otherwise.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

struct WriterCase {
  const char* name;
  std::size_t length;
  std::size_t data;  // bytes given; the rest is written as FF
  std::size_t line;  // the line compared (0 is the header record)
  const char* expected;
};

class WriterLines : public ::testing::TestWithParam<WriterCase> {};

// Compares one line of the written text, after checking the first and last lines, which are the
// same for every frame.
TEST_P(WriterLines, LineAsWritten) {
  const WriterCase& c = GetParam();
  const std::vector<uint8_t> zeros(c.data, 0x00);
  const std::vector<std::string> lines = Lines(SrecordText(zeros, c.length));
  // A header, length / 32 full records, one more for the rest and the end record. For 60 bytes
  // that is 1 + 3 = 4 lines; for 64 it is 5, as the record for the rest is written even when
  // empty.
  ASSERT_EQ(lines.size(), c.length / 32 + 3);
  // The count 05 covers four address bytes and the checksum; the checksum is FF - 05 = FA.
  EXPECT_EQ(lines.front(), "S00500000000FA");
  EXPECT_EQ(lines.back(), "S70500000000FA");
  ASSERT_LT(c.line, lines.size());
  EXPECT_EQ(lines[c.line], c.expected);
}

const std::string k32Zeros(64, '0');

INSTANTIATE_TEST_SUITE_P(
    Frames, WriterLines,
    ::testing::Values(
        WriterCase{
            "sixty_full_record", 60, 60, 1,
            "S325000000000000000000000000000000000000000000000000000000000000000000000000DA"},
        WriterCase{"sixty_last_record", 60, 60, 2,
                   "S3210000002000000000000000000000000000000000000000000000000000000000BE"},
        WriterCase{"sixty_four_empty_last", 64, 64, 3, "S30500000040BA"},
        WriterCase{"thirty_two_empty_last", 32, 32, 2, "S30500000020DA"},
        WriterCase{
            "three_hundred_address_byte_counts", 300, 300, 9,
            "S325000001000000000000000000000000000000000000000000000000000000000000000000D9"},
        WriterCase{
            "two_thousand_last_full", 2000, 2000, 62,
            "S325000007A0000000000000000000000000000000000000000000000000000000000000000033"},
        WriterCase{"two_thousand_last", 2000, 2000, 63,
                   "S315000007C00000000000000000000000000000000023"},
        WriterCase{"shorter_view_writes_ff", 40, 38, 2, "S30D00000020000000000000FFFFD4"},
        WriterCase{"empty_frame", 0, 0, 1, "S30500000000FA"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The bytes run from 1 to 33, so the second data record holds just 0x21 at address 0x20. Address
// and data differ from zero here, so leaving either out of the sum would change the checksum.
TEST(SrecordWriter, RecordChecksumCountsCountAddressAndData) {
  std::vector<uint8_t> frame(33);
  std::iota(frame.begin(), frame.end(), uint8_t{1});
  const std::vector<std::string> lines = Lines(SrecordText(frame, frame.size()));
  // 0x06 + 0x20 + 0x21 = 0x47 -> B8
  EXPECT_EQ(lines[2], "S30600000020"
                      "21"
                      "B8");
}

// The lengths lie on and beside the 32-byte record boundary and go up to a full slot. The fixed
// seed gives the same bytes on every run.
TEST(SrecordReader, WritersFilesReadBackWhole) {
  std::mt19937 random(35);
  for (const std::size_t length : {0u, 1u, 31u, 32u, 60u, 61u, 64u, 300u, 2028u, 2032u}) {
    std::vector<uint8_t> frame(length);
    for (auto& byte : frame) byte = static_cast<uint8_t>(random());
    const pkteditor::SrecordData read = ReadSrecordText(SrecordText(frame, length));
    EXPECT_EQ(read.bytes, frame) << length;
    EXPECT_FALSE(read.more);
  }
}

// A record with a right count and checksum: type digit, address of `address_bytes` bytes, data.
std::string Record(char type, uint32_t address, const std::vector<uint8_t>& data,
                   int address_bytes = 4) {
  // The count byte covers the address, the data and the checksum byte: three data bytes behind a
  // four-byte address give 4 + 3 + 1 = 8.
  std::vector<uint8_t> pairs = {static_cast<uint8_t>(address_bytes + data.size() + 1)};
  // The address goes out high byte first; with fewer than four address bytes its upper part is
  // left out.
  for (int k = address_bytes - 1; k >= 0; --k)
    pairs.push_back(static_cast<uint8_t>(address >> (8 * k)));
  pairs.insert(pairs.end(), data.begin(), data.end());
  unsigned sum = 0;
  for (const uint8_t pair : pairs) sum += pair;
  // Ones' complement of the sum's low byte. For address 0 and data 1, 2, 3 the sum is 08 + 01 + 02
  // + 03 = 0E, so the checksum is F1.
  pairs.push_back(static_cast<uint8_t>(0xFF - (sum & 0xFF)));
  std::string line = {'S', type};
  char digits[3];
  for (const uint8_t pair : pairs) {
    std::snprintf(digits, sizeof digits, "%02X", pair);
    line += digits;
  }
  return line;
}

using Kind = pkteditor::SrecordFault::Kind;

// The bytes are compared only when no fault is expected, whereas data_records is compared for bad
// files too: it tells whether a sound S3 record came before the bad line.
struct ReaderCase {
  const char* name;
  std::string text;
  std::vector<uint8_t> bytes;      // what a sound file gives
  bool data_records = true;        // whether it holds an S3 record
  std::optional<Kind> fault = {};  // the first bad line's fault
  std::size_t line = 0;            // and its number
};

class ReaderRules : public ::testing::TestWithParam<ReaderCase> {};

// For a bad file the kind and line number are the whole check; the bytes read until then are left
// open.
TEST_P(ReaderRules, SoundFilesGiveTheirDataAndTheFirstBadLineIsNamed) {
  const ReaderCase& c = GetParam();
  const pkteditor::SrecordData read = ReadSrecordText(c.text);
  EXPECT_EQ(read.data_records, c.data_records);
  ASSERT_EQ(read.fault.has_value(), c.fault.has_value());
  if (c.fault) {
    EXPECT_EQ(read.fault->kind, *c.fault);
    EXPECT_EQ(read.fault->line, c.line);
    return;
  }
  EXPECT_EQ(read.bytes, c.bytes);
}

// Bytes for addresses 0 to 2; the next record starts at 3, so the two join without a gap.
const std::string kOne = Record('3', 0, {1, 2, 3});
const std::string kTwo = Record('3', 3, {4});

INSTANTIATE_TEST_SUITE_P(
    Texts, ReaderRules,
    ::testing::Values(
        ReaderCase{"lf", "S00500000000FA\n" + kOne + "\nS70500000000FA\n", {1, 2, 3}},
        ReaderCase{"crlf", kOne + "\r\n" + kTwo + "\r\n", {1, 2, 3, 4}},
        ReaderCase{"last_line_without_end", kOne + "\n" + kTwo, {1, 2, 3, 4}},
        ReaderCase{"other_records_skipped",
                   Record('1', 0, {0xAB, 0xCD}, 2) + "\n" + Record('2', 0, {0x11}, 3) + "\n" +
                       kOne + "\n" + Record('9', 0, {}, 2) + "\n",
                   {1, 2, 3}},
        ReaderCase{"lower_case_digits", "S30600000000ab4e\n", {0xAB}},
        ReaderCase{"empty_lines_skipped", kOne + "\n\n\r\n" + kTwo + "\n", {1, 2, 3, 4}},
        ReaderCase{"empty_record_only", Record('3', 0, {}), {}},
        // Foreign files.
        ReaderCase{"empty_file", "", {}, false},
        ReaderCase{
            "only_s1", Record('1', 0, {1, 2}, 2) + "\n" + Record('1', 2, {3}, 2) + "\n", {}, false},
        ReaderCase{"only_s2", Record('2', 0, {1, 2}, 3) + "\n", {}, false},
        ReaderCase{"plain_text", "frame of the day\n" + kOne, {}, false, Kind::NotARecord, 1},
        ReaderCase{"binary",
                   std::string("\x7F"
                               "ELF\x02\x01\x00\xFF",
                               8),
                   {},
                   false,
                   Kind::NotARecord,
                   1},
        ReaderCase{"lower_case_type", "s" + kOne.substr(1), {}, false, Kind::NotARecord, 1},
        ReaderCase{"bad_checksum",
                   kOne + "\n" + kTwo.substr(0, kTwo.size() - 2) + "00\n",
                   {},
                   true,
                   Kind::Checksum,
                   2},
        ReaderCase{"odd_digit_count", kOne + "F\n", {}, false, Kind::Digits, 1},
        ReaderCase{"no_hex_digit", "S30600000000G711\n", {}, false, Kind::Digits, 1},
        ReaderCase{"count_disagrees",
                   "S3070000000001" + kOne.substr(14) + "\n",
                   {},
                   false,
                   Kind::Count,
                   1},
        ReaderCase{
            "too_short_for_its_address", Record('3', 0, {}, 3) + "\n", {}, false, Kind::Count, 1},
        ReaderCase{"address_out_of_order", kTwo + "\n" + kOne + "\n", {}, false, Kind::Address, 1},
        ReaderCase{
            "address_gap", kOne + "\n" + Record('3', 9, {4}) + "\n", {}, true, Kind::Address, 2}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The surplus is dropped and reported through more, not as a fault. A frame of exactly the limit
// must not set it, which pins the comparison at the boundary.
TEST(SrecordReader, KeepsTheLimitAndSaysSo) {
  const std::vector<uint8_t> frame(2040, 0x5A);
  const pkteditor::SrecordData read = ReadSrecordText(SrecordText(frame, frame.size()));
  EXPECT_EQ(read.bytes.size(), pkteditor::kEditorFrameBytes);
  EXPECT_TRUE(read.more);
  const std::vector<uint8_t> exact(pkteditor::kEditorFrameBytes, 0x5A);
  EXPECT_FALSE(ReadSrecordText(SrecordText(exact, exact.size())).more);
}

// The count FF promises 255 bytes, 510 digits, but over a million follow. The fault must carry
// only a short piece of the line, so memory does not grow with the input.
TEST(SrecordReader, AVeryLongLineStaysBounded) {
  const std::string line = "S3FF00000000" + std::string(1 << 20, 'A');
  const pkteditor::SrecordData read = ReadSrecordText(line, 16);
  // Cut at the longest line a frame needs, it can no longer hold its count.
  ASSERT_TRUE(read.fault.has_value());
  EXPECT_EQ(read.fault->kind, Kind::Count);
  EXPECT_LT(read.fault->text.size(), std::size_t{100});
  EXPECT_TRUE(read.bytes.empty());
}

// Gives each test an empty folder named after the process. SetUp clears it first, because a
// stopped run may have left one under the same process id.
class SrecordFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("srecord_files_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Opened in binary mode so the CR LF line ends are compared as they stand in the file.
  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path folder_;
};

// 61 bytes make a full record and one of 29. The folder must hold a single entry at the end, so a
// helper file used while saving would be noticed.
TEST_F(SrecordFiles, SavedFileIsTheTextAndReadsBack) {
  std::vector<uint8_t> frame(61);
  std::iota(frame.begin(), frame.end(), uint8_t{7});
  const fs::path file = folder_ / "frame.s";
  ASSERT_TRUE(pkteditor::SaveSrecordFile(file, frame, frame.size()));
  EXPECT_EQ(Contents(file), SrecordText(frame, frame.size()));
  const auto read = pkteditor::LoadSrecordFile(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->bytes, frame);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// The program's one rule for a link where it replaces a file: neither followed nor replaced.
TEST_F(SrecordFiles, ALinkInThePlaceIsRefusedNotFollowed) {
  const fs::path target = folder_ / "target.txt";
  std::ofstream(target) << "keep";
  const fs::path file = folder_ / "frame.s";
  fs::create_symlink(target, file);
  const std::vector<uint8_t> frame(60, 1);
  EXPECT_FALSE(pkteditor::SaveSrecordFile(file, frame, frame.size()));
  EXPECT_EQ(Contents(target), "keep");
  // is_symlink looks at the entry itself, so this fails if the save put a regular file in the
  // link's place, which the target's contents alone would not show.
  EXPECT_TRUE(fs::is_symlink(file));
}

// Saving must not create the missing parent folder, and loading gives no value both for an absent
// file and for a path that is a folder.
TEST_F(SrecordFiles, FailuresLeaveEverythingAsItWas) {
  const std::vector<uint8_t> frame(60, 1);
  EXPECT_FALSE(pkteditor::SaveSrecordFile(folder_ / "missing" / "frame.s", frame, frame.size()));
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
  EXPECT_FALSE(pkteditor::LoadSrecordFile(folder_ / "none.s"));
  EXPECT_FALSE(pkteditor::LoadSrecordFile(folder_));
}

}  // namespace
