// Apply's transmit blocks, its refusals and the conversion check before anything is sent,
// Start's steps after it, and the rate box's averages.
#include "tests/core/appcore_support.h"
#include "tests/txgen/matrix_testkit.h"
#include "txgen/matrix_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace txgen;
using matrixtest::ExpectBox;
using matrixtest::NewRows;
namespace fs = std::filesystem;

namespace {

// Keeps every record whole, as the device library gets it.
struct Recorder {
  std::vector<Ravik_FillTxPkt_T> sent;
  std::vector<std::pair<int, int>> progress;
  std::vector<std::string> log;
  size_t refuse_block = 0;  // the tester refuses this block (from 1); 0: takes them all
  // The hooks keep a pointer to this Recorder, so it has to stay in place and outlive the Apply
  // that uses them. debug_line is set only on request: a test that expects an empty log must pass
  // true, or the log would be empty whatever Apply did.
  ApplyHooks hooks(bool log_on = false) {
    ApplyHooks h;
    h.send = [this](const Ravik_FillTxPkt_T& r) {
      sent.push_back(r);
      // The record is stored before the answer, so a refused block is in sent as well. The size is
      // at least 1 here, which is why refuse_block 0 never matches.
      return sent.size() != refuse_block;
    };
    h.progress = [this](int block, int total) { progress.emplace_back(block, total); };
    if (log_on) h.debug_line = [this](const std::string& line) { log.push_back(line); };
    return h;
  }
};

// Reads the record as 32-bit words counted from 0; memcpy keeps this clear of alignment and
// aliasing rules.
uint32_t Word(const Ravik_FillTxPkt_T& record, int word) {
  uint32_t value = 0;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&record) + 4 * word, 4);
  return value;
}

// MatrixModified is kept outside the model, one flag for a port, so a value left by one test would
// reach the next. SetUp puts both ports at 1, which lets a test see that a completed Apply clears
// port 1 and leaves port 2 alone.
class MatrixApply : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMatrixModified(1, 1);
    SetMatrixModified(2, 1);
  }
  fs::path File() const { return dir_.path() / "Matrix_PortA.mtx"; }
  testsupport::TempFolder dir_;
};

}  // namespace

TEST_F(MatrixApply, SelectedRowsBecomeNumberedBlocks) {
  MatrixModel model = NewRows(5);
  // Rows 2, 3 and 5 become blocks 1, 2 and 3: block numbers count the selected rows, not the
  // grid's rows. The distinct gaps 200, 300 and 500 show which row a block came from.
  for (const int row : {2, 3, 5}) model.ClickCellBox(kColSelect, row, true);
  model.SetText(kColGap, 2, "200");
  model.SetText(kColGap, 3, "300");
  model.SetText(kColGap, 5, "500");
  Recorder recorder;
  const ApplyOutcome outcome = model.Apply(recorder.hooks(), File());
  EXPECT_EQ(outcome.result, ApplyResult::Completed);
  EXPECT_FALSE(outcome.message);
  ASSERT_EQ(recorder.sent.size(), 3u);
  const std::vector<uint32_t> gaps = {200, 300, 500};
  for (uint32_t i = 0; i < 3; ++i) {
    const Ravik_FillTxPkt_T& r = recorder.sent[i];
    EXPECT_EQ(r.Port, 1u);
    EXPECT_EQ(r.BlockNumber, i + 1);
    EXPECT_EQ(r.LastBlock, i == 2 ? 1u : 0u);
    EXPECT_EQ(r.Gap, gaps[i]);
    EXPECT_EQ(r.Preamble, 8u);
    EXPECT_EQ(r.FrameLength, 60u);
    EXPECT_EQ(r.TxCount, 1u);
    for (const int word : {9, 10, 11, 12, 13}) EXPECT_EQ(Word(r, word), 0u) << word;
    EXPECT_EQ(Word(r, 14), 16u);
    EXPECT_EQ(Word(r, 15), 10u);
    const uint8_t head[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x80, 0x0C, 0x01, 0x02, 0x03};
    EXPECT_EQ(std::memcmp(r.Pattern, head, sizeof head), 0);
    for (size_t b = 12; b < sizeof r.Pattern; ++b) ASSERT_EQ(r.Pattern[b], 0) << b;
  }
  // Progress starts at 0 and goes up by one with each block, so three blocks give four calls.
  const std::vector<std::pair<int, int>> progress = {{0, 3}, {1, 3}, {2, 3}, {3, 3}};
  EXPECT_EQ(recorder.progress, progress);
  EXPECT_EQ(MatrixModified(1), 0);
  EXPECT_EQ(MatrixModified(2), 1);
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(MatrixApply, FrameControlCountAndTxBert) {
  struct Case {
    TxMode mode;
    std::vector<int> flags;
    std::string counter;
    bool bert;
    uint32_t ctrl;
    uint32_t count;
  };
  // The first two cases differ only in the mode, which gives 0x80 for continuous sending and
  // leaves 0x21 for Append CRC plus CRC Error. The third case's 0x86 is 0x80 plus 0x06 for the
  // alignment and dribble errors, and the IP checksum error alone is 0x10. The count is sent in
  // both modes and keeps 32 bits: 4294967295 passes whole, 4294967296 is 2^32 and arrives as 0. A
  // blank before the number is accepted.
  const std::vector<Case> cases = {
      {TxMode::Continuous, {kColAppendCrc, kColCrcError}, "1", false, 0xA1, 1},
      {TxMode::SetCounter, {kColAppendCrc, kColCrcError}, "1", false, 0x21, 1},
      {TxMode::Continuous,
       {kColAlignError, kColDribbleError},
       "4294967295",
       true,
       0x86,
       4294967295u},
      {TxMode::SetCounter, {kColIpChecksumError}, "4294967296", false, 0x10, 0},
      {TxMode::Continuous, {}, " 25", true, 0x80, 25},
  };
  for (const Case& c : cases) {
    MatrixModel model = NewRows(1);
    model.SetBox(kColSelect, 1, true);
    for (const int col : c.flags) model.SetBox(col, 1, true);
    model.SetTxMode(c.mode);
    model.SetCounterText(c.counter);
    model.SetTxBert(c.bert);
    Recorder recorder;
    ASSERT_EQ(model.Apply(recorder.hooks(), File()).result, ApplyResult::Completed) << c.counter;
    ASSERT_EQ(recorder.sent.size(), 1u);
    EXPECT_EQ(recorder.sent[0].Tx_Frame_Ctrl, c.ctrl) << c.counter;
    EXPECT_EQ(recorder.sent[0].TxCount, c.count) << c.counter;
    EXPECT_EQ(recorder.sent[0].TxBERT, c.bert ? 1u : 0u);
  }
}

TEST_F(MatrixApply, PatternBytesFollowTheText) {
  MatrixModel model = NewRows(1);
  model.SetBox(kColSelect, 1, true);
  // Even groups are C3 and odd ones lower-case ab, 2100 in all, followed by a lone F. The 68
  // groups and the single digit past the 2032nd are ignored and do not count as a conversion
  // error.
  std::string pattern;
  for (int i = 0; i < 2100; ++i) pattern += (i % 2 ? "ab " : "C3 ");
  model.SetText(kColPattern, 1, pattern + "F");
  Recorder recorder;
  ASSERT_EQ(model.Apply(recorder.hooks(), File()).result, ApplyResult::Completed);
  ASSERT_EQ(recorder.sent.size(), 1u);
  // Only the first 2032 groups count; case does not matter.
  for (size_t j = 0; j < 2032; ++j)
    ASSERT_EQ(recorder.sent[0].Pattern[j], j % 2 ? 0xAB : 0xC3) << j;
}

TEST_F(MatrixApply, Refusals) {
  struct Case {
    int rows;
    bool select;
    bool transmitting;
    std::string text;
  };
  // The first case has a selected row, so only the running transmission can refuse it; the second
  // has no rows at all, and the third has rows but none selected. All three end before the first
  // progress call.
  const std::vector<Case> cases = {
      {2, true, true,
       "The port is transmitting packets, please stop transmitting to configure Matrix settings!"},
      {0, false, false, "Please setup frames!"},
      {2, false, false, "Please select frames!"},
  };
  for (const Case& c : cases) {
    MatrixModel model = NewRows(c.rows);
    if (c.select) model.SetBox(kColSelect, 1, true);
    model.SetTransmitting(c.transmitting);
    Recorder recorder;
    const ApplyOutcome outcome = model.Apply(recorder.hooks(), File());
    EXPECT_EQ(outcome.result, ApplyResult::Refused);
    ExpectBox(outcome.message, c.text, "message");
    EXPECT_TRUE(recorder.sent.empty());
    EXPECT_TRUE(recorder.progress.empty());
    EXPECT_EQ(MatrixModified(1), 1);
    EXPECT_FALSE(fs::exists(File()));
  }
}

// Every selected row is checked before anything is sent: a bad cell in the third row sends
// nothing, leaves the flag and the file, and names the row and the column.
TEST_F(MatrixApply, AConversionErrorSendsNothing) {
  struct Case {
    int col;
    std::string text;
    std::string box;
  };
  // A numeric cell must hold a number and lie within its limits, which are inclusive: 47, 3 and
  // 134217728 each lie one step outside 48..2028, 4..16 and 48..134217727. '6O' ends in the letter
  // O, and an empty cell is an error, not 0.
  const std::vector<Case> cases = {
      {kColGap, "9x6",
       "Row 3, column \"Frame Gap (bit time)\": '9x6' is not a valid integer value"},
      {kColPreamble, "", "Row 3, column \"Preamble (byte)\": '' is not a valid integer value"},
      {kColLength, "6O",
       "Row 3, column \"Packet Length (byte)\": '6O' is not a valid integer value"},
      {kColIpHeaderOffset, "z",
       "Row 3, column \"IP Header Offset\": 'z' is not a valid integer value"},
      {kColPattern, "FF GG 00 ",
       "Row 3, column \"Pattern (byte)\": 'GG' is not a valid hexadecimal byte"},
      // A row from a file or a paste may hold what the tester refuses or clamps.
      {kColLength, "3000",
       "Row 3, column \"Packet Length (byte)\": '3000' is outside 48..2028; correct the cell before Apply"},
      {kColLength, "47",
       "Row 3, column \"Packet Length (byte)\": '47' is outside 48..2028; correct the cell before Apply"},
      {kColPreamble, "99",
       "Row 3, column \"Preamble (byte)\": '99' is outside 4..16; correct the cell before Apply"},
      {kColPreamble, "3",
       "Row 3, column \"Preamble (byte)\": '3' is outside 4..16; correct the cell before Apply"},
      {kColGap, "1",
       "Row 3, column \"Frame Gap (bit time)\": '1' is outside 48..134217727; correct the cell before Apply"},
      {kColGap, "134217728",
       "Row 3, column \"Frame Gap (bit time)\": '134217728' is outside 48..134217727; correct the cell before "
       "Apply"},
  };
  for (const Case& c : cases) {
    MatrixModel model = NewRows(3);
    model.ClickSelectAll(FlagBox::Select, true);
    model.SetText(c.col, 3, c.text);
    appcoretest::WriteFile(File(), "old");
    Recorder recorder;
    const ApplyOutcome outcome = model.Apply(recorder.hooks(true), File());
    EXPECT_EQ(outcome.result, ApplyResult::ConversionError) << c.text;
    ExpectBox(outcome.message, c.box, "Error");
    EXPECT_TRUE(recorder.sent.empty());
    EXPECT_TRUE(recorder.progress.empty());
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_EQ(MatrixModified(1), 1);
    EXPECT_EQ(appcoretest::ReadFile(File()), "old");
    // A Start that ran this Apply starts nothing.
    const StartPlan start = model.PlanStart(outcome);
    EXPECT_FALSE(start.start);
    EXPECT_FALSE(model.transmitting());
  }
  // The counter and a row the file writes but Apply does not send count too.
  MatrixModel model = NewRows(2);
  model.SetBox(kColSelect, 1, true);
  model.SetText(kColGap, 2, "x");
  // Captures the model by reference, so each call checks the edits made since the last. Row 2 is
  // not selected, yet its 'x' is refused, because the file lists unselected rows too and needs a
  // number in them. It is mended before the counter is emptied, so the second text can only come
  // from the counter.
  const auto refusal_text = [&model] {
    const ApplyCheck check = model.CheckApply();
    EXPECT_TRUE(check.conversion_error);
    return check.refusal ? check.refusal->text : std::string("no refusal");
  };
  EXPECT_EQ(refusal_text(),
            "Row 2, column \"Frame Gap (bit time)\": 'x' is not a valid integer value");
  model.SetText(kColGap, 2, "96");
  model.SetCounterText("");
  EXPECT_EQ(refusal_text(), "Transmit count: '' is not a valid integer value");
}

// A selected row outside the grid's limits is kept out of Apply until it is mended the way a
// user mends it; a row that is not selected is not sent and does not hold Apply up.
TEST_F(MatrixApply, ARowOutsideTheGridsLimitsGoesOutOnceMended) {
  const std::vector<std::pair<int, std::string>> cases = {
      {kColLength, "3000"}, {kColLength, "47"}, {kColPreamble, "99"},
      {kColPreamble, "3"},  {kColGap, "1"},     {kColGap, "134217728"}};
  for (const auto& [col, text] : cases) {
    MatrixModel model = NewRows(3);
    model.ClickSelectAll(FlagBox::Select, true);
    model.SetText(col, 2, text);
    Recorder recorder;
    EXPECT_EQ(model.Apply(recorder.hooks(), File()).result, ApplyResult::ConversionError) << text;
    // CommitEdit is what mends the cell: it moves the value to within its limits, as 3000 becomes
    // 2028 in the matrix file tests. It returns false even then, so that result does not mean the
    // cell was left as it was.
    EXPECT_FALSE(model.CommitEdit(col, 2, text));
    EXPECT_EQ(model.Apply(recorder.hooks(), File()).result, ApplyResult::Completed) << text;
    EXPECT_EQ(recorder.sent.size(), 3u);
  }
  MatrixModel model = NewRows(2);
  model.SetBox(kColSelect, 1, true);
  model.SetText(kColLength, 2, "3000");
  Recorder recorder;
  EXPECT_EQ(model.Apply(recorder.hooks(), File()).result, ApplyResult::Completed);
  EXPECT_EQ(recorder.sent.size(), 1u);
  // With false the breaches of all rows are returned, with true only those of selected rows. Text
  // that is no number holds Apply up even in an unselected row; a number outside the limits does
  // not.
  EXPECT_EQ(model.CellBreaches(false).size(), 1u);
  EXPECT_TRUE(model.CellBreaches(true).empty());
}

// A block the tester refuses stops Apply there: nothing after it is sent, the file is not
// written, the port stays modified and Start starts nothing.
TEST_F(MatrixApply, ARefusedBlockStopsApply) {
  struct Case {
    size_t refused;
    std::string box;
  };
  const std::vector<Case> cases = {
      {1,
       "The tester refused block 1 (row 1); Apply stopped there and the matrix file was not written. No "
       "block was loaded."},
      {2,
       "The tester refused block 2 (row 3); Apply stopped there and the matrix file was not written. Blocks "
       "1-1 of 3 were loaded."},
      {3,
       "The tester refused block 3 (row 4); Apply stopped there and the matrix file was not written. Blocks "
       "1-2 of 3 were loaded."},
  };
  for (const Case& c : cases) {
    MatrixModel model = NewRows(4);
    // Leaving out row 2 makes block and row numbers differ, so the message has to get both right:
    // block 2 is row 3.
    for (const int row : {1, 3, 4}) model.ClickCellBox(kColSelect, row, true);
    appcoretest::WriteFile(File(), "old");
    Recorder recorder;
    recorder.refuse_block = c.refused;
    const ApplyOutcome outcome = model.Apply(recorder.hooks(), File());
    EXPECT_EQ(outcome.result, ApplyResult::DeviceRefused);
    ExpectBox(outcome.message, c.box, "Error");
    EXPECT_EQ(recorder.sent.size(), c.refused);
    EXPECT_EQ(MatrixModified(1), 1);
    EXPECT_EQ(appcoretest::ReadFile(File()), "old");
    EXPECT_FALSE(model.PlanStart(outcome).start);
    EXPECT_FALSE(model.transmitting());
  }
}

// Only an Apply that completed clears MatrixModified: Start after a refused Apply still starts.
TEST_F(MatrixApply, StartAfterARefusedApplyKeepsTheFlag) {
  MatrixModel model = NewRows(2);
  model.SetBox(kColSelect, 1, true);
  model.SetTransmitting(true);
  Recorder recorder;
  const ApplyOutcome refused = model.Apply(recorder.hooks(), File());
  EXPECT_EQ(refused.result, ApplyResult::Refused);
  // PlanStart tells the outcomes apart: Refused and Completed let the start go ahead, and so does
  // no outcome at all, while ConversionError and DeviceRefused prevent it.
  StartPlan start = model.PlanStart(refused);
  EXPECT_TRUE(start.start);
  EXPECT_TRUE(start.press_start_button);
  EXPECT_EQ(MatrixModified(1), 1);

  // Stop has to come first: while the model counts as transmitting, Apply would be refused again.
  // PlanStart sets that state itself, as the check after the second start shows.
  model.Stop();
  EXPECT_FALSE(model.transmitting());
  model.SetTxMode(TxMode::SetCounter);
  const ApplyOutcome done = model.Apply(recorder.hooks(), File());
  EXPECT_EQ(done.result, ApplyResult::Completed);
  EXPECT_EQ(MatrixModified(1), 0);
  start = model.PlanStart(done);
  EXPECT_TRUE(start.start);
  // In SetCounter mode this plan starts without asking for the start button, unlike the continuous
  // one above.
  EXPECT_FALSE(start.press_start_button);
  EXPECT_TRUE(model.transmitting());
  // No Apply ran (the flag was 0): Start starts.
  model.Stop();
  EXPECT_TRUE(model.PlanStart(std::nullopt).start);
}

TEST_F(MatrixApply, DebugLinesOfEachBlock) {
  MatrixModel model = NewRows(2);
  model.ClickSelectAll(FlagBox::Select, true);
  model.ClickSelectAll(FlagBox::CrcError, true);
  Recorder recorder;
  model.Apply(recorder.hooks(true), File());
  // Seven lines a block, the last one empty, make 14 for two blocks. CRC Error set through its
  // Select All box yields A1, the same word that Append CRC and CRC Error together give in
  // continuous mode.
  ASSERT_EQ(recorder.log.size(), 14u);
  const std::vector<std::string> first = {
      ": == [DEBUG] Block Num: 2",
      ": == [DEBUG] Tx_Frame_Ctrl: 000000A1",
      ": == [DEBUG] Frame Gap: 96",
      ": == [DEBUG] Packet len: 60",
      ": == [DEBUG] Preamble Cnt = 8",
      std::string(": == [DEBUG] packet pattern: ") + kDefaultPattern,
      ""};
  EXPECT_EQ(std::vector<std::string>(recorder.log.begin(), recorder.log.begin() + 7), first);
}

TEST_F(MatrixApply, ApplySetsTheIpChecksumSelectAllBoxFromTheRows) {
  MatrixModel model = NewRows(2);
  model.ClickSelectAll(FlagBox::Select, true);
  model.SetText(kColIpHeaderOffset, 1, "14");
  model.SetText(kColIpHeaderOffset, 2, "14");
  model.SetBox(kColIpChecksumError, 1, true);
  model.SetBox(kColIpChecksumError, 2, true);
  Recorder recorder;
  model.Apply(recorder.hooks(), File());
  // The rows were checked one by one with SetBox and the Select All box was not clicked, so Apply
  // has to bring it in line with them. Doing so must not leave the port marked as modified.
  EXPECT_TRUE(model.SelectAllChecked(FlagBox::IpChecksumError));
  EXPECT_EQ(MatrixModified(1), 0);
}

// A file Apply cannot write is named in a box; the blocks stay loaded.
TEST_F(MatrixApply, AFileItCannotWriteIsNamed) {
  MatrixModel model = NewRows(1);
  model.SetBox(kColSelect, 1, true);
  // The parent folder does not exist, so the write fails although the block was sent. That still
  // counts as Completed, and the box is titled Warnings, whereas a conversion error or a refused
  // block is titled Error.
  const fs::path missing = dir_.path() / "no-folder" / "Matrix_PortA.mtx";
  Recorder recorder;
  const ApplyOutcome outcome = model.Apply(recorder.hooks(), missing);
  EXPECT_EQ(outcome.result, ApplyResult::Completed);
  ExpectBox(outcome.message,
            "File " + missing.string() + " could not be written: No such file or directory",
            "Warnings");
  EXPECT_EQ(recorder.sent.size(), 1u);
}

TEST_F(MatrixApply, RateBoxAveragesAndGaps) {
  MatrixModel model = NewRows(3);
  EXPECT_FALSE(model.AveragesOfSelectedRows());
  model.SetBox(kColSelect, 1, true);
  model.SetBox(kColSelect, 2, true);
  model.SetText(kColLength, 2, "61");
  model.SetText(kColGap, 2, "101");
  const auto averages = model.AveragesOfSelectedRows();
  ASSERT_TRUE(averages);
  // Lengths 60 and 61 average 60.5 and gaps 96 and 101 average 98.5; the results are 60 and 98, so
  // neither half goes up. Row 3 is not selected and stays out of the sums.
  EXPECT_EQ(averages->length, 60);
  EXPECT_EQ(averages->gap, 98);
  EXPECT_EQ(averages->preamble, 8);
  EXPECT_EQ(averages->count, 2);
  // Clearing the flag first gives the last check its meaning: writing a gap into the selected rows
  // has to mark the port modified. 134217727 is the highest gap Apply accepts.
  SetMatrixModified(1, 0);
  model.SetGapOfSelectedRows(134217727);
  EXPECT_EQ(model.Text(kColGap, 1), "134217727");
  EXPECT_EQ(model.Text(kColGap, 2), "134217727");
  EXPECT_EQ(model.Text(kColGap, 3), "96");
  EXPECT_EQ(MatrixModified(1), 1);
}
