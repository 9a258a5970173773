// The capture window's headless parts: page row texts, file-name rules, the hex highlight of a
// tree line and the page file readers on damaged input.

#include "capfile/encio.h"
#include "capture/capture_file_names.h"
#include "capture/capture_page_files.h"
#include "tests/capture/one_frame_capture.h"
#include "capture/capture_page_texts.h"
#include "capture/hex_selection.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace fs = std::filesystem;
using namespace capture;

namespace {

// Checks the capture window's helpers without a window: status and code names, file-name rules,
// the highlighted byte range, and the readers for page files. Most tests walk a table of inputs
// and expected results, with the odd inputs beside the normal ones. The reader tests write small
// files into a temporary folder and tell a missing file, which gives no value, from a damaged one,
// which gives a value with a state and no rows.
TEST(CapturePageTexts, StatusWords) {
  const struct {
    uint16_t word;
    const char* text;
  } cases[] = {
      {0, ""},
      {0x0011, "Filter 2, CRC Error, "},
      {0x8000, ""},
      {0x0080, "IP Checksum Error, "},
      {0x7000, "Unicast, Multicast, Broadcast, "},
  };
  for (const auto& c : cases) EXPECT_EQ(CaptureStatusText(c.word), c.text) << c.word;
  EXPECT_EQ(
      CaptureStatusText(0x7FFF).size(),
      std::string(
          "Filter 2, Filter 1, Serial Error, DI Error, CRC Error, Dribble Error, Alignment Error, "
          "IP Checksum Error, Upper Bound, Lower Bound, VLAN, Pause, Unicast, Multicast, Broadcast, ")
          .size());
}

// Codes outside a table, such as 6 for the frame format or 10 for the upper protocol, give an
// empty name.
TEST(CapturePageTexts, CodeNames) {
  EXPECT_EQ(FrameFormatName(0), "");
  EXPECT_EQ(FrameFormatName(3), "802.2(LLC) 1 byte control (IPX)");
  EXPECT_EQ(FrameFormatName(6), "");
  EXPECT_EQ(NetworkTypeName(5), "Pause");
  EXPECT_EQ(NetworkTypeName(6), "");
  EXPECT_EQ(UpperProtocolName(9), "UDP");
  EXPECT_EQ(UpperProtocolName(10), "");
}

// The line must be a number from start to end, so "17x" gives nothing. Its low 16 bits are used:
// 65553 is 65536 + 17 and reads like 17, which is 0x0011.
TEST(CapturePageTexts, TypeCellOfALine) {
  const struct {
    const char* line;
    const char* cell;
  } cases[] = {
      {"17", "Filter 2, CRC Error, "},    {"0", ""}, {"abc", ""}, {"", ""}, {"17x", ""},
      {"65553", "Filter 2, CRC Error, "},
  };
  for (const auto& c : cases) EXPECT_EQ(TypeCellText(c.line), c.cell) << c.line;
}

// For a file that exists, the name is cut at its first dot and given .xlsx, so a.b.xlsx becomes
// a.xlsx. For a new one a name that already has an extension stays, and a bare name gets .xlsx.
// Dots in folder names don't count.
TEST(CaptureFileNames, WorkbookNameActsOnTheFileNameOnly) {
  const struct {
    const char* chosen;
    bool exists;
    const char* written;
  } cases[] = {
      {"/r/a.b.xlsx", true, "/r/a.xlsx"},
      {"/r/dir.x/a.b", true, "/r/dir.x/a.xlsx"},
      {"/r/dir.x/name", false, "/r/dir.x/name.xlsx"},
      {"/r/r.xlsx.txt", false, "/r/r.xlsx.txt"},
      {"/r/report", false, "/r/report.xlsx"},
      {"/r/report.xlsx", false, "/r/report.xlsx"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExportFileName(c.chosen, c.exists), fs::path(c.written)) << c.chosen;
}

// One trailing .dts is replaced, in either case, so a.dts.dts keeps its first one. A name without
// it gets .enc added.
TEST(CaptureFileNames, EncBesideAChosenDts) {
  const struct {
    const char* dts;
    const char* enc;
  } cases[] = {
      {"/w/P_1.dts", "/w/P_1.enc"},     {"/w/P_1.DTS", "/w/P_1.enc"},
      {"/w/a.dts.dts", "/w/a.dts.enc"}, {"/w/my.dts.d/file", "/w/my.dts.d/file.enc"},
      {"/w/file", "/w/file.enc"},
  };
  for (const auto& c : cases) EXPECT_EQ(EncNameForDts(c.dts), fs::path(c.enc)) << c.dts;
}

// The end is exclusive. A range that starts inside the frame is cut at its size, so 10-100 of 60
// bytes shows 10-60. One that starts at or past the end, or runs backwards, shows nothing.
TEST(HexSelection, RangeClampedToTheFrameOrNothing) {
  const struct {
    decode::ByteRange range;
    uint32_t size;
    HexSelection shown;
  } cases[] = {
      {{0, 12}, 60, {0, 12}}, {{12, 14}, 60, {12, 14}}, {{10, 100}, 60, {10, 60}},
      {{0, 0}, 60, {0, 0}},   {{70, 80}, 60, {0, 0}},   {{20, 10}, 60, {0, 0}},
      {{60, 61}, 60, {0, 0}}, {{0, 6}, 0, {0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SelectionOfRange(c.range, c.size), c.shown) << c.range.start << "-" << c.range.end;
}

TEST(CapturePageFiles, RowOfAFrameText) {
  const std::string text =
      "FF FF FF FF FF FF 00 11 22 33 44 55 08 06 00 01 08 00 06 04 00 01 AA BB ";
  // A byte takes three characters, so each address is 18 characters long and the remaining 12
  // bytes are data.
  EncPageRow row = PageRowOfFrame(text, 24);
  EXPECT_EQ(row.da, "FF FF FF FF FF FF ");
  EXPECT_EQ(row.sa, "00 11 22 33 44 55 ");
  EXPECT_EQ(row.data, "08 06 00 01 08 00 06 04 00 01 AA BB ");
  EXPECT_EQ(row.etherType, "EtherII");
  EXPECT_EQ(row.protocol, "ARP");
  // The text is cut to the frame's length; a short text gives what it has.
  row = PageRowOfFrame(text, 13);
  EXPECT_EQ(row.data, "08 ");
  row = PageRowOfFrame("FF FF ", 20);
  EXPECT_EQ(row.sa, "");
  EXPECT_EQ(row.etherType, "");
}

TEST(CapturePageFiles, MissingDamagedAndWholeFiles) {
  testsupport::TempFolder dir;
  EXPECT_FALSE(ReadPageLines(dir.path() / "none.dts"));
  EXPECT_FALSE(ReadEncPage(dir.path() / "none.enc"));
  // The blank line has to survive, because lines are matched to frames by position. The last line
  // counts without a line end.
  const auto lines = ReadPageLines(dir.write("a.dts", "1\r\n2.4\r\n\r\n7"));
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"1", "2.4", "", "7"}));
  const auto garbage = ReadEncPage(dir.write("g.enc", std::string(300, '\x7F')));
  ASSERT_TRUE(garbage);
  EXPECT_TRUE(garbage->rows.empty());
  EXPECT_EQ(garbage->state, EncPageState::NotCapture);

  const fs::path enc = dir.path() / "one.enc";
  // Sixteen bytes: 12 of addresses, then 08 00 and two more, which is why the data has four bytes.
  capturetest::WriteOneFrameCapture(enc, "00 11 22 33 44 55 66 77 88 99 AA BB 08 00 45 00 ");
  const auto page = ReadEncPage(enc);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->state, EncPageState::Read);
  const std::vector<EncPageRow>& rows = page->rows;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].length, 16);
  EXPECT_EQ(rows[0].data, "08 00 45 00 ");
  EXPECT_EQ(rows[0].etherType, "EtherII");
}

// The page lines stop at a page's frame count and cut an over-long line.
TEST(CapturePageFiles, PageLinesAreBounded) {
  const std::string many(kMaxPageFrames * 2, '\n');
  EXPECT_EQ(PageLinesOfText(many).size(), kMaxPageFrames);
  // The rest of an over-long line is skipped up to its line end, so the next line is still read as
  // a line of its own.
  const auto cut = PageLinesOfText(std::string(2'000'000, '7') + "\r\n5");
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0].size(), kMaxPageLineBytes);
  EXPECT_EQ(cut[1], "5");
  testsupport::TempFolder dir;
  const auto read = ReadPageLines(dir.write("long.dts", std::string(50'000'000, '1')));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 1u);
  EXPECT_EQ((*read)[0].size(), kMaxPageLineBytes);
}

}  // namespace
