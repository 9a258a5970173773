// Caret, typing, clicks and scrolling of the hex view model, in character cells.
#include "controls/hex_memo_model.h"
#include "tests/controls/recording_view.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

using namespace controls;

namespace {

// Drives the hex view model with keys, clicks, drags and scroll requests, then checks the caret,
// the selection, the top line and what the view was told. Show lends the model the fixture's own
// vector, so a typed key can be read back straight from bytes. The recording view counts its
// calls, so a test that expects an exact count after some set-up zeroes the counter just before
// the step it measures. Table tests run their cases on one model, so each case has to set again
// whatever the one before it may have left behind.
struct Input : ::testing::Test {
  HexMemoModel model;
  controlstest::RecordingView view;
  std::vector<uint8_t> bytes;

  // The byte at offset i is i modulo 256, so offsets above 255 repeat earlier values. The final
  // true lends the vector instead of copying it, so bytes must not be resized while the model
  // still shows it.
  void Show(std::size_t n, int visible_lines = 10) {
    bytes.assign(n, 0);
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    model.SetView(&view);
    model.EditBuffer(bytes.data(), static_cast<uint32_t>(n), true);
    model.SetVisibleLines(visible_lines);
  }
  void Type(const std::string& keys) {
    for (const char c : keys) model.KeyPress(static_cast<uint8_t>(c));
  }
};

}  // namespace

// The digit index is 1 for the first digit of a byte, and a byte's last digit moves the caret on
// to the next byte. Typing replaces one digit of the shown number: 255 over 001 gives 201, 251,
// 255. A decimal result too big for a byte wraps: 9 over the first digit of 000 is 900, and 900 -
// 3 * 256 = 132.
TEST_F(Input, TypingDigits) {
  struct Case {
    const char* name;
    TDigitFormat format;
    uint8_t before;
    std::string keys;
    uint8_t byte0;
    int digit_index;
    int32_t caret;
  };
  const Case cases[] = {
      {"first hex digit", TDigitFormat::dfHexadecimal, 0x01, "A", 0xA1, 2, 0},
      {"both hex digits", TDigitFormat::dfHexadecimal, 0x01, "ab", 0xAB, 1, 1},
      {"not a hex digit", TDigitFormat::dfHexadecimal, 0x01, "G", 0x01, 2, 0},
      {"decimal 9 on the first digit of 0", TDigitFormat::dfDecimal, 0, "9", 132, 2, 0},
      {"three decimal digits", TDigitFormat::dfDecimal, 0x01, "255", 255, 1, 1},
      {"octal first digit", TDigitFormat::dfOctal, 0x01, "3", 0301, 2, 0},
      {"binary eight digits", TDigitFormat::dfBinary, 0x01, "10100101", 0xA5, 1, 1},
      {"binary 2 is no digit", TDigitFormat::dfBinary, 0x01, "2", 0x01, 2, 0},
  };
  for (const Case& c : cases) {
    Show(20);
    model.SetCodeFormat(c.format);
    model.KeyDown(HexKey::Left, true, false);  // first digit: the view keeps it across buffers
    // Written behind the model's back, which works because the buffer is borrowed; the key then
    // edits this value.
    bytes[0] = c.before;
    view.changes = 0;
    Type(c.keys);
    EXPECT_EQ(bytes[0], c.byte0) << c.name;
    EXPECT_EQ(model.DigitIndex(), c.digit_index) << c.name;
    EXPECT_EQ(model.CaretOffset(), c.caret) << c.name;
    // Counts keys, not altered bytes: G leaves 0x01 as it was and still notifies once.
    EXPECT_EQ(view.changes, static_cast<int>(c.keys.size())) << c.name;
    EXPECT_TRUE(model.Modified()) << c.name;
    // The format outlives the buffer, so it goes back to hexadecimal before the next case shows
    // its bytes.
    model.SetCodeFormat(TDigitFormat::dfHexadecimal);
  }
}

// With no next byte to move to, the caret stays on byte 2 and returns to its first digit: 02
// becomes F2, then FF.
TEST_F(Input, LastDigitOfTheLastByteKeepsTheCaret) {
  Show(3);
  model.SetDataOffset(2);
  Type("FF");
  EXPECT_EQ(bytes[2], 0xFF);
  EXPECT_EQ(model.CaretOffset(), 2);
  EXPECT_EQ(model.DigitIndex(), 1);
}

// Digit index 0 stands for the character part, where a key is stored as the byte itself and the
// caret moves on by one.
TEST_F(Input, TypingCharactersAndIgnoredKeys) {
  Show(4);
  model.KeyDown(HexKey::Right, true, false);  // Ctrl+Right: character part
  EXPECT_EQ(model.DigitIndex(), 0);
  model.KeyPress('x');
  model.KeyPress(0x08);  // control characters do nothing
  model.KeyPress(0x1F);
  // Zero is stored, unlike the other control codes tried here: byte 1 changes from 1 to 0 and
  // counts as the second of the three changes.
  model.KeyPress(0);
  model.KeyPress(0xE9);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'x', 0, 0xE9, 3}));
  EXPECT_EQ(model.CaretOffset(), 3);
  EXPECT_EQ(view.changes, 3);
  model.KeyDown(HexKey::Left, true, false);
  EXPECT_EQ(model.DigitIndex(), 1);
}

// A refused key must also stay silent: no change notice and no modified mark.
TEST_F(Input, ReadOnlyRefusesTyping) {
  Show(4);
  model.SetReadOnly(true);
  Type("AB");
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(view.changes, 0);
  EXPECT_FALSE(model.Modified());
}

TEST_F(Input, CaretOnlyGoesToAShownPart) {
  Show(4);
  model.SetVisibleType(TVisibleType::vtData);
  model.KeyDown(HexKey::Right, true, false);
  EXPECT_EQ(model.DigitIndex(), 1);
  // The index was 1 until here, so hiding the digits has to end with the caret in the character
  // part, and Ctrl+Left must not bring it back.
  model.SetVisibleType(TVisibleType::vtASCII);
  model.KeyDown(HexKey::Left, true, false);
  EXPECT_EQ(model.DigitIndex(), 0);
}

// Lines hold 16 bytes and sel_end is exclusive, so a selection that takes in the last byte of 20
// ends at 20 while the caret stays on 19. Page moves keep the column: with three lines, 60 - 48 =
// 12, and 37 - 48 would be negative, so the caret lands on 37 % 16 = 5. PageDown from 60 would
// reach 108 and stops at 99. Right on the last byte notifies without moving; Down on the second of
// two lines does not.
TEST_F(Input, NavigationKeys) {
  struct Case {
    const char* name;
    std::size_t size;
    int visible_lines;
    int32_t from;
    HexKey key;
    bool shift;
    int32_t caret;
    int32_t sel_start;
    int32_t sel_end;
    int offset_changes;
  };
  const Case cases[] = {
      {"Shift+End on the last line", 20, 10, 17, HexKey::End, true, 19, 17, 20, 1},
      {"End on an earlier line", 20, 10, 3, HexKey::End, false, 15, 15, 15, 1},
      {"Right on the last byte", 20, 10, 19, HexKey::Right, false, 19, 19, 19, 1},
      {"Shift+Right on the last byte", 20, 10, 19, HexKey::Right, true, 19, 19, 20, 1},
      {"Down in a short buffer", 5, 10, 0, HexKey::Down, false, 4, 4, 4, 1},
      {"Down on the last line", 20, 10, 17, HexKey::Down, false, 17, 17, 17, 0},
      {"Up on the first line", 20, 10, 3, HexKey::Up, false, 3, 3, 3, 0},
      {"Up", 40, 10, 35, HexKey::Up, false, 19, 19, 19, 1},
      {"Left at the start", 20, 10, 0, HexKey::Left, false, 0, 0, 0, 0},
      {"Shift+Left", 20, 10, 5, HexKey::Left, true, 4, 4, 5, 1},
      {"Home", 100, 3, 37, HexKey::Home, false, 32, 32, 32, 1},
      {"PageUp on the first page", 100, 3, 37, HexKey::PageUp, false, 5, 5, 5, 1},
      {"PageUp", 100, 3, 60, HexKey::PageUp, false, 12, 12, 12, 1},
      {"PageDown", 100, 3, 5, HexKey::PageDown, false, 53, 53, 53, 1},
      {"PageDown near the end", 100, 3, 60, HexKey::PageDown, true, 99, 60, 100, 1},
  };
  for (const Case& c : cases) {
    Show(c.size, c.visible_lines);
    model.SetDataOffset(c.from);
    model.MoveByKey(HexKey::None, false);  // the selection starts at the caret
    // Reset only now, because placing the caret above may notify as well.
    view.offset_changes = 0;
    model.KeyDown(c.key, false, c.shift);
    EXPECT_EQ(model.CaretOffset(), c.caret) << c.name;
    EXPECT_EQ(model.SelStart(), c.sel_start) << c.name;
    EXPECT_EQ(model.SelEnd(), c.sel_end) << c.name;
    EXPECT_EQ(view.offset_changes, c.offset_changes) << c.name;
  }
}

TEST_F(Input, CtrlHomeAndEnd) {
  Show(50);
  model.SetDataOffset(20);
  model.KeyDown(HexKey::End, true, false);
  EXPECT_EQ(model.CaretOffset(), 49);
  // Ctrl+End goes to the last digit of the last byte, Ctrl+Home to the first digit of the first.
  EXPECT_EQ(model.DigitIndex(), 2);
  model.KeyDown(HexKey::Home, true, false);
  EXPECT_EQ(model.CaretOffset(), 0);
  EXPECT_EQ(model.DigitIndex(), 1);
}

// A move inside the view redraws just the line left and the line entered. Once the caret leaves
// the two visible lines the view scrolls, every row changes, and a full repaint is needed.
TEST_F(Input, CaretMovesScrollAndRedrawOnlyTheirLines) {
  Show(100, 2);
  view.redrawn.clear();
  const int repaints = view.repaints;
  model.KeyDown(HexKey::Down, false, false);
  EXPECT_EQ(model.TopLine(), 0);
  EXPECT_EQ(view.redrawn, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(view.repaints, repaints);
  model.KeyDown(HexKey::Down, false, false);
  EXPECT_EQ(model.CaretOffset(), 32);
  EXPECT_EQ(model.TopLine(), 1);
  EXPECT_GT(view.repaints, repaints);
}

// No buffer is ever given, so each request must return without touching a byte or moving the
// selection off 0.
TEST_F(Input, EmptyViewIgnoresKeysAndClicks) {
  model.SetView(&view);
  model.KeyDown(HexKey::Right, false, true);
  model.KeyPress('1');
  model.MouseAtOffset(false, 40, 0);
  EXPECT_EQ(model.CaretOffset(), 0);
  EXPECT_EQ(model.SelEnd(), 0);
  EXPECT_EQ(view.changes, 0);
}

// Byte b has its first digit at column 10 + 3 * b, plus 2 for the dash from byte 8 on: byte 8 is
// at 10 + 24 + 2 = 36. Characters start at 61, so column 76 is byte 15. A click on a blank or the
// dash belongs to the byte before it. Right of a short line's characters only the part changes and
// the caret stays on 3.
TEST_F(Input, ClickOnAByte) {
  struct Case {
    const char* name;
    int32_t col;
    int32_t row;
    int32_t caret;
    int digit_index;
  };
  // Default layout, 20 bytes: the second line holds bytes 16 to 19. The caret starts on 3.
  const Case cases[] = {
      {"first digit", 10, 0, 0, 1},
      {"second digit", 11, 0, 0, 2},
      {"blank behind a byte", 12, 0, 0, 1},
      {"dash of the middle", 34, 0, 7, 2},
      {"blank after the dash", 35, 0, 7, 1},
      {"first byte of the right half", 36, 0, 8, 1},
      {"last byte of the line", 58, 0, 15, 2},
      {"character part", 61, 0, 0, 0},
      {"last character", 76, 0, 15, 0},
      {"digits right of a short last line", 40, 1, 19, 2},
      {"characters right of a short last line", 70, 1, 3, 0},
      {"address column", 3, 1, 3, 1},
      {"below the data", 13, 5, 19, 1},
  };
  for (const Case& c : cases) {
    Show(20);
    model.SetDataOffset(3);
    model.KeyDown(HexKey::Left, true, false);  // caret on the first digit
    model.MouseAtOffset(false, c.col, c.row);
    EXPECT_EQ(model.CaretOffset(), c.caret) << c.name;
    EXPECT_EQ(model.DigitIndex(), c.digit_index) << c.name;
    EXPECT_EQ(model.SelStart(), model.SelEnd()) << c.name;
  }
}

// The pressed byte is the anchor and the byte under the pointer is left out: 2 to 5 selects 2, 3
// and 4. Dragging back before the anchor makes it the exclusive end, so byte 2 drops out and the
// range is 0 to 2.
TEST_F(Input, DragSelects) {
  Show(40);
  model.MouseAtOffset(false, model.DigitColumn(2), 0);
  model.MouseAtOffset(true, model.DigitColumn(5), 0);
  EXPECT_EQ(model.SelStart(), 2);
  EXPECT_EQ(model.SelEnd(), 5);
  model.MouseAtOffset(true, model.DigitColumn(1), 1);
  EXPECT_EQ(model.SelStart(), 2);
  EXPECT_EQ(model.SelEnd(), 17);
  model.MouseAtOffset(true, model.DigitColumn(12), 2);  // past the last byte: included
  EXPECT_EQ(model.CaretOffset(), 39);
  EXPECT_EQ(model.SelEnd(), 40);
  model.MouseAtOffset(true, model.DigitColumn(0), 0);
  EXPECT_EQ(model.SelStart(), 0);
  EXPECT_EQ(model.SelEnd(), 2);
}

// The first drag below the view takes the caret to the last whole row, 2 * 16 + 4 = 36, without
// scrolling. The next one scrolls a line and reaches 3 * 16 + 4 = 52. At the first row a single
// drag scrolls up at once, so the caret lands on 4, not 20.
TEST_F(Input, DragBelowTheLastVisibleLineScrolls) {
  Show(200, 3);
  model.MouseAtOffset(false, model.DigitColumn(4), 1);
  model.MouseAtOffset(true, model.DigitColumn(4), 3);  // the partial row below the view
  EXPECT_EQ(model.TopLine(), 0);
  EXPECT_EQ(model.CaretOffset(), 36);
  model.MouseAtOffset(true, model.DigitColumn(4), 3);
  EXPECT_EQ(model.TopLine(), 1);
  EXPECT_EQ(model.CaretOffset(), 52);
  EXPECT_EQ(model.SelStart(), 20);
  EXPECT_EQ(model.SelEnd(), 52);
  model.MouseAtOffset(true, model.DigitColumn(4), 0);  // back up at the first row
  EXPECT_EQ(model.TopLine(), 0);
  EXPECT_EQ(model.SelStart(), 4);
  EXPECT_EQ(model.SelEnd(), 20);
}

// A pointer resting at the top or bottom edge during a drag: each hover tick grows the
// selection by one line and keeps the caret in view, upward as downward.
TEST_F(Input, RestingAtAnEdgeGrowsTheSelectionLineByLine) {
  struct Case {
    const char* name;
    int32_t edge_row;  // 0: the first row; 5: the partial row below the view
  };
  for (const Case c : {Case{"up", 0}, Case{"down", 5}}) {
    SCOPED_TRACE(c.name);
    Show(1518, 5);
    model.VScroll(HexVScroll::ThumbPosition, 40);
    model.MouseAtOffset(false, model.DigitColumn(4), 2);
    const int32_t anchor = model.CaretOffset();
    ASSERT_EQ(anchor, 42 * 16 + 4);
    model.MouseAtOffset(true, model.DigitColumn(4), c.edge_row);  // the move to the edge
    // The growth is measured from here because the move to the edge covers a different distance in
    // each direction.
    const int32_t first = model.SelEnd() - model.SelStart();
    for (int tick = 1; tick <= 7; ++tick) {
      model.MouseAtOffset(true, model.DigitColumn(4), c.edge_row);
      EXPECT_EQ(model.SelEnd() - model.SelStart(), first + tick * 16) << "tick " << tick;
      const int32_t caret_line = model.LineOfCaret();
      EXPECT_GE(caret_line, model.TopLine());
      EXPECT_LT(caret_line, model.TopLine() + model.VisibleLines());
    }
    // Dragging up leaves the anchor as the exclusive end, dragging down as the start.
    EXPECT_EQ(c.edge_row == 0 ? model.SelEnd() : model.SelStart(), anchor);
    // There are eight drags at the edge, the first move included. Upward each scrolls a line: 40 -
    // 8 = 32. Downward the caret first crosses the two visible rows below the click, so only six
    // scroll: 40 + 6 = 46.
    EXPECT_EQ(model.TopLine(), c.edge_row == 0 ? 32 : 46);
  }
}

TEST_F(Input, SetDataOffsetKeepsTheCaretAboveTheLastLine) {
  Show(200, 4);
  model.SetDataOffset(3 * 16);
  EXPECT_EQ(model.TopLine(), 1);
  model.SetDataOffset(0);
  EXPECT_EQ(model.TopLine(), 0);
  view.offset_changes = 0;
  model.SetDataOffset(0);
  // Offset 200 is one past the last byte. It is refused without a notice, as are -1 and the offset
  // the caret already has.
  model.SetDataOffset(200);
  model.SetDataOffset(-1);
  EXPECT_EQ(view.offset_changes, 0);
}

TEST_F(Input, VerticalScrollRequests) {
  struct Case {
    HexVScroll code;
    int32_t position;
    int32_t top;
  };
  // 100 bytes are 7 lines; with 3 visible the top line runs 0 .. 4.
  const Case cases[] = {
      {HexVScroll::LineUp, 0, 1},        {HexVScroll::LineDown, 0, 3},
      {HexVScroll::PageUp, 0, 0},        {HexVScroll::PageDown, 0, 4},
      {HexVScroll::ThumbPosition, 9, 4}, {HexVScroll::ThumbPosition, -3, 0},
      {HexVScroll::ThumbPosition, 3, 3},
  };
  for (const Case& c : cases) {
    Show(100, 3);
    // From 2 a line step fits both ways, but a page of three overshoots both ends: 2 - 3 is cut to
    // 0 and 2 + 3 to 4.
    model.SetTopLine(2);
    model.VScroll(c.code, c.position);
    EXPECT_EQ(model.TopLine(), c.top) << static_cast<int>(c.code) << " " << c.position;
  }
}

TEST_F(Input, ResizeKeepsTheTopLineInRange) {
  Show(200, 3);  // 13 lines
  model.SetTopLine(10);
  model.SetVisibleLines(5);
  // The last top line that still fills the view is 13 - 5 = 8. With 20 visible lines everything
  // fits, so it falls to 0.
  EXPECT_EQ(model.TopLine(), 8);
  model.SetVisibleLines(20);
  EXPECT_EQ(model.TopLine(), 0);
}
