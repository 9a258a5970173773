#pragma once
#include "controls/digit_format.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace controls {

enum class TLabelType : uint8_t { ltShowAddress, ltShowOffset };
enum class TVisibleType : uint8_t { vtData = 1, vtASCII = 2, vtAll = 3 };

// Navigation keys of the hex view; None only refreshes the caret.
enum class HexKey : uint8_t { None, PageUp, PageDown, End, Home, Left, Up, Right, Down };

// Vertical scroll requests, as the scroll bar and the wheel make them.
enum class HexVScroll : uint8_t { LineUp, LineDown, PageUp, PageDown, ThumbPosition };

// The find request of the edit-control style interface: the end is exclusive.
struct HexFindRequest {
  int32_t start;
  int32_t end;
  const uint8_t* pattern;
  int32_t length;
};

// One line of the view: its text and the column of the caret's byte in it (-1: not here).
struct HexLine {
  std::string text;
  int caret_column = -1;
};

// What the model asks of the view that shows it. Lines are buffer lines.
class HexMemoView {
 public:
  virtual ~HexMemoView() = default;
  virtual void RepaintAll() = 0;
  virtual void RedrawLine(int32_t line) = 0;
  virtual void ScrollBarsChanged() = 0;
  virtual void OffsetChange() = 0;
  virtual void Change() = 0;
  virtual void CaretMoved() = 0;
};

// The hex view without its window: bytes, layout, caret, selection, typing and hit testing in
// character cells. THexMemo paints it and feeds it keys, clicks and scroll requests.
class HexMemoModel {
 public:
  // Offsets are signed 32-bit: a longer buffer is cut at this size.
  static constexpr uint32_t kMaxDataSize = std::numeric_limits<int32_t>::max();

  HexMemoModel() = default;
  HexMemoModel(const HexMemoModel&) = delete;
  HexMemoModel& operator=(const HexMemoModel&) = delete;

  void SetView(HexMemoView* view) { view_ = view; }

  // Buffer. Borrowed bytes are shown in place and typing writes into them; the caller keeps
  // them valid until the next EditBuffer, Clear, LoadFromFile or the end of the view. Copied
  // bytes are the view's own (zeros when bytes is null). The view's own bytes may be handed
  // back: they are always copied.
  void EditBuffer(uint8_t* bytes, uint32_t count, bool borrow);
  void EditBuffer(const uint8_t* bytes, uint32_t count);
  void Clear();
  void ReplaceData(const uint8_t* bytes, int32_t count, int32_t offset);
  // Bytes over the buffer from offset; what would land beyond the last byte is dropped.
  void PasteBytes(int32_t offset, const uint8_t* bytes, std::size_t count);
  // Bytes start .. end - 1; false for a span outside the buffer or reversed.
  bool CopyRange(int32_t start, int32_t end, std::vector<uint8_t>& out) const;
  void SaveToFile(const std::string& name) const;
  void LoadFromFile(const std::string& name);

  // Search; -1 when not found.
  int32_t Find(const uint8_t* pattern, int32_t start, int32_t end, int32_t length,
               bool matchCase) const;
  int32_t Find(uint16_t value, int32_t start, int32_t end) const;
  int32_t Find(uint32_t value, int32_t start, int32_t end) const;

  uint8_t GetByteAtCaret() const;
  uint16_t GetWordAtCaret() const;
  uint32_t GetDwordAtCaret() const;
  double GetFloatAtCaret() const;

  // Selection and caret.
  void SetSelStart(int32_t offset);
  void SetSelEnd(int32_t offset);
  void SelectAll();
  void SetDataOffset(int32_t offset);
  int32_t GetLinePos(int32_t line) const { return line * line_width_; }

  // Layout properties.
  void SetCodeFormat(TDigitFormat format);
  void SetAddressFormat(TDigitFormat format);
  void SetLabelType(TLabelType type);
  void SetAddressVisible(bool visible);
  void SetVisibleType(TVisibleType type);
  void SetReadOnly(bool readOnly) { read_only_ = readOnly; }
  void SetLineWidth(int32_t width);
  void SetTopLine(int32_t line);
  // The number of whole lines the window shows changed (a resize or a new font).
  void SetVisibleLines(int32_t lines);

  HexLine Format(int32_t line) const;

  // Input, in character cells of the line text (col) and view rows (row).
  void MoveByKey(HexKey key, bool extend);
  void KeyDown(HexKey key, bool ctrl, bool shift);
  void KeyPress(uint8_t ch);
  void MouseAtOffset(bool extend, int32_t col, int32_t row);
  void VScroll(HexVScroll code, int32_t position = 0);

  // The edit-control style requests.
  void GetSel(int32_t* start, int32_t* end) const;
  void SetSel(int32_t start, int32_t end);
  int32_t LineIndex(int32_t line) const;
  int32_t LineFromChar(int32_t offset) const;
  int32_t FindText(HexFindRequest& request, bool matchCase) const;
  std::vector<uint8_t> GetSelText() const;

  // Read access.
  const uint8_t* Data() const { return data_; }
  uint32_t DataSize() const { return data_size_; }
  int32_t CaretOffset() const { return caret_offset_; }
  int32_t SelStart() const { return sel_start_; }
  int32_t SelEnd() const { return sel_end_; }
  int32_t SelAnchor() const { return sel_anchor_; }
  // While the change of a typed key is reported: the byte the key changed (the caret may have
  // moved past it already); -1 at every other time.
  int32_t TypedOffset() const { return typed_offset_; }
  int DigitIndex() const { return digit_index_; }
  int32_t TopLine() const { return top_line_; }
  int32_t TotalLines() const { return total_lines_; }
  int32_t VisibleLines() const { return visible_lines_; }
  int32_t LineWidth() const { return line_width_; }
  int AddressChars() const { return address_chars_; }
  int AsciiColumn() const { return ascii_column_; }
  bool Modified() const { return modified_; }
  bool ReadOnly() const { return read_only_; }
  bool Borrowed() const { return borrowed_; }
  bool AddressVisible() const { return address_visible_; }
  TDigitFormat CodeFormat() const { return code_format_; }
  TDigitFormat AddressFormat() const { return address_format_; }
  TLabelType LabelType() const { return label_type_; }
  TVisibleType VisibleType() const { return visible_type_; }
  bool DigitPartShown() const { return (static_cast<int>(visible_type_) & 1) != 0; }
  bool CharPartShown() const { return (static_cast<int>(visible_type_) & 2) != 0; }
  int Digits() const { return digit_format_info(code_format_).digits; }
  // Character columns of a line: the widest line text, 0 for an empty view.
  int LineChars() const;
  // Column of byte j of a line in the digit part and in the character part.
  int DigitColumn(int32_t j) const;
  int CharColumn(int32_t j) const { return j + ascii_column_; }
  int32_t LineOfCaret() const { return line_width_ ? caret_offset_ / line_width_ : 0; }

 private:
  void Shown(uint32_t count);
  bool IsOwnByte(const uint8_t* byte) const;
  bool Select(int32_t offset, bool extend, bool past_end);
  void UpdateAsciiColumn();
  int32_t TotalLinesFor(uint32_t count) const;
  uint64_t ReadAtCaret(int bytes) const;

  void repaint() const {
    if (view_) view_->RepaintAll();
  }
  void redraw(int32_t line) const {
    if (view_) view_->RedrawLine(line);
  }
  void scroll_bars() const {
    if (view_) view_->ScrollBarsChanged();
  }
  void offset_change() const {
    if (view_) view_->OffsetChange();
  }
  void caret_moved() const {
    if (view_) view_->CaretMoved();
  }

  HexMemoView* view_ = nullptr;
  std::vector<uint8_t> own_;
  uint8_t* data_ = nullptr;
  uint32_t data_size_ = 0;
  bool borrowed_ = false;

  int32_t caret_offset_ = 0;
  int32_t typed_offset_ = -1;
  int digit_index_ = 1;
  int32_t sel_start_ = 0;
  int32_t sel_end_ = 0;
  int32_t sel_anchor_ = 0;
  int32_t total_lines_ = 0;
  int32_t visible_lines_ = 0;
  int32_t top_line_ = 0;
  int32_t line_width_ = 16;
  int address_chars_ = 10;
  int ascii_column_ = 61;
  bool read_only_ = false;
  bool modified_ = false;
  bool address_visible_ = true;
  TLabelType label_type_ = TLabelType::ltShowOffset;
  TDigitFormat code_format_ = TDigitFormat::dfHexadecimal;
  TDigitFormat address_format_ = TDigitFormat::dfHexadecimal;
  TVisibleType visible_type_ = TVisibleType::vtAll;
};

}  // namespace controls
