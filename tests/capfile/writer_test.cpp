// Writing capture files directly, and reading back what was written.
#include "capfile/encio.h"
#include "tests/capfile/enc_testkit.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using enctest::EncRecords;
using enctest::Loaded;
using enctest::TimedFrame;

namespace {

// Exports frame records with ExportToSnifferENC into a temporary folder and checks the result in
// two ways: byte for byte, or by loading the file again and comparing frames, lengths and times.
// Frame times are local wall-clock values, so the fixture pins a time zone for the run of a test.
// Message boxes raised by the export land in the scripted boxes, where a test can see whether a
// name was refused. The reading tests reopen the default name that export_direct writes, so the
// export has to come first.
class WriterTest : public ::testing::Test {
 protected:
  enctest::ScopedTimeZone zone_{"Europe/Berlin"};
  testsupport::TempFolder dir_;
  testsupport::ScriptedBoxes boxes_;

  // Returns the whole file as bytes. The name is relative to the temporary folder and may contain
  // a subfolder.
  std::vector<uint8_t> export_direct(const EncRecords& records, const std::string& name = "o.enc") {
    ExportToSnifferENC(records.data(), records.size(), true, dir_.file(name), "");
    return enctest::file_bytes(dir_.file(name));
  }
};

int64_t at(int day, int hour, int minute, int second, int us) {
  return enctest::local_ns(2006, 1, day, hour, minute, second, us);
}

TEST_F(WriterTest, HeaderFrameRecordAndEnd) {
  // Three frame bytes give a record data length of 3 + 14 = 17, or 0x11. The time field counts
  // steps of 2 us: 3,600,500,000 us / 2 = 1,800,250,000, which is 0x6B4DA290, stored low byte
  // first.
  EncRecords records({{{0x0A, 0x1B, 0x2C}, at(12, 1, 0, 0, 500000)}});
  const auto file = export_direct(records);
  const std::vector<uint8_t>
      expected =
          {
              'T',  'R',  'S',  'N',  'I',  'F',  'F',  ' ',  'd',  'a',  't',  'a',
              ' ',  ' ',  ' ',  ' ',  0x1A, 0x01, 0x00, 0x12, 0x00, 0x00, 0x00,  // version record header
              0x01, 0x00, 0x10, 0x00, 0x00, 0xC0, 0x2C, 0x34,  // 1, 16, DOS time, 2006-01-12
              0x04, 0x01, 0x01, 0x04, 0,    0,    0,    0,    0,    0,  // types, unit 4
              0x07, 0x00, 0x08, 0x00, 0x00, 0x00,                       // type-7 record
              0x00, 0xE1, 0xF5, 0x05, 0xC4, 0x93, 0x7C, 0x00, 0x04, 0x00, 0x11, 0x00,
              0x00, 0x00,                          // frame record, 3 + 14
              0x90, 0xA2, 0x4D, 0x6B, 0x00, 0x00,  // 01:00:00.5
              0x03, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x1B, 0x2C, 0x03,
              0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(file, expected);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(WriterTest, HexTextForms) {
  struct Case {
    std::optional<std::string> text;
    std::vector<uint8_t> bytes;  // empty: no frame written
  };
  // Case and separators don't matter, and a trailing half byte is dropped: "0A 1B 2" gives two
  // bytes. A text without one whole byte, such as "A" or blanks, writes no record at all, so the
  // eight records leave four frames in the file.
  const Case cases[] = {{"0A 1B 2C", {0x0A, 0x1B, 0x2C}},
                        {"0a1b2c ", {0x0A, 0x1B, 0x2C}},
                        {"0A 1B 2", {0x0A, 0x1B}},
                        {"ff", {0xFF}},
                        {std::nullopt, {}},
                        {"", {}},
                        {"   ", {}},
                        {"A", {}}};
  std::vector<TimedFrame> frames;
  // The placeholder byte 0x55 occurs in no expected frame, so a record written from its first text
  // instead of the replaced one would show.
  for (size_t i = 0; i < std::size(cases); ++i) frames.push_back({{0x55}, at(12, 2, 0, 0, 0)});
  EncRecords records(frames);
  std::vector<std::vector<uint8_t>> expected;
  for (size_t i = 0; i < std::size(cases); ++i) {
    records.set_text(i, cases[i].text);
    if (!cases[i].bytes.empty()) expected.push_back(cases[i].bytes);
  }
  export_direct(records);
  Loaded l(dir_.file("o.enc"));
  ASSERT_EQ(l.result, 1);
  ASSERT_EQ(l.count, static_cast<int32_t>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(l.bytes(i), expected[i]) << i;
}

TEST_F(WriterTest, RoundTripKeepsBytesAndTimes) {
  // Across midnight and a daylight-saving change; times land on the 2 us grid.
  auto frames =
      enctest::mixed_frames(3000, enctest::local_ns(2006, 3, 25, 23, 59, 0, 1), 120000000, 7);
  EncRecords records(frames);
  export_direct(records);
  Loaded l(dir_.file("o.enc"));
  ASSERT_EQ(l.result, 1);
  ASSERT_EQ(l.count, 3000);
  // Guards the test itself: the generated times must really run past the clock change of 26 March
  // 2006, or the comparison below would prove less.
  ASSERT_GT(frames.back().time_ns, enctest::local_ns(2006, 3, 27, 0, 0, 0, 0));
  for (size_t i = 0; i < frames.size(); ++i) {
    ASSERT_EQ(l.bytes(i), frames[i].bytes) << i;
    ASSERT_EQ(l[i].length, static_cast<int16_t>(frames[i].bytes.size()));
    const int64_t us = frames[i].time_ns / 1000;
    // An odd microsecond rounds down to the even one before it, so 7 us reads back as 6 us.
    ASSERT_EQ(l.time_ns(i) / 1000, us - us % 2) << i;
  }
}

TEST_F(WriterTest, FramesBeforeTheFirstKeepTheirDay) {
  // The second frame is 23 hours older than the first. It must keep its place in the file and
  // still read back on the 12th, not on the first frame's day.
  EncRecords records({{{1}, at(13, 8, 0, 0, 0)}, {{2}, at(12, 9, 0, 0, 0)}});
  export_direct(records);
  Loaded l(dir_.file("o.enc"));
  ASSERT_EQ(l.count, 2);
  EXPECT_EQ(l.time_ns(0), at(13, 8, 0, 0, 0));
  EXPECT_EQ(l.time_ns(1), at(12, 9, 0, 0, 0));
}

// The 2,000 frames past the limit are dropped and the file still loads with result 1.
TEST_F(WriterTest, WritesAtMostTenThousandFrames) {
  EncRecords records(enctest::mixed_frames(12000, at(12, 0, 0, 0, 0), 10, 3));
  export_direct(records);
  Loaded l(dir_.file("o.enc"));
  EXPECT_EQ(l.result, 1);
  EXPECT_EQ(l.count, 10000);
}

TEST_F(WriterTest, OverlongFrameKeepsWhatARecordCarries) {
  std::vector<uint8_t> bytes(70000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  EncRecords records({{bytes, at(12, 1, 0, 0, 0)}, {{1, 2}, at(12, 1, 0, 0, 0)}});
  export_direct(records);
  Loaded l(dir_.file("o.enc"));
  ASSERT_EQ(l.result, 1);
  ASSERT_EQ(l.count, 2);
  // The record's data length stops at 0xFFFF and 14 bytes of it precede the frame, which leaves
  // 65,521. As a signed 16-bit value that would be negative, hence the cast.
  EXPECT_EQ(static_cast<uint16_t>(l[0].length), 0xFFFF - 14);
  EXPECT_EQ(l.bytes(0), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 0xFFFF - 14));
  // Reading the short frame right shows that the cut record's length leads exactly to the next
  // record.
  EXPECT_EQ(l.bytes(1), (std::vector<uint8_t>{1, 2}));
}

TEST_F(WriterTest, EmptyExportIsAValidFile) {
  EncRecords records({});
  const auto file = export_direct(records);
  // The signature takes 17 bytes, the version record 6 + 18, the type-7 record 6 + 8 and the end
  // record 6, together 61.
  ASSERT_EQ(file.size(), 61u);
  Loaded l(dir_.file("o.enc"));
  EXPECT_EQ(l.result, 0);  // no frame record to reach
}

TEST_F(WriterTest, NameRule) {
  EncRecords records({{{1, 2, 3}, at(12, 1, 0, 0, 0)}});
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {{"a.enc", true},         {"sub/a.enc", true},  {"a.ENC", false},
               {"a.enc.bak", false},    {"a.enc.enc", false}, {"a", false},
               {"missing/a.enc", false}};
  // Just "sub" is created, so "missing/a.enc" has a good name but no folder to go into.
  fs::create_directory(dir_.path() / "sub");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    const std::string path = dir_.file(c.name);
    ExportToSnifferENC(records.data(), records.size(), true, path, "");
    EXPECT_EQ(fs::exists(path), c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(boxes_.shown().empty());
    } else {
      ASSERT_EQ(boxes_.shown().size(), 1u);
      EXPECT_EQ(boxes_.shown()[0].text, "File name or path error!");
      EXPECT_EQ(boxes_.shown()[0].title, "Warning");
      EXPECT_EQ(boxes_.shown()[0].icon, platform::Icon::Warning);
    }
  }
}

TEST_F(WriterTest, CallerRecordsUnchanged) {
  EncRecords records({{{1, 2, 3}, at(12, 1, 0, 0, 0)}});
  // The address is kept as well as the text, since an export that swapped in a new buffer with
  // equal text would pass a text comparison alone.
  const char* text = records[0].text;
  export_direct(records);
  EXPECT_EQ(records[0].text, text);
  EXPECT_STREQ(records[0].text, "01 02 03 ");
  EXPECT_EQ(records[0].hour, 1);
}

}  // namespace
