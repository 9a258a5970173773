// The hex view's bytes, layout, search and files, without a window.
#include "controls/bm_str_matcher.h"
#include "controls/hex_memo_model.h"
#include "tests/controls/recording_view.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace controls;
namespace fs = std::filesystem;

namespace {

// Checks the hex view model's data side: who owns the bytes, how a line becomes text, selection
// limits, replacing, pasting, searching, and loading and saving. Most tests pass a byte vector to
// Show, act on the model, then compare its data, its formatted lines or the calls counted by the
// recording view. Show is often given a temporary, so it relies on EditBuffer copying when the
// borrow argument is left out. The file tests put scripted message boxes in place first, so a
// reported error can be read back as data.
std::vector<uint8_t> counting(std::size_t n) {
  std::vector<uint8_t> bytes(n);
  std::iota(bytes.begin(), bytes.end(), uint8_t{0});
  return bytes;
}

// The braces pick the iterator-pair constructor, since iterators do not convert to bytes. The
// length comes from the string, so embedded zeros are kept.
std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

struct Fixture : ::testing::Test {
  HexMemoModel model;
  controlstest::RecordingView view;
  Fixture() { model.SetView(&view); }
  void Show(const std::vector<uint8_t>& bytes) {
    model.EditBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
  }
};

}  // namespace

using HexMemoBuffer = Fixture;

// The last argument says whether to borrow. A copy of nothing still has the asked size, filled
// with zeros, and 20 bytes make two lines. A borrowed null has no memory to show, so the model
// ends up empty.
TEST_F(HexMemoBuffer, NullBytesCopiedAreZerosAndBorrowedShowNothing) {
  model.EditBuffer(nullptr, 20, false);
  EXPECT_EQ(model.DataSize(), 20u);
  EXPECT_EQ(model.TotalLines(), 2);
  EXPECT_EQ(model.Data()[19], 0);
  model.EditBuffer(nullptr, 20, true);
  EXPECT_EQ(model.DataSize(), 0u);
  EXPECT_EQ(model.TotalLines(), 0);
}

TEST_F(HexMemoBuffer, BorrowedBytesAreEditedInPlace) {
  std::vector<uint8_t> mine(4, 0);
  model.EditBuffer(mine.data(), 4, true);
  EXPECT_TRUE(model.Borrowed());
  // A key sets one hex digit, here the high one, so 0x00 becomes 0xA0 in the caller's vector.
  // Clear then lets go of the vector without writing to it.
  model.KeyPress('A');
  EXPECT_EQ(mine[0], 0xA0);
  model.Clear();
  EXPECT_FALSE(model.Borrowed());
  EXPECT_EQ(mine[0], 0xA0);  // still the caller's
}

// The view's own bytes handed back to it, whole or in part, copied or borrowed: the bytes are
// taken before the old buffer goes.
TEST_F(HexMemoBuffer, OwnBytesHandedBackAreKept) {
  struct Case {
    const char* name;
    uint32_t from;
    uint32_t count;
    bool borrow;
  };
  for (const Case c :
       {Case{"whole", 0, 1518, false}, Case{"tail", 5, 1000, false},
        Case{"whole, borrowed", 0, 1518, true}, Case{"tail, borrowed", 7, 20, true}}) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> frame = counting(1518);
    Show(frame);
    // Data gives read-only access, while borrowing needs a writable pointer; the cast lets one
    // pointer serve both kinds of case.
    uint8_t* own = const_cast<uint8_t*>(model.Data());
    model.EditBuffer(own + c.from, c.count, c.borrow);
    ASSERT_EQ(model.DataSize(), c.count);
    // Even a request to borrow ends in an owned copy here, because the pointer leads into storage
    // the model is about to replace.
    EXPECT_FALSE(model.Borrowed());
    EXPECT_TRUE(std::equal(model.Data(), model.Data() + c.count, frame.begin() + c.from));
    model.KeyDown(HexKey::Home, true, false);  // the first digit of the first byte
    // Typing shows that the new buffer can be written, not just read. Ctrl+Home comes first
    // because the previous case's key left the caret on the second digit.
    model.KeyPress('F');
    EXPECT_EQ(model.Data()[0] >> 4, 0xF);
  }
  const std::vector<uint8_t> frame = counting(64);
  Show(frame);
  model.EditBuffer(model.Data(), model.DataSize());
  EXPECT_TRUE(std::equal(model.Data(), model.Data() + 64, frame.begin()));
}

TEST_F(HexMemoBuffer, LineTextOfTheDefaultLayout) {
  std::vector<uint8_t> bytes = counting(17);
  bytes[0] = 0x1F;
  bytes[1] = 0x20;
  bytes[2] = 0x7F;
  bytes[3] = 0x80;
  bytes[4] = 0xFF;
  bytes[5] = 'A';
  bytes[16] = 'z';
  Show(bytes);
  const HexLine first = model.Format(0);
  // The literal is split after \xFF because the A that follows is a hex digit and would be read as
  // part of the escape. Of these bytes 0x1F shows as a dot, while 0x7F, 0x80 and 0xFF appear
  // unchanged.
  EXPECT_EQ(first.text, "00000000: 1F 20 7F 80 FF 41 06 07 - 08 09 0A 0B 0C 0D 0E 0F  "
                        ". \x7F\x80\xFF"
                        "A..........");
  // 10 for the address, 16 * 3 for the digits, 2 for the dash, 1 blank and 16 characters make 77.
  EXPECT_EQ(first.text.size(), 77u);
  EXPECT_EQ(first.caret_column, 10);
  const HexLine second = model.Format(1);
  // Missing bytes are padded so the columns stay aligned: seven blanks of three before the dash,
  // eight after it, then 15 in the character part.
  EXPECT_EQ(second.text, "00000010: 7A " + std::string(21, ' ') + "- " + std::string(24, ' ') +
                             " z" + std::string(15, ' '));
  EXPECT_EQ(second.caret_column, -1);
  EXPECT_TRUE(model.Format(2).text.empty());
}

// Bytes without a glyph in the code page show as "." like the control codes; all others as
// themselves.
TEST_F(HexMemoBuffer, CharacterPartOfEveryByteValue) {
  const std::vector<uint8_t> all = counting(256);
  Show(all);
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int value = 0; value < 256; ++value) {
    const bool dot = value < 32 || value == 0x81 || value == 0x8D || value == 0x8F ||
                     value == 0x90 || value == 0x9D;
    const std::string text = model.Format(value / 16).text;
    // The cast keeps bytes from 0x80 up from comparing as negative numbers where char is signed.
    EXPECT_EQ(static_cast<uint8_t>(text[static_cast<std::size_t>(model.CharColumn(value % 16))]),
              dot ? '.' : value)
        << "byte " << value;
  }
}

TEST_F(HexMemoBuffer, AddressColumnInDecimal) {
  Show(counting(48));
  model.SetAddressFormat(TDigitFormat::dfDecimal);
  EXPECT_EQ(model.Format(2).text.substr(0, 10), "00000032: ");
  model.SetAddressFormat(TDigitFormat::dfOctal);  // not an address format: ignored
  EXPECT_EQ(model.AddressFormat(), TDigitFormat::dfDecimal);
}

TEST_F(HexMemoBuffer, LayoutColumnsFollowTheProperties) {
  struct Case {
    const char* name;
    TDigitFormat code;
    TVisibleType visible;
    bool address;
    int line_width;
    int ascii_column;
    std::size_t line_chars;
  };
  const Case cases[] = {
      {"default", TDigitFormat::dfHexadecimal, TVisibleType::vtAll, true, 16, 61, 77},
      {"no address", TDigitFormat::dfHexadecimal, TVisibleType::vtAll, false, 16, 51, 67},
      {"decimal", TDigitFormat::dfDecimal, TVisibleType::vtAll, true, 16, 77, 93},
      {"binary", TDigitFormat::dfBinary, TVisibleType::vtAll, true, 8, 85, 93},
      {"characters only", TDigitFormat::dfHexadecimal, TVisibleType::vtASCII, true, 64, 10, 74},
      {"digits only", TDigitFormat::dfHexadecimal, TVisibleType::vtData, true, 16, 61, 61},
  };
  for (const Case& c : cases) {
    // A new model for each case keeps one layout from leaking into the next. It has no view
    // attached, so the setters must work without one.
    HexMemoModel m;
    const std::vector<uint8_t> bytes = counting(200);
    m.EditBuffer(bytes.data(), 200);
    // The order matters: the visible type also sets the line width, so setting it after the binary
    // format would give 16 bytes a line instead of 8.
    m.SetVisibleType(c.visible);
    m.SetCodeFormat(c.code);
    m.SetAddressVisible(c.address);
    EXPECT_EQ(m.LineWidth(), c.line_width) << c.name;
    EXPECT_EQ(m.AsciiColumn(), c.ascii_column) << c.name;
    EXPECT_EQ(m.Format(0).text.size(), c.line_chars) << c.name;
    EXPECT_EQ(static_cast<std::size_t>(m.LineChars()), c.line_chars) << c.name;
  }
}

// Going to characters only and back leaves 16 bytes on a line in binary, the longest line in these
// tests: 10 + 16 * 9 + 3 + 16 = 173. The line must hold all of it.
TEST_F(HexMemoBuffer, BinaryDigitsOnSixteenByteLinesAreHeldWhole) {
  Show(counting(16));
  model.SetCodeFormat(TDigitFormat::dfBinary);
  model.SetVisibleType(TVisibleType::vtASCII);
  model.SetVisibleType(TVisibleType::vtAll);
  EXPECT_EQ(model.Format(0).text.size(), 173u);
}

// The end is exclusive, so it may equal the size, 20, while the start has to lie on a byte. A
// refused offset leaves the old value, which is why each case begins at 7.
TEST_F(HexMemoBuffer, SelectionBounds) {
  Show(counting(20));
  struct Case {
    int32_t offset;
    bool start_taken;
    bool end_taken;
  };
  const Case cases[] = {
      {-1, false, false}, {0, true, true}, {19, true, true}, {20, false, true}, {21, false, false}};
  for (const Case& c : cases) {
    model.SetSel(7, 7);
    model.SetSelStart(c.offset);
    model.SetSelEnd(c.offset);
    EXPECT_EQ(model.SelStart(), c.start_taken ? c.offset : 7) << c.offset;
    EXPECT_EQ(model.SelEnd(), c.end_taken ? c.offset : 7) << c.offset;
  }
  const int repaints = view.repaints;
  model.SetSelStart(3);
  EXPECT_EQ(view.repaints, repaints);  // the hosts repaint through the colour
  model.SelectAll();
  EXPECT_EQ(model.SelStart(), 0);
  EXPECT_EQ(model.SelEnd(), 20);
}

// The count is cut to what fits: at offset 6 of 8 only two of the five bytes are written. A
// negative offset or count writes nothing.
TEST_F(HexMemoBuffer, ReplaceNeverWritesPastTheEnd) {
  struct Case {
    const char* name;
    int32_t offset;
    int32_t count;
    std::vector<uint8_t> expected;
  };
  const std::vector<uint8_t> patch = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5};
  const Case cases[] = {
      {"at 0", 0, 5, {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 5, 6, 7}},
      {"at the end", 8, 5, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"two before the end", 6, 5, {0, 1, 2, 3, 4, 5, 0xA1, 0xA2}},
      {"negative", -1, 5, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"negative count", 0, -3, {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    Show(counting(8));
    model.ReplaceData(patch.data(), c.count, c.offset);
    EXPECT_EQ(std::vector<uint8_t>(model.Data(), model.Data() + 8), c.expected) << c.name;
    // Replacing is a call by the program, not typing, so it neither marks the data as modified nor
    // notifies the view.
    EXPECT_FALSE(model.Modified()) << c.name;
  }
  EXPECT_EQ(view.changes, 0);
}

TEST_F(HexMemoBuffer, PasteIsCutAtTheEnd) {
  struct Case {
    int32_t offset;
    std::vector<uint8_t> expected;
  };
  const Case cases[] = {
      {7, {0, 1, 2, 3, 4, 5, 6, 0xB1}},
      {0, {0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 5, 6, 7}},
      {8, {0, 1, 2, 3, 4, 5, 6, 7}},
      {-2, {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  const std::vector<uint8_t> clip = {0xB1, 0xB2, 0xB3, 0xB4, 0xB5};
  for (const Case& c : cases) {
    Show(counting(8));
    model.SetReadOnly(true);  // not consulted by paste
    model.PasteBytes(c.offset, clip.data(), clip.size());
    EXPECT_EQ(std::vector<uint8_t>(model.Data(), model.Data() + 8), c.expected) << c.offset;
    // Paste overwrites and never grows the buffer, so at offset 7 one byte is taken and the other
    // four are dropped.
    EXPECT_EQ(model.DataSize(), 8u);
  }
}

TEST_F(HexMemoBuffer, CopyRangeNeedsASpanInsideTheBuffer) {
  Show(counting(10));
  // Starts non-empty to prove that an empty but valid range clears the output and still succeeds.
  std::vector<uint8_t> out = {1};
  EXPECT_TRUE(model.CopyRange(5, 5, out));
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(model.CopyRange(8, 10, out));
  EXPECT_EQ(out, (std::vector<uint8_t>{8, 9}));
  EXPECT_FALSE(model.CopyRange(6, 5, out));
  EXPECT_FALSE(model.CopyRange(-1, 5, out));
  EXPECT_FALSE(model.CopyRange(0, 11, out));
}

// A start above the end searches backward. Forward, a match must finish by the end: "ij" at 8
// needs 8 + 2 = 10, so an end of 9 misses it. Backward, it must finish by the start and begin no
// lower than the end, so "ab" at 0 is lost when the end is 1. An empty pattern matches at the
// start position itself.
TEST_F(HexMemoBuffer, FindAtTheBounds) {
  // "abcdefghij" with "ij" at 8 and "ab" at 0.
  Show(bytes_of("abcdefghij"));
  struct Case {
    const char* name;
    std::string pattern;
    int32_t start;
    int32_t end;
    bool match_case;
    int32_t expected;
  };
  const Case cases[] = {
      {"forward to the end finds the last bytes", "ij", 0, 10, true, 8},
      {"forward end is exclusive", "ij", 0, 9, true, -1},
      {"forward lowest match", "c", 0, 10, true, 2},
      {"forward from the match", "ij", 8, 10, true, 8},
      {"forward past the match", "ij", 9, 10, true, -1},
      {"backward from 10 checks 8", "ij", 10, 0, true, 8},
      {"backward from 9 misses 8", "ij", 9, 0, true, -1},
      {"backward reaches 0", "ab", 10, 0, true, 0},
      {"backward end bounds", "ab", 10, 1, true, -1},
      {"empty pattern forward", "", 3, 10, true, 3},
      {"empty pattern backward", "", 7, 2, true, 7},
      {"bounds brought into the buffer", "ij", -5, 99, true, 8},
      {"case differs", "IJ", 0, 10, true, -1},
      {"case folded", "IJ", 0, 10, false, 8},
      {"longer than the span", "abcdefghijk", 0, 10, true, -1},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> p = bytes_of(c.pattern);
    EXPECT_EQ(model.Find(p.data(), c.start, c.end, static_cast<int32_t>(p.size()), c.match_case),
              c.expected)
        << c.name;
  }
}

// Laid at 0, the pattern's last byte B meets the text's a. A skip worked out from the unfolded a,
// which XAB lacks, would jump three bytes and pass the match at 1; folded to A, it moves just one.
TEST_F(HexMemoBuffer, CaseInsensitiveFindDoesNotSkipAMatch) {
  Show(bytes_of("Qxab"));
  const std::vector<uint8_t> p = bytes_of("XAB");
  EXPECT_EQ(model.Find(p.data(), 0, 4, 3, false), 1);
  EXPECT_EQ(model.Find(p.data(), 0, 4, 3, true), -1);
  EXPECT_EQ(model.Find(p.data(), 4, 0, 3, false), 1);
}

TEST(BMStrMatcher, AgreesWithAPlainSearch) {
  // The fixed seed makes every run use the same texts, so a failing round number can be repeated.
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> letter(0, 5);
  // Few letters make matches and near misses frequent. The zero must not end a text early, and
  // 0xE1 must work as a byte above 0x7F that has no case to fold.
  const char alphabet[] = {'a', 'b', 'A', 'B', '\0', '\xE1'};
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> text(static_cast<std::size_t>(rng() % 40));
    for (auto& b : text) b = static_cast<uint8_t>(alphabet[letter(rng)]);
    std::vector<uint8_t> pattern(1 + rng() % 4);
    for (auto& b : pattern) b = static_cast<uint8_t>(alphabet[letter(rng)]);
    const bool match_case = rng() % 2 == 0;
    const auto fold = [&](uint8_t b) {
      return !match_case && b >= 'a' && b <= 'z' ? static_cast<uint8_t>(b - 32) : b;
    };
    const auto n = static_cast<int32_t>(text.size());
    const auto m = static_cast<int32_t>(pattern.size());
    int32_t expected = -1;
    // The reference tries each start in turn and stops at the first full match, so the matcher has
    // to return the lowest offset.
    for (int32_t s = 0; s + m <= n && expected < 0; ++s) {
      bool all = true;
      for (int32_t j = 0; j < m; ++j) all = all && fold(text[s + j]) == fold(pattern[j]);
      if (all) expected = s;
    }
    const BMStrMatcher matcher(pattern.data(), m, match_case);
    ASSERT_EQ(matcher.Search(text.data(), 0, n), n == 0 ? -1 : expected) << round;
  }
}

// 0x1234 is stored as 34 12, found at 1 going forward and at 5 going backward. The braces fix the
// width of the value and with it how many bytes are compared.
TEST_F(HexMemoBuffer, FindsLittleEndianValues) {
  Show({0x00, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12});
  EXPECT_EQ(model.Find(uint16_t{0x1234}, 0, 7), 1);
  EXPECT_EQ(model.Find(uint16_t{0x1234}, 7, 0), 5);
  EXPECT_EQ(model.Find(uint32_t{0x12345678}, 0, 7), 3);
  EXPECT_EQ(model.Find(uint32_t{0x12345679}, 0, 7), -1);
}

TEST_F(HexMemoBuffer, ValuesAtTheCaret) {
  EXPECT_EQ(model.GetDwordAtCaret(), 0u);
  Show({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09});
  EXPECT_EQ(model.GetByteAtCaret(), 0x01);
  EXPECT_EQ(model.GetWordAtCaret(), 0x0201);
  EXPECT_EQ(model.GetDwordAtCaret(), 0x04030201u);
  model.SetDataOffset(7);
  EXPECT_EQ(model.GetDwordAtCaret(), 0x0908u);  // past the end reads as zeros
  Show({0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
  // As a little-endian double, 1.0 is six zero bytes, then F0 3F. All eight are read only because
  // showing a new buffer put the caret back on 0.
  EXPECT_EQ(model.GetFloatAtCaret(), 1.0);
}

TEST_F(HexMemoBuffer, EditRequestsOfTheMessageInterface) {
  Show(counting(40));  // three lines
  EXPECT_EQ(model.LineIndex(0), 0);
  EXPECT_EQ(model.LineIndex(2), 32);
  EXPECT_EQ(model.LineIndex(3), -1);
  EXPECT_EQ(model.LineFromChar(0), 0);
  EXPECT_EQ(model.LineFromChar(39), 2);
  EXPECT_EQ(model.LineFromChar(40), -1);
  model.SetDataOffset(20);
  // An argument of -1 asks about the caret's line, which starts at 16 for offset 20; as a result,
  // -1 means out of range.
  EXPECT_EQ(model.LineIndex(-1), 16);
  EXPECT_EQ(model.LineFromChar(-1), 1);

  // A reversed pair is reported in order by GetSel, yet yields no selected text. Either output
  // pointer may be null.
  model.SetSel(30, 5);
  int32_t low = 0;
  int32_t high = 0;
  model.GetSel(&low, nullptr);
  model.GetSel(nullptr, &high);
  EXPECT_EQ(low, 5);
  EXPECT_EQ(high, 30);
  EXPECT_TRUE(model.GetSelText().empty());
  // SetSel cuts offsets to the buffer, whereas SetSelStart and SetSelEnd refuse them.
  model.SetSel(-4, 99);
  EXPECT_EQ(model.SelStart(), 0);
  EXPECT_EQ(model.SelEnd(), 40);
  model.SetSel(2, 5);
  EXPECT_EQ(model.GetSelText(), (std::vector<uint8_t>{2, 3, 4}));

  const uint8_t last[] = {38, 39};
  // An end of -1 is replaced by the last offset, 39, and written back into the request. The two
  // bytes at 38 would finish at 40, so they are not found, while the single byte 38 finishes at 39
  // and is.
  HexFindRequest whole{0, -1, last, 2};
  EXPECT_EQ(model.FindText(whole, true), -1);  // the end is exclusive
  EXPECT_EQ(whole.end, 39);
  HexFindRequest early{0, 39, last + 0, 1};
  EXPECT_EQ(model.FindText(early, true), 38);
}

TEST_F(HexMemoBuffer, ClearForgetsTheSelectionAnchor) {
  Show(counting(100));
  model.SetDataOffset(90);
  // Sets the anchor at 90. The shifted move that follows takes the caret on and leaves the anchor
  // in place.
  model.MoveByKey(HexKey::None, false);
  model.MoveByKey(HexKey::Right, true);
  EXPECT_EQ(model.SelAnchor(), 90);
  Show(counting(10));
  // An anchor of 90 would lie outside the new ten bytes, and the next shifted move would select
  // from there.
  EXPECT_EQ(model.SelAnchor(), 0);
  model.MoveByKey(HexKey::Right, true);
  EXPECT_EQ(model.SelStart(), 0);
  EXPECT_EQ(model.SelEnd(), 1);
}

TEST_F(HexMemoBuffer, SavedAndLoadedRaw) {
  testsupport::ScriptedBoxes boxes;
  // The process id in the name keeps test runs at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("hexmemo_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string empty = (dir / "empty.bin").string();
  model.SaveToFile(empty);
  EXPECT_TRUE(fs::exists(empty));
  EXPECT_EQ(fs::file_size(empty), 0u);

  const std::vector<uint8_t> bytes = counting(300);
  Show(bytes);
  const std::string full = (dir / "full.bin").string();
  model.SaveToFile(full);
  HexMemoModel other;
  other.LoadFromFile(full);
  EXPECT_EQ(std::vector<uint8_t>(other.Data(), other.Data() + other.DataSize()), bytes);
  EXPECT_EQ(other.TotalLines(), 19);
  EXPECT_FALSE(other.Borrowed());
  EXPECT_TRUE(boxes.shown().empty());

  other.LoadFromFile((dir / "missing.bin").string());
  other.LoadFromFile(dir.string());  // a folder is no file
  model.SaveToFile((dir / "no" / "such" / "folder").string());
  // One box for each of the three failed calls: a missing file, a folder in place of a file, and a
  // path whose parent does not exist.
  ASSERT_EQ(boxes.shown().size(), 3u);
  for (const auto& box : boxes.shown()) {
    EXPECT_EQ(box.text, "Cannot open file.");
    EXPECT_EQ(box.title, "THexMemo");
    EXPECT_EQ(box.icon, platform::Icon::Error);
  }
  EXPECT_EQ(other.DataSize(), 300u);  // unchanged by the failed loads
  fs::remove_all(dir);
}

TEST_F(HexMemoBuffer, FailedWriteIsReportedAndKeepsTheOldFile) {
  const testsupport::TempFolder dir;
  const fs::path file = dir.write("kept.bin", "old");
  testsupport::ScriptedBoxes boxes;
  Show(counting(5000));
  // A file size limit makes the write fail half-way, as a full disk would.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // By default this signal ends the process when the limit is passed. Ignored, it lets the write
  // return an error that the model can report.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so the process may raise it again. Limit and handler are
  // restored before the checks, so later file output is not cut.
  small.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &small);
  model.SaveToFile(file.string());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Write File Failure");
  EXPECT_EQ(testsupport::ReadFile(file), "old");
  // The kept file is the single entry left, so the failed save leaves no partial file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// This device can be opened but fails every write as if full. Getting the open error rather than
// the write error shows that the model turns the path down before writing.
TEST_F(HexMemoBuffer, DeviceIsNeverWrittenTo) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  testsupport::ScriptedBoxes boxes;
  Show(counting(5000));
  model.SaveToFile("/dev/full");
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Cannot open file.");
}
