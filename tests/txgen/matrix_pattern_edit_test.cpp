/*
 * Drives AdvStringGrid1EllipsClick, which carries one matrix row into the packet editor and back.
 * StandInRow holds the row's texts and StandInEditor plays the dialog with prepared answers. The
 * length is handed over before the editor is shown with the cell's pattern; on OK the new pattern,
 * its length, the IP header offset and the checksum flag go back to the row. Cancel, or a length
 * that is no number, leaves the row unmodified.
 */
#include "txgen/matrix_pattern_edit.h"

#include "tests/support/scripted_boxes.h"
#include "tests/txgen/stand_in_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using txgentest::StandInRow;

// accept, out, has_ip and ip_offset are the prepared answers; the other fields record what was
// handed over. A length of -1 means that SetLength2 was not called.
struct StandInEditor : txgen::PacketEditorHandOver {
  std::string caption, seen_in, out;
  int length = -1, ip_offset = 0;
  bool accept = true, has_ip = true;
  void SetCaption(const std::string& text) override { caption = text; }
  void SetLength2(int n) override { length = n; }
  bool ShowModal(const std::string& in, std::string& pattern_out) override {
    seen_in = in;
    if (accept) pattern_out = out;
    return accept;
  }
  bool GetIPHeaderOffset(int& offset) override {
    offset = ip_offset;
    return has_ip;
  }
};

std::string Frame(size_t bytes) {
  std::string text;
  for (size_t i = 0; i < bytes; ++i) text += "AB ";
  return text;
}

struct OffsetCase {
  bool has_ip;
  int offset;
  const char* column11;
  // The row's checksum error box stays set only if the new frame has an IP header.
  bool box_kept;
};

class Offsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(Offsets, OkWritesTheRow) {
  const OffsetCase& c = GetParam();
  StandInRow row;
  StandInEditor editor;
  // The longest frame is used: 2028 bytes are 6084 characters, and none may be lost on the way.
  editor.out = Frame(2028);
  editor.has_ip = c.has_ip;
  editor.ip_offset = c.offset;
  std::string cell = Frame(64), logged;
  txgen::AdvStringGrid1EllipsClick(row, editor, cell,
                                   [&](const std::string& line) { logged = line; });
  EXPECT_EQ(editor.caption, "Frame Edit_Port A");
  EXPECT_EQ(editor.length, 64);
  EXPECT_EQ(editor.seen_in, Frame(64));
  EXPECT_TRUE(row.modified);
  EXPECT_EQ(cell, Frame(2028));  // a full-length row goes through whole
  EXPECT_EQ(row.pattern, Frame(2028));
  EXPECT_EQ(row.length, "2028");
  EXPECT_EQ(row.offset, c.column11);
  EXPECT_EQ(row.checksum_error, c.box_kept);
  EXPECT_EQ(logged, "After modifying frame content. IP checksum error flag: " +
                        std::to_string(c.has_ip ? 1 : 0) +
                        ", IP header offset: " + std::to_string(c.offset) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Rows, Offsets,
                         ::testing::Values(OffsetCase{false, 0, "0", false},
                                           OffsetCase{true, 14, "14", true},
                                           OffsetCase{true, 18, "18", true},
                                           OffsetCase{true, 26, "26", true}));

TEST(MatrixPatternEdit, CancelLeavesTheRow) {
  StandInRow row;
  row.letter = 'B';
  StandInEditor editor;
  editor.accept = false;
  std::string cell = Frame(60);
  // No logger is given here, so Cancel must work without one.
  txgen::AdvStringGrid1EllipsClick(row, editor, cell, {});
  EXPECT_EQ(editor.caption, "Frame Edit_Port B");
  EXPECT_EQ(cell, Frame(60));
  EXPECT_FALSE(row.modified);
  EXPECT_EQ(row.length, "64");
  EXPECT_EQ(row.offset, "14");
}

TEST(MatrixPatternEdit, LengthNoNumberShowsTheErrorOnly) {
  testsupport::ScriptedBoxes boxes;
  StandInRow row;
  // "6x" does not convert, so the error box comes before the editor receives anything.
  row.length = "6x";
  StandInEditor editor;
  std::string cell = Frame(60);
  txgen::AdvStringGrid1EllipsClick(row, editor, cell, {});
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Error");
  EXPECT_EQ(editor.length, -1);
  EXPECT_FALSE(row.modified);
}

}  // namespace
