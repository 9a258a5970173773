// The matrix file: its writer, its reader and their edge cases.
#include "tests/core/appcore_support.h"
#include "tests/txgen/matrix_testkit.h"
#include "txgen/matrix_model.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

using namespace txgen;
using matrixtest::ExpectBox;
using matrixtest::NewRows;
namespace fs = std::filesystem;

namespace {

// Fields in order: the row number in three digits, Select and the five other flags, IP header
// offset 0, preamble 8, length 60, gap 96, then the pattern up to the end of the line.
const std::string kDefaultLine =
    std::string("001,1,0,0,0,0,0,0,8,60,96,") + kDefaultPattern + "\r\n";

// What SaveMatrixFile writes, or the box that refused it.
std::string FileText(const MatrixModel& model) {
  // The folder is removed when the function ends, after the return value has been read. A refusal
  // comes back as text, so a failed comparison shows its reason.
  testsupport::TempFolder dir;
  const fs::path file = dir.path() / "Matrix.mtx";
  if (const auto error = model.SaveMatrixFile(file)) return "refused: " + error->text;
  return appcoretest::ReadFile(file);
}

class MatrixFile : public ::testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return dir_.path() / name; }
  testsupport::TempFolder dir_;
};

}  // namespace

TEST_F(MatrixFile, TheDefaultRowSelectedInRowOne) {
  MatrixModel model = NewRows(1);
  model.SetBox(kColSelect, 1, true);
  EXPECT_EQ(FileText(model), "C1,0\r\n" + kDefaultLine);
  // A row without a Select box has no line; an empty matrix writes the mode line only.
  model.ClearCell(kColSelect, 1);
  // A Select box that is present but unchecked is written as 0 and keeps its line; only a cell
  // without a box drops the row.
  EXPECT_EQ(FileText(model), "C1,0\r\n");
  model.SetTxMode(TxMode::SetCounter);
  model.SetCounterText(" 25 ");
  model.SetTxBert(true);
  EXPECT_EQ(FileText(MatrixModel(1)), "C1,0\r\n");
  // S marks the SetCounter mode, the counter ' 25 ' loses its blanks, and the 1 after the comma is
  // TxBERT.
  EXPECT_EQ(FileText(model), "S25,1\r\n");
}

TEST_F(MatrixFile, SaveAndLoadGiveTheSameMatrixWithPlainNumbers) {
  MatrixModel model = NewRows(4);
  model.SetBox(kColSelect, 2, true);
  model.SetBox(kColCrcError, 3, true);
  model.SetBox(kColIpChecksumError, 4, true);
  // The writer converts the numeric cells, so '+0100' comes back as 100 and ' 12' as 12. The
  // pattern is kept as text and returns with its trailing blank.
  model.SetText(kColGap, 1, "+0100");
  model.SetText(kColPreamble, 2, " 12");
  model.SetText(kColIpHeaderOffset, 3, "14");
  model.SetText(kColPattern, 4, "AA BB CC ");
  model.SetTxMode(TxMode::SetCounter);
  model.SetCounterText("77");
  model.SetTxBert(true);
  ASSERT_FALSE(model.SaveMatrixFile(Path("m.mtx")));

  // Port 2 loads what port 1 saved: the file names no port.
  MatrixModel loaded(2);
  EXPECT_EQ(loaded.LoadMatrixFile(Path("m.mtx")).result, LoadResult::Loaded);
  EXPECT_EQ(loaded.tx_mode(), TxMode::SetCounter);
  EXPECT_EQ(loaded.counter_text(), "77");
  EXPECT_TRUE(loaded.tx_bert());
  EXPECT_EQ(loaded.CountMatrixRows(), 4);
  for (int row = 1; row <= 4; ++row) {
    EXPECT_EQ(loaded.Text(kColNo, row), std::to_string(row));
    for (const int col : kFlagColumns)
      EXPECT_EQ(loaded.Checked(col, row), model.Checked(col, row)) << col;
  }
  EXPECT_EQ(loaded.Text(kColGap, 1), "100");
  EXPECT_EQ(loaded.Text(kColPreamble, 2), "12");
  EXPECT_EQ(loaded.Text(kColIpHeaderOffset, 3), "14");
  EXPECT_EQ(loaded.Text(kColPattern, 4), "AA BB CC ");
  EXPECT_EQ(loaded.total_selected(), 1);
  // The file is written whole through a spare beside it, nothing else stays in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

TEST_F(MatrixFile, ReaderEdgeCases) {
  std::string many = "C1,0\r\n";
  for (int i = 1; i <= 200; ++i) many += kDefaultLine;
  struct Case {
    std::string name;
    std::string text;
    int rows;
    std::vector<std::string> row1;  // columns 11, 2, 3, 5, 4 of row 1
    std::vector<bool> flags1;       // the six flags of row 1
  };
  // A 1 sets a flag and a Y does not. A lone line feed ends a line as well as CR LF does. Without
  // the comma between 8 and 60 the preamble becomes '8 60', the length 96 and the gap stays empty,
  // while the last field still goes to the pattern. The short line checks Select, but with no
  // pattern the row does not count.
  const std::vector<Case> cases = {
      {"empty matrix",
       "C1,0\r\n",
       0,
       {"", "", "", "", ""},
       {false, false, false, false, false, false}},
      {"200 lines",
       many,
       128,
       {"0", "8", "60", "96", kDefaultPattern},
       {true, false, false, false, false, false}},
      {"Y flags",
       "C1,0\r\n001,Y,Y,Y,Y,Y,Y,0,8,60,96,AA \r\n",
       1,
       {"0", "8", "60", "96", "AA "},
       {false, false, false, false, false, false}},
      {"all flags",
       "C1,0\n001,1,1,1,1,1,1,14,8,60,96,AA \n",
       1,
       {"14", "8", "60", "96", "AA "},
       {true, true, true, true, true, true}},
      {"missing comma",
       "C1,0\r\n001,1,0,0,0,0,0,0,8 60,96,AA \r\n",
       1,
       {"0", "8 60", "96", "", "AA "},
       {true, false, false, false, false, false}},
      {"short line",
       "C1,0\r\n001,1,0\r\n",
       0,
       {"", "", "", "", ""},
       {true, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    MatrixModel model(1);
    EXPECT_FALSE(model.LoadMatrixText(c.text)) << c.name;
    EXPECT_EQ(model.CountMatrixRows(), c.rows) << c.name;
    const std::vector<std::string> row1 = {model.Text(kColIpHeaderOffset, 1),
                                           model.Text(kColPreamble, 1), model.Text(kColLength, 1),
                                           model.Text(kColGap, 1), model.Text(kColPattern, 1)};
    EXPECT_EQ(row1, c.row1) << c.name;
    std::vector<bool> flags;
    for (const int col : kFlagColumns) flags.push_back(model.Checked(col, 1));
    // 'C1,0' with CR LF is 6 characters, so this leaves out the empty matrix, which has no row to
    // read flags from.
    if (c.text.size() > 6) {
      EXPECT_EQ(flags, c.flags1) << c.name;
    }
    // Even 200 lines must not spill into the spare row.
    EXPECT_EQ(model.Text(kColNo, kMatrixSpareRow), "") << c.name;
  }
  // The empty matrix shows every Select All box checked.
  MatrixModel empty(1);
  empty.LoadMatrixText("C1,0\r\n");
  for (int box = 0; box < kFlagBoxes; ++box)
    EXPECT_TRUE(empty.SelectAllChecked(static_cast<FlagBox>(box)));
}

TEST_F(MatrixFile, ModeLines) {
  struct Case {
    std::string line;
    TxMode mode;
    std::string counter;
    bool bert;
  };
  // C means continuous, and another letter such as X gives SetCounter. Blanks around the count are
  // dropped, the 9 turns TxBERT on just as a 1 does, and text after the digit is ignored. An empty
  // count loads, although Apply later refuses it as not a valid integer.
  const std::vector<Case> cases = {{"S25,1", TxMode::SetCounter, "25", true},
                                   {"C1,0", TxMode::Continuous, "1", false},
                                   {"X 7 ,9", TxMode::SetCounter, "7", true},
                                   {"C,0xyz", TxMode::Continuous, "", false}};
  for (const Case& c : cases) {
    MatrixModel model(1);
    EXPECT_FALSE(model.LoadMatrixText(c.line + "\r\n")) << c.line;
    EXPECT_EQ(model.tx_mode(), c.mode) << c.line;
    EXPECT_EQ(model.counter_text(), c.counter) << c.line;
    EXPECT_EQ(model.tx_bert(), c.bert) << c.line;
  }
}

// Nothing half-loaded: a bad mode line is refused with the file named and the matrix kept.
TEST_F(MatrixFile, ABadFileIsRefusedAndTheMatrixKept) {
  struct Case {
    std::string name;
    std::string text;
    std::string reason;
  };
  const std::string mode_reason =
      "its first line is not a mode line (C or S, count, comma, TxBERT digit)";
  // The last case has a good mode line and is six bytes longer than the limit of 4194304, so its
  // size alone has to refuse it.
  const std::vector<Case> cases = {
      {"empty.mtx", "", "the file is empty"},
      {"nocomma.mtx", "C1\r\n" + kDefaultLine, mode_reason},
      {"nodigit.mtx", "C1,\r\n" + kDefaultLine, mode_reason},
      {"letter.mtx", "C1,x\r\n" + kDefaultLine, mode_reason},
      {"big.mtx", "C1,0\r\n" + std::string(kMaxMatrixFileBytes, 'x'),
       "the file is larger than 4194304 bytes"},
  };
  for (const Case& c : cases) {
    MatrixModel model = NewRows(2);
    // The gap differs from the default 96, so a matrix that was reset or partly loaded would show.
    model.SetText(kColGap, 1, "1234");
    appcoretest::WriteFile(Path(c.name), c.text);
    const LoadOutcome outcome = model.LoadMatrixFile(Path(c.name));
    EXPECT_EQ(outcome.result, LoadResult::Refused) << c.name;
    ExpectBox(outcome.message,
              "File " + Path(c.name).string() + " could not be loaded: " + c.reason, "Warnings");
    EXPECT_EQ(model.CountMatrixRows(), 2) << c.name;
    EXPECT_EQ(model.Text(kColGap, 1), "1234") << c.name;
  }
  MatrixModel model = NewRows(2);
  // A file that is not there has a result of its own, apart from Refused, and the matrix is kept
  // as well.
  EXPECT_EQ(model.LoadMatrixFile(Path("none.mtx")).result, LoadResult::Missing);
  EXPECT_EQ(model.CountMatrixRows(), 2);
  // A pipe or a folder is no matrix file and never waited on.
  ASSERT_EQ(::mkfifo(Path("fifo.mtx").c_str(), 0600), 0);
  // No process holds the writing end, so a plain blocking open for reading would wait for ever.
  EXPECT_EQ(model.LoadMatrixFile(Path("fifo.mtx")).result, LoadResult::Refused);
  EXPECT_EQ(model.LoadMatrixFile(dir_.path()).result, LoadResult::Refused);
}

TEST_F(MatrixFile, LoadMarksThePortModifiedOnlyWhenTheControlsChange) {
  MatrixModel model(1);
  SetMatrixModified(1, 0);
  // A new model already stands at continuous, count 1 and TxBERT off, so this load changes no
  // control even though it brings a frame row, and the flag stays 0. The next one changes the mode
  // to SetCounter.
  model.LoadMatrixText("C1,0\r\n" + kDefaultLine);
  EXPECT_EQ(MatrixModified(1), 0);
  model.LoadMatrixText("S1,0\r\n");
  EXPECT_EQ(MatrixModified(1), 1);
}

TEST_F(MatrixFile, SaveReplacesTheFileAndNeverFollowsALink) {
  MatrixModel model = NewRows(1);
  model.SetBox(kColSelect, 1, true);
  appcoretest::WriteFile(Path("target.txt"), "keep");
  fs::create_symlink(Path("target.txt"), Path("link.mtx"));
  const auto box = model.SaveMatrixFile(Path("link.mtx"));
  ASSERT_TRUE(box);
  EXPECT_TRUE(
      box->text.starts_with("File " + Path("link.mtx").string() + " could not be written: "));
  // The unchanged target shows that nothing was written through the link before the save was
  // refused.
  EXPECT_EQ(appcoretest::ReadFile(Path("target.txt")), "keep");

  appcoretest::WriteFile(Path("old.mtx"), "old");
  ASSERT_FALSE(model.SaveMatrixFile(Path("old.mtx")));
  EXPECT_EQ(appcoretest::ReadFile(Path("old.mtx")), "C1,0\r\n" + kDefaultLine);
  // A conversion error writes nothing.
  model.SetText(kColGap, 1, "x");
  // The old file survives because a cell that does not convert ends the save before the file is
  // replaced.
  const auto error = model.SaveMatrixFile(Path("old.mtx"));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->text,
            "Row 1, column \"Frame Gap (bit time)\": 'x' is not a valid integer value");
  EXPECT_EQ(appcoretest::ReadFile(Path("old.mtx")), "C1,0\r\n" + kDefaultLine);
}

TEST_F(MatrixFile, FactoryMatricesLoad) {
  const fs::path folder =
      fs::path(KORVEX_SOURCE_DIR) / "app/programdir/WorkSpace/default/Config/Matrix";
  for (const char* name : {"Matrix_Default.mtx", "Matrix_PortA.mtx", "Matrix_PortB.mtx"}) {
    MatrixModel model(1);
    EXPECT_EQ(model.LoadMatrixFile(folder / name).result, LoadResult::Loaded) << name;
    EXPECT_GE(model.CountMatrixRows(), 1) << name;
    // Written back, the file is the same.
    ASSERT_FALSE(model.SaveMatrixFile(Path(name)));
    // The comparison is byte for byte, so the factory files must keep the writer's own form: CR LF
    // line ends, three-digit row numbers and plain numbers. One edited by hand into another form
    // fails here even if it loads.
    EXPECT_EQ(appcoretest::ReadFile(Path(name)), appcoretest::ReadFile(folder / name)) << name;
  }
}

// A file's row outside the grid's limits loads as it stands and is named (file, row, column,
// value); Apply refuses it until it is mended. Lines beyond the 128th and rows after an empty
// pattern are named too.
TEST_F(MatrixFile, WhatALoadTakesOtherwiseIsNamed) {
  const std::string long_pattern = [] {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "5A ";
    return text;
  }();
  std::string many = "C1,0\r\n";
  for (int i = 0; i < 200; ++i) many += kDefaultLine;
  struct Case {
    std::string name;
    std::string text;
    std::string remarks;  // after the file's line
  };
  const std::vector<Case> cases = {
      {"3000 bytes",
       "C1,0\r\n" + kDefaultLine + "002,1,0,0,0,0,0,0,8,3000,96," + long_pattern + "\r\n",
       "Place: line 3 (row 2)\nKey: Packet Length (byte)\nValue: '3000'\n"
       "taken as it is, outside 48..2028: Apply refuses the row until the cell is corrected"},
      {"preamble and gap", "C1,0\r\n001,1,0,0,0,0,0,0,99,60,1,AA \r\n",
       "Place: line 2 (row 1)\nKey: Preamble (byte)\nValue: '99'\n"
       "taken as it is, outside 4..16: Apply refuses the row until the cell is corrected\n\n"
       "Place: line 2 (row 1)\nKey: Frame Gap (bit time)\nValue: '1'\n"
       "taken as it is, outside 48..134217727: Apply refuses the row until the cell is corrected"},
      {"200 lines", many,
       "Place: from line 130\n72 frame rows after the 128th were not read: the matrix holds at most 128 frames"},
      {"hole",
       "C1,0\r\n" + kDefaultLine + "002,1,0,0,0,0,0,0,8,60,96,\r\n" + kDefaultLine + kDefaultLine,
       "Place: line 3 (row 2)\nKey: Pattern (byte)\nValue: ''\n"
       "frames 1-1 were taken; the 2 frame rows after this one were left out: the matrix ends at its first "
       "empty pattern"},
  };
  for (const Case& c : cases) {
    appcoretest::WriteFile(Path("m.mtx"), c.text);
    MatrixModel model(1);
    const LoadOutcome outcome = model.LoadMatrixFile(Path("m.mtx"));
    // Remarks do not turn the result into a refusal; the box warns about a matrix that is already
    // in place.
    EXPECT_EQ(outcome.result, LoadResult::Loaded) << c.name;
    ExpectBox(outcome.message, "File: " + Path("m.mtx").string() + "\n" + c.remarks, "Warnings");
    EXPECT_EQ(model.Text(kColPattern, kMatrixSpareRow), "") << c.name;
  }
  // The 3000-byte row is kept out of Apply until its length is mended.
  appcoretest::WriteFile(Path("m.mtx"), cases[0].text);
  // The file comes from cases[0], so the 3000-byte case has to stay first in the list.
  MatrixModel model(1);
  model.LoadMatrixFile(Path("m.mtx"));
  EXPECT_EQ(model.Text(kColPattern, 2), long_pattern);
  const ApplyCheck refused = model.CheckApply();
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(
      refused.refusal->text,
      "Row 2, column \"Packet Length (byte)\": '3000' is outside 48..2028; correct the cell before Apply");
  // Committing the cell's own text is enough: the length is cut to 2028 and the pattern along with
  // it, to 2028 groups of three characters, 6084 in all, where 9000 were loaded.
  EXPECT_FALSE(model.CommitEdit(kColLength, 2, model.Text(kColLength, 2)));
  EXPECT_EQ(model.Text(kColLength, 2), "2028");
  EXPECT_EQ(model.Text(kColPattern, 2).size(), 3u * 2028);
  EXPECT_FALSE(model.CheckApply().refusal);
  // A file within every limit says nothing.
  appcoretest::WriteFile(Path("m.mtx"), "C1,0\r\n" + kDefaultLine);
  EXPECT_FALSE(model.LoadMatrixFile(Path("m.mtx")).message);
}
