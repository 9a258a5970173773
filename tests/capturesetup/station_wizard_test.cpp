// The station wizard without widgets: the station list read from tally texts and files, the
// drag, drop and "Any" rules, the key filters and the length limits of the user-defined rows.
#include "core/program_state.h"
#include "core/station_tallies.h"
#include "controls/convert_error.h"
#include "controls/edit_mask.h"
#include "portsetup/capture_setup_component.h"
#include "portsetup/station_wizard.h"
#include "tests/support/temp_folder.h"
#include "tests/support/pipe_at_path.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using portsetup::StationListGrid;

// Turns tally text into a StationListGrid and reads the cells back as strings, then calls the
// wizard's free functions on plain grid structs. MacList and IpList size a fresh grid for their
// filler, and RowCells and ExpectNumbered do the comparing. Tests that load from disk point the
// global CaptureSetupWorkspaceFolder at a temporary folder first and clear it last, because it
// outlives the test. The tests after them check drops, drags, key filters, pattern lengths and
// mask translation without any file.
StationListGrid MacList(const std::string& text) {
  StationListGrid list;
  list.Reset(4);
  portsetup::FillMacStationList(list, text);
  return list;
}

// Three columns: row number, address and count. There is no vendor column here, so the count sits
// in column 2, where the MAC list has it in column 3.
StationListGrid IpList(const std::string& text) {
  StationListGrid list;
  list.Reset(3);
  portsetup::FillIpStationList(list, text);
  return list;
}

// The rows 1 to 2000 carry their numbers whatever the file holds.
void ExpectNumbered(const StationListGrid& list) {
  // ASSERT_EQ returns from this helper only, so one wrong row stops the loop but the calling test
  // goes on to its remaining checks and its clean-up.
  for (int row = 1; row <= 2000; ++row) ASSERT_EQ(list.Cell(0, row), std::to_string(row));
}

// Columns 1 onwards of a row.
std::vector<std::string> RowCells(const StationListGrid& list, int row) {
  // Column 0 is skipped because it holds the row number. The result has ColCount() - 1 entries:
  // three for a MAC list, two for an IP list.
  std::vector<std::string> cells;
  for (int col = 1; col < list.ColCount(); ++col) cells.push_back(list.Cell(col, row));
  return cells;
}

TEST(StationList, MacRowsShowAddressVendorAndCount) {
  const StationListGrid list = MacList("00 00 0C 07 AC 01 =12\r\nFE 12 34 56 78 9A =3\r\n");
  using Row = std::vector<std::string>;
  // The address cell keeps the blank that stands before the equals sign, so expected texts end in
  // a blank. The vendor follows from the address: 00 00 0C gives Cisco, and an address without a
  // known name shows "Unknown".
  EXPECT_EQ(RowCells(list, 1), (Row{"00 00 0C 07 AC 01 ", "Cisco", "12"}));
  EXPECT_EQ(RowCells(list, 2), (Row{"FE 12 34 56 78 9A ", "Unknown", "3"}));
  EXPECT_EQ(RowCells(list, 3), (Row{"", "", ""}));
  ExpectNumbered(list);
}

TEST(StationList, IpRowsShowDottedAddressAndCount) {
  // Each hex pair becomes one decimal part: C0 A8 01 0A gives 192.168.1.10. The second line has
  // lower-case digits, and both end in a bare line feed, so neither upper case nor a carriage
  // return is required.
  const StationListGrid list = IpList("C0 A8 01 0A =7\nff 00 00 01 =1\n");
  using Row = std::vector<std::string>;
  EXPECT_EQ(RowCells(list, 1), (Row{"192.168.1.10", "7"}));
  EXPECT_EQ(RowCells(list, 2), (Row{"255.0.0.1", "1"}));
  EXPECT_EQ(RowCells(list, 3), (Row{"", ""}));
}

TEST(StationList, TwoThousandLinesFillTwoThousandRowsAndNoMore) {
  std::string text;
  for (int i = 0; i < 2005; ++i) {
    char key[32];
    // The last two key bytes hold i, high byte first, so every line has its own address. Row n
    // shows i = n - 1: row 2000 has i = 1999 = 7 * 256 + 207, hence 07 CF, and its count is i + 1
    // = 2000.
    std::snprintf(key, sizeof key, "00 11 22 33 %02X %02X =%d\r\n", i / 256, i % 256, i + 1);
    text += key;
  }
  const StationListGrid list = MacList(text);
  EXPECT_EQ(list.Cell(1, 1), "00 11 22 33 00 00 ");
  EXPECT_EQ(list.Cell(1, 2000), "00 11 22 33 07 CF ");
  EXPECT_EQ(list.Cell(3, 2000), "2000");
  EXPECT_EQ(list.Cell(1, 2001), "");  // no row beyond
  ExpectNumbered(list);
}

// The name becomes the end of the generated test's name, so it must be unique and hold only
// letters, digits or underscores. The line carries no line end; the test adds it.
struct MalformedCase {
  const char* name;
  const char* line;
};

class MalformedMacLine : public ::testing::TestWithParam<MalformedCase> {};

// A line not in the tally's form is left out: the next good line takes its row.
TEST_P(MalformedMacLine, IsLeftOut) {
  // Stands before the load so that a message box raised by it would be recorded; the last check
  // then shows that bad lines are dropped silently.
  testsupport::ScriptedBoxes boxes;
  const StationListGrid list =
      MacList(std::string(GetParam().line) + "\r\n00 0C 29 01 02 03 =5\r\n");
  EXPECT_EQ(list.Cell(1, 1), "00 0C 29 01 02 03 ");
  EXPECT_EQ(list.Cell(3, 1), "5");
  // An empty second row proves that the good line was entered once and that the bad one left
  // nothing behind it.
  EXPECT_EQ(list.Cell(1, 2), "");
  ExpectNumbered(list);
  EXPECT_TRUE(boxes.shown().empty());
}

// Most cases spoil a single part of an otherwise good line. NoBlanks pads its twelve digits with
// six blanks, which gives the 18 characters of a proper key, so length alone cannot reject it: the
// blanks have to stand in the right places.
INSTANTIATE_TEST_SUITE_P(Lines, MalformedMacLine,
                         ::testing::Values(MalformedCase{"NoEquals", "00 11 22 33 44 55 12"},
                                           MalformedCase{"KeyTooShort", "00 11 22 =4"},
                                           MalformedCase{"KeyTooLong", "00 11 22 33 44 55 66 =4"},
                                           MalformedCase{"NotHex", "00 11 G2 33 44 55 =4"},
                                           MalformedCase{"NoBlanks", "001122334455      =4"},
                                           MalformedCase{"CountNotANumber",
                                                         "00 11 22 33 44 55 =many"},
                                           MalformedCase{"EmptyCount", "00 11 22 33 44 55 ="},
                                           MalformedCase{"Binary", "\x01\x02\xff=\xfe"},
                                           MalformedCase{"OnlyEquals", "="}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(StationList, IpLineWithAMacKeyIsLeftOut) {
  // Six pairs are a valid MAC key but not the four pairs of an IP key. The line takes no row, so
  // the address after it lands in row 1.
  const StationListGrid list = IpList("00 11 22 33 44 55 =4\nC0 A8 01 0A =7\n");
  EXPECT_EQ(list.Cell(1, 1), "192.168.1.10");
}

TEST(StationList, FilesOfTheWorkspaceAreRead) {
  testsupport::TempFolder workspace;
  portsetup::CaptureSetupWorkspaceFolder = workspace.path().string();
  StationListGrid list;
  list.Reset(4);
  portsetup::LoadMacStationList(list);  // no file: row numbers only
  EXPECT_EQ(list.Cell(1, 1), "");
  ExpectNumbered(list);
  workspace.write("Record/Filter/MAC.txt", "00 0C 29 01 02 03 =5\r\n");
  workspace.write("Record/Filter/IP.txt", "C0 A8 01 0A =7\r\n");
  portsetup::LoadMacStationList(list);
  EXPECT_EQ(list.Cell(1, 1), "00 0C 29 01 02 03 ");
  // The same grid changes from the four-column MAC layout to the three-column IP layout; the
  // loader is given a grid that already has its columns.
  list.Reset(3);
  portsetup::LoadIpStationList(list);
  EXPECT_EQ(list.Cell(1, 1), "192.168.1.10");
  portsetup::CaptureSetupWorkspaceFolder.clear();
}

// A pipe placed where a tally file belongs cannot hold the window: the list keeps its numbers.
TEST(StationList, PipeInPlaceOfTheFileIsNotWaitedFor) {
  testsupport::TempFolder workspace;
  // The folders must exist before a pipe can be created in them.
  std::filesystem::create_directories(workspace.path() / "Record/Filter");
  portsetup::CaptureSetupWorkspaceFolder = workspace.path().string();
  StationListGrid list;
  list.Reset(4);
  // Opening a pipe for reading normally blocks until someone opens it for writing, which would
  // freeze the caller. The load has to return and leave the address column empty, just as when
  // there is no file.
  EXPECT_TRUE(
      testsupport::ReturnsPromptlyAtPipe((workspace.path() / "Record/Filter/MAC.txt").string(),
                                         [&list] { portsetup::LoadMacStationList(list); }));
  EXPECT_EQ(list.Cell(1, 1), "");
  EXPECT_EQ(list.Cell(0, 2000), "2000");
  portsetup::CaptureSetupWorkspaceFolder.clear();
}

// The tallies count in memory; a load flushes them first, so it sees every frame counted.
TEST(StationList, LoadSeesEveryCountMadeSoFar) {
  testsupport::TempFolder workspace;
  std::filesystem::create_directories(workspace.path() / "Record/Filter");
  // Two globals have to name the same folder: the loader reads below CaptureSetupWorkspaceFolder,
  // while the tallies go by WorkSpaceDir.
  WorkSpaceDir.set(workspace.path().string());
  portsetup::CaptureSetupWorkspaceFolder = workspace.path().string();
  // With an hour between timed writes, none falls due during the test, so the second address can
  // reach the list only through the flush made by the load.
  SetStationTallyWriteInterval(std::chrono::hours(1));
  // Twelve bytes are the destination and source addresses of a frame. Both are the same here, so
  // each frame brings just one station and one row.
  const uint8_t first[12] = {0x00, 0x0C, 0x29, 0x01, 0x02, 0x03,
                             0x00, 0x0C, 0x29, 0x01, 0x02, 0x03};
  const uint8_t second[12] = {0x00, 0x0C, 0x29, 0x0A, 0x0B, 0x0C,
                              0x00, 0x0C, 0x29, 0x0A, 0x0B, 0x0C};
  TallyStationAddresses(first, sizeof first);
  FlushStationTallies();
  TallyStationAddresses(second, sizeof second);  // waits for the interval, unless flushed
  StationListGrid list;
  list.Reset(4);
  portsetup::LoadMacStationList(list);
  EXPECT_EQ(list.Cell(1, 1), "00 0C 29 01 02 03 ");
  EXPECT_EQ(list.Cell(1, 2), "00 0C 29 0A 0B 0C ");
  // The interval and the folders are global, so they are put back for the tests that follow.
  SetStationTallyWriteInterval(std::chrono::milliseconds(250));
  WorkSpaceDir.set({});
  FlushStationTallies();
  portsetup::CaptureSetupWorkspaceFolder.clear();
}

TEST(StationWizard, OnlyStationCellsOfTheFilterRowsTakeDropsAndAny) {
  portsetup::WizardGrid grid;
  // The sweep also hits the header row 0, the number column 0, and row 3 and column 4, which
  // belong to no station. Rows 1 and 2 map to Pairs[0] and Pairs[1]; the direction between the two
  // stations must stay empty.
  for (int row = 0; row <= 3; ++row)
    for (int col = 0; col <= 4; ++col) portsetup::DropOnWizardCell(grid, col, row, "X");
  EXPECT_EQ(grid.Pairs[0].Station1, "X");
  EXPECT_EQ(grid.Pairs[0].Station2, "X");
  EXPECT_EQ(grid.Pairs[1].Station1, "X");
  EXPECT_EQ(grid.Pairs[1].Station2, "X");
  EXPECT_EQ(grid.Pairs[0].Direction, "");
  EXPECT_EQ(grid.Pairs[1].Direction, "");
}

TEST(StationWizard, OnlyTheAddressColumnOfTheListIsDragged) {
  StationListGrid list = MacList("00 0C 29 01 02 03 =5\r\n");
  EXPECT_EQ(portsetup::StationListDragText(list, 1, 1), "00 0C 29 01 02 03 ");
  // Row 1 has text in all of these columns, so the refusal comes from the column and not from an
  // empty cell.
  for (int col : {0, 2, 3}) EXPECT_FALSE(portsetup::StationListDragText(list, col, 1)) << col;
  // The header is the column's caption, in the program's language: never a station.
  list.SetCell(1, 0, "MAC Address");
  EXPECT_FALSE(portsetup::StationListDragText(list, 1, 0));
}

// The last three fields are the characters the filters hand back, with 0 for a key that is
// swallowed. Only the layer 2 filter looks at the column.
struct KeyCase {
  char key;
  int col;
  char layer2, layer3, bound;
};

TEST(StationWizard, KeyFilters) {
  // In station columns 1 and 3 layer 2 takes hex digits and raises them to upper case, so 'f'
  // becomes 'F' and 'g' is refused. Column 2 lets 'a' and 'x' through unchanged. The dot passes
  // only for layer 3.
  const KeyCase cases[] = {
      {'f', 1, 'F', 0, 0}, {'F', 3, 'F', 0, 0}, {'a', 2, 'a', 0, 0},      {'9', 1, '9', '9', '9'},
      {'.', 1, 0, '.', 0}, {'g', 1, 0, 0, 0},   {'\b', 1, '\b', 0, '\b'}, {' ', 1, 0, 0, 0},
      {'x', 2, 'x', 0, 0}, {'-', 3, 0, 0, 0},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(portsetup::Layer2WizardKey(c.key, c.col), c.layer2) << c.key << " col " << c.col;
    EXPECT_EQ(portsetup::Layer3WizardKey(c.key), c.layer3) << c.key;
    EXPECT_EQ(portsetup::BoundEditKey(c.key), c.bound) << c.key;
  }
}

TEST(PatternLengths, HeldToTheRowWidth) {
  portsetup::PatternGrid grid;
  // Rows 1 and 2 hold six bytes and rows 3 to 5 hold four, so "9" becomes "6" or "4" and "5" in
  // row 3 becomes "4". A length already at its limit stays, and an empty one stays empty.
  const char* lengths[] = {"9", "9", "5", "4", "9", ""};
  for (size_t k = 0; k < 6; ++k) grid.Rows[k].Length = lengths[k];
  portsetup::ClampPatternLengths(grid);
  const char* want[] = {"6", "6", "4", "4", "4", ""};
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(grid.Rows[k].Length, want[k]) << "row " << k + 1;
  // Empty text is passed over, but text that is no number throws instead of being replaced.
  grid.Rows[2].Length = "x";
  EXPECT_THROW(portsetup::ClampPatternLengths(grid), controls::EConvertError);
}

TEST(EditMasks, QtNotationKeepsThePairsAndBlanks) {
  EXPECT_EQ(controls::QtInputMask(">aa aa aa aa aa aa <;1;"),
            QStringLiteral(">nn nn nn nn nn nn <;_"));
  EXPECT_EQ(controls::QtInputMask(">aa aa aa aa <;1;"), QStringLiteral(">nn nn nn nn <;_"));
  // A required digit is 0 in the source notation but 9 in Qt's, where 0 would make it optional.
  // The fields after the first semicolon are replaced by Qt's blank character, the underscore.
  EXPECT_EQ(controls::QtInputMask(">0<;0;"), QStringLiteral(">9<;_"));
  EXPECT_EQ(controls::QtInputMask(">0000<;0;"), QStringLiteral(">9999<;_"));
  // Characters Qt reads as mask characters stand as literals.
  EXPECT_EQ(controls::QtInputMask("0-H"), QStringLiteral("9-\\H;_"));
}

}  // namespace
