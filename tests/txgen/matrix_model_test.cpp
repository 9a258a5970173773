// The transmit matrix model: row count, cell rules, Select All coupling, row commands, paste.
#include "tests/txgen/matrix_testkit.h"
#include "txgen/matrix_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace txgen;
using matrixtest::ExpectBox;
using matrixtest::NewRows;

namespace {

// Builds expected pattern tails, so Repeat("00 ", 40) gives 120 characters. A count of zero or
// less skips the loop and gives an empty string.
std::string Repeat(const std::string& group, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += group;
  return text;
}

}  // namespace

TEST(MatrixModel, DefaultPatternIsThe60ByteFrame) {
  // A byte takes three characters in a pattern, two digits and a blank, and the last byte has its
  // blank too: 60 * 3 = 180.
  EXPECT_EQ(std::string(kDefaultPattern).size(), 180u);
  EXPECT_TRUE(std::string(kDefaultPattern).starts_with("FF FF FF FF FF FF 00 80 0C 01 02 03 00 "));
  // Row 0 holds the column titles even in a matrix without frames, which is why frame rows are
  // counted from 1.
  MatrixModel model(1);
  EXPECT_EQ(model.Text(kColPattern, 0), "Pattern (byte)");
  EXPECT_EQ(model.Text(kColIpHeaderOffset, 0), "IP Header Offset");
}

// The count runs from row 1 and stops at the first row whose pattern is empty. With five frames
// and row 3 emptied it gives 2, although rows 4 and 5 still hold patterns.
TEST(MatrixModel, AnEmptyPatternEndsTheMatrix) {
  MatrixModel model = NewRows(5);
  EXPECT_EQ(model.CountMatrixRows(), 5);
  model.SetText(kColPattern, 3, "");
  EXPECT_EQ(model.CountMatrixRows(), 2);
  // Rows below it do not count, whatever they hold: not selected, not sent, not saved.
  model.SetBox(kColSelect, 4, true);
  // SetBox only sets the box of one cell here; the sync brings the selected total and the Select
  // All boxes in line before they are read.
  model.SyncSelectAllBoxes();
  EXPECT_EQ(model.total_selected(), 0);
  // value_or puts an empty message in place of a missing refusal, so a wrong result fails the
  // comparison instead of reading an empty optional.
  EXPECT_EQ(model.CheckApply().refusal.value_or(MatrixMessage{}).text, "Please select frames!");
  // No sync follows this SetBox, so CheckApply has to count the boxes as they stand now: row 1 is
  // selected and counts, row 4 is selected but lies below the end.
  model.SetBox(kColSelect, 1, true);
  EXPECT_EQ(model.CheckApply().total, 1);
  std::optional<MatrixMessage> error;
  const std::string file = model.FileLines(&error).value_or(MatrixFileLines{}).heads;
  // A saved row begins with its number in three digits and then its Select flag. Row 4 must be
  // missing although its box is set, while rows 1 and 2 appear as "001,1," and "002,0,".
  EXPECT_EQ(file.find("004,"), std::string::npos);
  EXPECT_NE(file.find("001,1,"), std::string::npos);
  EXPECT_NE(file.find("002,0,"), std::string::npos);
}

// With no frames there is no row that could lack a flag, so the Select All boxes read as checked
// while the selected total stays 0. Code that reads such a box must not take it to mean that a
// frame is selected.
TEST(MatrixModel, EmptyMatrixShowsEveryBoxCheckedAndSwallowsTyping) {
  MatrixModel model(1);
  model.SyncSelectAllBoxes();
  for (int box = 0; box < kFlagBoxes; ++box)
    EXPECT_TRUE(model.SelectAllChecked(static_cast<FlagBox>(box)));
  EXPECT_EQ(model.total_selected(), 0);
  for (int col = 0; col < kMatrixCols; ++col) {
    // Row 1 is already below the end of an empty matrix, so its cells refuse keys and clicks in
    // every column, the ones with free text included.
    EXPECT_FALSE(model.KeyPasses(col, 1, 'a'));
    EXPECT_FALSE(model.ClickCell(col, 1).row_chosen);
  }
}

// CommitEdit stores the typed text, pulls it into the column's range and, for a length, cuts or
// fills the pattern to match. The limits seen here are 48 to 2028 for the length, 48 to 134217727
// for the gap and 4 to 16 for the preamble; an empty cell gets 60, 96 or 8.
TEST(MatrixModel, CellCorrections) {
  struct Case {
    int col;
    std::string typed;
    std::string corrected;
    int pattern_bytes;  // after the correction; -1: pattern untouched
  };
  // A length of five digits is not clamped like 2100, which becomes 2028: "12345" falls back to
  // the default 60. The values that sit on a limit, such as 48 and 134217727, must come back
  // unchanged.
  const std::vector<Case> cases = {
      {kColLength, "12345", "60", 60},
      {kColLength, "30", "48", 48},
      {kColLength, "2100", "2028", 2028},
      {kColLength, "100", "100", 100},
      {kColLength, "", "60", 60},
      {kColLength, "48", "48", 48},
      {kColGap, "", "96", -1},
      {kColGap, "47", "48", -1},
      {kColGap, "200000000", "134217727", -1},
      {kColGap, "134217727", "134217727", -1},
      {kColPreamble, "", "8", -1},
      {kColPreamble, "3", "4", -1},
      {kColPreamble, "17", "16", -1},
      {kColPreamble, "16", "16", -1},
      {kColIpHeaderOffset, "", "", -1},
  };
  for (const Case& c : cases) {
    // Each case starts from a new row, because a length correction also changes the pattern and
    // would spoil the size expected by the next case.
    MatrixModel model = NewRows(1);
    // CommitEdit returns a message box only when the text cannot be corrected, so a silent
    // correction gives an empty optional.
    EXPECT_FALSE(model.CommitEdit(c.col, 1, c.typed)) << c.typed;
    EXPECT_EQ(model.Text(c.col, 1), c.corrected) << c.typed;
    const std::string& pattern = model.Text(kColPattern, 1);
    if (c.pattern_bytes < 0) {
      EXPECT_EQ(pattern, kDefaultPattern) << c.typed;
    } else {
      // Three characters a byte: a length of 2028 must leave a pattern of 6084 characters.
      EXPECT_EQ(pattern.size(), static_cast<size_t>(3 * c.pattern_bytes)) << c.typed;
      // 48 bytes is the shortest length allowed, so the first 144 characters of the default
      // pattern survive every cut and every extension in the table.
      EXPECT_TRUE(pattern.starts_with(std::string(kDefaultPattern).substr(0, 3 * 48))) << c.typed;
    }
  }
  // Length 100 on a 60-byte pattern appends forty "00 ".
  MatrixModel model = NewRows(1);
  model.CommitEdit(kColLength, 1, "100");
  EXPECT_EQ(model.Text(kColPattern, 1), kDefaultPattern + Repeat("00 ", 40));
}

// Twenty digits do not convert to an integer at all, so there is no number to clamp, unlike
// 200000000, which becomes 134217727. The text stays in the cell for the user to correct.
TEST(MatrixModel, ACorrectionOfNoNumberShowsTheConversionErrorAndKeepsTheText) {
  MatrixModel model = NewRows(1);
  const auto box = model.CommitEdit(kColGap, 1, "99999999999999999999");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, "'99999999999999999999' is not a valid integer value");
  EXPECT_EQ(model.Text(kColGap, 1), "99999999999999999999");
}

TEST(MatrixModel, TextCommittedBelowTheMatrixRowsIsRemoved) {
  MatrixModel model = NewRows(3);
  // Row 4 is the first row below three frames and 129 is the spare row. A pattern committed in row
  // 4 would make it a fourth frame if it were kept, so the text is removed for that column as
  // well.
  for (const int row : {4, 5, 129}) {
    model.CommitEdit(kColGap, row, "100");
    EXPECT_EQ(model.Text(kColGap, row), "") << row;
    model.CommitEdit(kColPattern, row, "AA ");
    EXPECT_EQ(model.Text(kColPattern, row), "") << row;
  }
  EXPECT_EQ(model.CountMatrixRows(), 3);
  // The edited row is remembered even when the committed text was thrown away.
  EXPECT_EQ(model.edit_row(), 129);
}

// In a frame row the number columns pass digits and the backspace and stop letters and the minus
// sign, while "No." and the pattern pass any key tried here. Row 0 and row 3, the title row and
// the first row below two frames, refuse even a digit.
TEST(MatrixModel, KeyFilterOfTheEditedCell) {
  const MatrixModel model = NewRows(2);
  struct Case {
    int col, row;
    char key;
    bool passes;
  };
  const std::vector<Case> cases = {
      {kColPreamble, 1, '7', true}, {kColPreamble, 1, 'a', false}, {kColLength, 2, '\b', true},
      {kColGap, 2, '-', false},     {kColGap, 1, '0', true},       {kColNo, 1, 'x', true},
      {kColPattern, 1, 'x', true},  {kColGap, 3, '5', false},      {kColGap, 0, '5', false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(model.KeyPasses(c.col, c.row, c.key), c.passes) << c.col << "," << c.row;
}

// CanEditCell has three answers. True or false is its ruling on the IP checksum box of a frame
// row, which depends on the row's IP header offset; nullopt comes for the gap column and for rows
// below the matrix.
TEST(MatrixModel, EditorsAndEditability) {
  MatrixModel model = NewRows(2);
  EXPECT_EQ(model.EditorFor(kColPattern, 1), MatrixEditorKind::PatternButton);
  EXPECT_EQ(model.EditorFor(kColPattern, 3), MatrixEditorKind::GridDefault);
  EXPECT_EQ(model.EditorFor(kColGap, 1), MatrixEditorKind::Text);
  // The expected value is wrapped in an optional so that a false ruling is not confused with
  // nullopt.
  EXPECT_EQ(model.CanEditCell(kColIpChecksumError, 1), std::optional<bool>(false));
  model.SetText(kColIpHeaderOffset, 1, "14");
  EXPECT_EQ(model.CanEditCell(kColIpChecksumError, 1), std::optional<bool>(true));
  EXPECT_EQ(model.CanEditCell(kColGap, 1), std::nullopt);
  EXPECT_EQ(model.CanEditCell(kColIpChecksumError, 3), std::nullopt);
}

// The check looks at the shape alone: groups of two characters that are not blanks, each followed
// by a blank. "GG " passes because the digits are not tested as hex, "FF FF" fails for want of the
// last blank, and the empty text passes.
TEST(MatrixModel, PatternCheck) {
  struct Case {
    std::string text;
    bool valid;
  };
  const std::vector<Case> cases = {{"", true},       {"GG ", true},  {"FF FF", false},
                                   {"FF FF ", true}, {"F  ", false}, {" FF", false},
                                   {"FFF", false}};
  for (const Case& c : cases) EXPECT_EQ(IsPatternText(c.text), c.valid) << c.text;
  MatrixModel model = NewRows(1);
  model.SetText(kColPattern, 1, "FF FF");
  // CheckPatternEdit reads the text stored in the row, so SetText has to come first.
  const auto box = model.CheckPatternEdit(1);
  ExpectBox(box, "Invalid pattern format!", "Warnings");
}

// A click that chooses a row also marks the port as modified. A click on the IP checksum cell of a
// row without an IP header offset gives a box instead and leaves the earlier choice, row 2, in
// place.
TEST(MatrixModel, CellClicks) {
  MatrixModel model = NewRows(3);
  CellClickEffect effect = model.ClickCell(kColNo, 2);
  EXPECT_TRUE(effect.row_chosen);
  EXPECT_EQ(model.selected_row(), 2);
  EXPECT_EQ(MatrixModified(1), 1);
  SetMatrixModified(1, 0);
  effect = model.ClickCell(kColIpChecksumError, 3);
  EXPECT_FALSE(effect.row_chosen);
  ExpectBox(effect.box,
            "The specified packet pattern is not an IP packet, please modify it as an IP packet.",
            "Note");
  EXPECT_EQ(model.selected_row(), 2);
  model.SetText(kColIpHeaderOffset, 3, "14");
  EXPECT_FALSE(model.ClickCell(kColIpChecksumError, 3).box);
  // The clicks above have marked the port, so the flag is cleared here to show that clicks below
  // the matrix and on the titles do not set it.
  SetMatrixModified(1, 0);
  EXPECT_FALSE(model.ClickCell(kColNo, 4).row_chosen);
  EXPECT_FALSE(model.ClickCell(kColNo, 0).row_chosen);
  EXPECT_EQ(MatrixModified(1), 0);
}

// The chosen row and the edited cell belong to each window: a click in port B's window must not
// move port A's Insert Row.
TEST(MatrixModel, ChosenRowIsPerWindow) {
  MatrixModel a = NewRows(4, 1);
  MatrixModel b = NewRows(4, 2);
  a.ClickCell(kColNo, 2);
  b.ClickCell(kColNo, 4);
  b.CommitEdit(kColGap, 3, "100");
  EXPECT_EQ(a.selected_row(), 2);
  // Window b has committed a cell and a has not, so a still reports row 0, which is no frame row.
  EXPECT_EQ(a.edit_row(), 0);
  // The gap 555 marks the frame in a's chosen row. Insert Row puts a new frame with the default
  // gap 96 at row 2 and pushes the marked one to row 3.
  a.SetText(kColGap, 2, "555");
  a.InsertRow();
  EXPECT_EQ(a.Text(kColGap, 2), "96");
  EXPECT_EQ(a.Text(kColGap, 3), "555");
  // MatrixModified stays per port, shared by the windows of both.
  SetMatrixModified(1, 0);
  SetMatrixModified(2, 0);
  b.ClickCell(kColGap, 1);
  EXPECT_EQ(MatrixModified(1), 0);
  EXPECT_EQ(MatrixModified(2), 1);
}

// A Select All box is checked only while every frame row has that flag: with two frames it stays
// off after the first click and goes on after the second. info_enabled follows the selection and
// drops once the last Select box is cleared.
TEST(MatrixModel, GridBoxClicksSetTheSelectAllBoxes) {
  MatrixModel model = NewRows(2);
  model.ClickCellBox(kColSelect, 1, true);
  EXPECT_EQ(model.total_selected(), 1);
  EXPECT_FALSE(model.SelectAllChecked(FlagBox::Select));
  EXPECT_TRUE(model.info_enabled());
  EXPECT_EQ(MatrixModified(1), 1);
  model.ClickCellBox(kColSelect, 2, true);
  EXPECT_TRUE(model.SelectAllChecked(FlagBox::Select));
  model.ClickCellBox(kColSelect, 1, false);
  model.ClickCellBox(kColSelect, 2, false);
  EXPECT_FALSE(model.info_enabled());
  model.ClickCellBox(kColDribbleError, 1, true);
  model.ClickCellBox(kColDribbleError, 2, true);
  EXPECT_TRUE(model.SelectAllChecked(FlagBox::DribbleError));
  EXPECT_FALSE(model.SelectAllChecked(FlagBox::AppendCrc));
}

// The coupling runs one way for each action: checking an error flag for the whole column brings
// "Append CRC" with it, and unchecking "Append CRC" takes the error flags away.
TEST(MatrixModel, SelectAllCoupling) {
  MatrixModel model = NewRows(3);
  // Only row 2 gets an IP header offset, so the IP checksum step further down has rows of both
  // kinds.
  model.SetText(kColIpHeaderOffset, 2, "14");
  // Checking "CRC Error" sets columns 6 and 7 in all matrix rows.
  model.ClickSelectAll(FlagBox::CrcError, true);
  for (int row = 1; row <= 3; ++row) {
    EXPECT_TRUE(model.Checked(kColAppendCrc, row));
    EXPECT_TRUE(model.Checked(kColCrcError, row));
  }
  EXPECT_TRUE(model.SelectAllChecked(FlagBox::AppendCrc));
  // Columns 8 and 9 are set first so that the clearing of columns 6 to 9 has something to clear in
  // each of them.
  model.ClickSelectAll(FlagBox::AlignError, true);
  model.ClickSelectAll(FlagBox::DribbleError, true);
  // Unchecking "Append CRC" clears columns 6 to 9.
  model.ClickSelectAll(FlagBox::AppendCrc, false);
  for (const int col : {kColAppendCrc, kColCrcError, kColAlignError, kColDribbleError}) {
    for (int row = 1; row <= 3; ++row) EXPECT_FALSE(model.Checked(col, row)) << col;
  }
  EXPECT_FALSE(model.SelectAllChecked(FlagBox::CrcError));
  // "IP Checksum Error" leaves rows without an IP header offset.
  model.ClickSelectAll(FlagBox::IpChecksumError, true);
  EXPECT_FALSE(model.Checked(kColIpChecksumError, 1));
  EXPECT_TRUE(model.Checked(kColIpChecksumError, 2));
  model.ClickSelectAll(FlagBox::Select, true);
  EXPECT_EQ(model.total_selected(), 3);
  EXPECT_TRUE(model.info_enabled());
  model.ClickSelectAll(FlagBox::Select, false);
  EXPECT_EQ(model.total_selected(), 0);
  EXPECT_FALSE(model.info_enabled());
  // A single row may keep an error flag without "Append CRC".
  model.ClickCellBox(kColCrcError, 1, true);
  EXPECT_FALSE(model.Checked(kColAppendCrc, 1));
}

// Rows from the chosen one on move down by one, so with 128 frames the last goes to row 129. That
// row is not counted, so the count stays at 128.
TEST(MatrixModel, InsertRowIntoAFullMatrixMovesTheLastFrameIntoTheSpareRow) {
  MatrixModel model = NewRows(128);
  // The gaps 1280 and 500 mark two frames so that their new places can be checked: 500 moves from
  // row 5 to 6, 1280 from 128 to 129.
  model.SetText(kColGap, 128, "1280");
  model.SetText(kColGap, 5, "500");
  model.ClickCell(kColNo, 5);
  // The click that chose the row has marked the port; clearing the flag shows that InsertRow
  // itself leaves it alone.
  SetMatrixModified(1, 0);
  model.InsertRow();
  EXPECT_EQ(model.CountMatrixRows(), 128);
  EXPECT_EQ(model.Text(kColGap, 5), "96");
  EXPECT_EQ(model.Text(kColGap, 6), "500");
  EXPECT_EQ(model.Text(kColGap, kMatrixSpareRow), "1280");
  // Numbers stay with their places and are not carried along: row 128 still reads "128" and the
  // spare row has none.
  EXPECT_EQ(model.Text(kColNo, kMatrixSpareRow), "");
  EXPECT_EQ(model.Text(kColNo, 128), "128");
  EXPECT_EQ(MatrixModified(1), 0);
}

// Delete Row removes the chosen row and empties only the spare row: the last frame stays.
TEST(MatrixModel, DeleteRowKeepsTheLastFrame) {
  MatrixModel model = NewRows(5);
  // Gaps of 100 to 500 name the frames. After row 2 is deleted the frame with gap 200 must be gone
  // and the others must have closed up.
  for (int row = 1; row <= 5; ++row) model.SetText(kColGap, row, std::to_string(100 * row));
  model.ClickCell(kColNo, 2);
  model.DeleteRow();
  EXPECT_EQ(model.CountMatrixRows(), 4);
  const std::vector<std::string> gaps = {"100", "300", "400", "500"};
  for (int row = 1; row <= 4; ++row)
    EXPECT_EQ(model.Text(kColGap, row), gaps[static_cast<size_t>(row - 1)]);
  EXPECT_EQ(model.Text(kColNo, 4), "4");
  EXPECT_EQ(model.Text(kColPattern, 4), kDefaultPattern);

  // A frame pushed into the spare row by an insertion comes back; the spare row is emptied.
  MatrixModel full = NewRows(128);
  // The frame with gap 1280 goes from row 128 to 129 on the insertion and returns to 128 on the
  // deletion, as row 1 stays chosen in between.
  full.SetText(kColGap, 128, "1280");
  full.ClickCell(kColNo, 1);
  full.InsertRow();
  full.DeleteRow();
  EXPECT_EQ(full.CountMatrixRows(), 128);
  EXPECT_EQ(full.Text(kColGap, 128), "1280");
  EXPECT_EQ(full.Text(kColPattern, kMatrixSpareRow), "");
  EXPECT_FALSE(full.HasBox(kColSelect, kMatrixSpareRow));
}

// Row 100 is below the five frames. A frame left there would be cut off behind empty rows, so it
// lands in row 5 and the others close up.
TEST(MatrixModel, ARowDroppedBelowTheMatrixJoinsItsEnd) {
  MatrixModel model = NewRows(5);
  model.SetText(kColGap, 2, "222");
  model.MoveRow(2, 100);
  EXPECT_EQ(model.Text(kColGap, 5), "222");
  EXPECT_EQ(model.CountMatrixRows(), 5);
  // The numbers are written again for rows 1 to 128, so they also stand in rows that hold no
  // frame.
  for (int row = 1; row <= 128; ++row) EXPECT_EQ(model.Text(kColNo, row), std::to_string(row));
  model.MoveRow(5, 1);
  EXPECT_EQ(model.Text(kColGap, 1), "222");
}

TEST(MatrixModel, ClearAllEmptiesRowsOneTo129) {
  MatrixModel model = NewRows(3);
  // The spare row is filled by hand, as three frames alone would leave it empty and prove nothing
  // about its clearing.
  model.SetText(kColGap, kMatrixSpareRow, "1");
  model.ClearAll();
  for (int row = 1; row <= kMatrixSpareRow; ++row) {
    for (int col = 0; col < kMatrixCols; ++col) {
      EXPECT_EQ(model.Text(col, row), "");
      // The boxes are taken away, not merely unchecked; Checked could not tell these two states
      // apart.
      EXPECT_FALSE(model.HasBox(col, row));
    }
  }
  EXPECT_EQ(model.Text(kColNo, 0), "No.");
}

// With 127 frames there is room for one more, so the prompt reads 1 ~ 1 and "2" is refused. "0"
// lies outside the prompted range, yet it gives no box and adds nothing.
TEST(MatrixModel, AddFrames) {
  MatrixModel model = NewRows(127);
  EXPECT_FALSE(model.AddFramesRefusal());
  EXPECT_EQ(model.AddFramesPrompt(), "Enter the number of added frames (1 ~ 1):");
  struct Case {
    std::string answer;
    std::string box;
  };
  for (const Case& c : std::vector<Case>{{"", "Invalid input"},
                                         {"2", "Invalid input"},
                                         {"x", "'x' is not a valid integer value"},
                                         {"0", ""}}) {
    const auto box = model.AddFrames(c.answer);
    // A missing box counts as empty text, so one table holds both refusals and accepted answers.
    EXPECT_EQ(box ? box->text : "", c.box) << c.answer;
    EXPECT_EQ(model.CountMatrixRows(), 127);
  }
  EXPECT_FALSE(model.AddFrames("1"));
  EXPECT_EQ(model.CountMatrixRows(), 128);
  EXPECT_EQ(model.Text(kColNo, 128), "128");
  EXPECT_EQ(model.Text(kColLength, 128), "60");
  const auto full = model.AddFramesRefusal();
  ExpectBox(full, "Matrix already contains 128 frames!", "Warnings");
}

// Cells are parted by tabs and each row ends with CR LF, the last one too. Boxes are written as
// "Y" or "N", here for columns 6 to 8 of two rows.
TEST(MatrixModel, CopyGivesTheGridsTextForm) {
  MatrixModel model = NewRows(2);
  model.SetBox(kColAppendCrc, 2, true);
  EXPECT_EQ(model.CopyText(kColAppendCrc, 1, kColAlignError, 2), "N\tN\tN\r\nY\tN\tN\r\n");
  model.ClickCell(kColNo, 2);
  EXPECT_FALSE(model.CopyRefusal());
  // A row counts as empty for copying once its number is gone, even though its pattern is still
  // there.
  model.SetText(kColNo, 2, "");
  const auto refusal = model.CopyRefusal();
  ExpectBox(refusal, "Can't copy an empty row!", "Warning");
}

// Paste turns "Y"/"N" into boxes in every row it wrote (a row without its Select box would
// vanish from the saved file) and writes only rows 1..128 and columns 0..11.
TEST(MatrixModel, PasteTurnsYAndNIntoBoxesInEveryRowItWrote) {
  MatrixModel source = NewRows(3);
  source.SetBox(kColSelect, 2, true);
  source.SetBox(kColCrcError, 3, true);
  source.SetText(kColGap, 3, "333");
  // The block starts at column 1, so the numbers checked below cannot come from the pasted text.
  const std::string text = source.CopyText(kColSelect, 1, kColIpHeaderOffset, 3);

  MatrixModel target(1);
  target.ClickCell(kColNo, 1);
  target.Paste(kColSelect, 1, text);
  EXPECT_EQ(target.CountMatrixRows(), 3);
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(target.Text(kColNo, row), std::to_string(row));
    for (const int col : kFlagColumns) {
      EXPECT_TRUE(target.HasBox(col, row)) << col << "," << row;
      // The letter must leave the cell once it has become a box; otherwise the cell would hold
      // both.
      EXPECT_EQ(target.Text(col, row), "");
      EXPECT_EQ(target.Checked(col, row), source.Checked(col, row)) << col << "," << row;
    }
  }
  EXPECT_EQ(target.Text(kColGap, 3), "333");
  // The paste recounts the selection itself, as no sync is called here: only row 2 was selected in
  // the source.
  EXPECT_EQ(target.total_selected(), 1);

  // Beyond row 128 and column 11 nothing is written.
  MatrixModel edge = NewRows(128);
  // The block is three rows by three cells, placed at column 10 and row 127. Its third cell would
  // fall in column 12 and its third row in the spare row 129, so "spill" and the "9" are dropped.
  edge.Paste(10, 127, "Y\t7\tspill\r\nY\t8\tspill\r\nY\t9\tspill\r\n");
  EXPECT_EQ(edge.Text(kColIpHeaderOffset, 127), "7");
  EXPECT_EQ(edge.Text(kColIpHeaderOffset, 128), "8");
  EXPECT_TRUE(edge.Checked(kColIpChecksumError, 128));
  EXPECT_EQ(edge.Text(kColIpHeaderOffset, kMatrixSpareRow), "");
  EXPECT_FALSE(edge.HasBox(kColIpChecksumError, kMatrixSpareRow));
  // A "Y" outside the flag columns stays text.
  edge.Paste(kColGap, 1, "Y");
  EXPECT_EQ(edge.Text(kColGap, 1), "Y");
}
