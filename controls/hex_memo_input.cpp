// Caret, selection, keyboard, mouse and scrolling of the hex view, in character cells.
#include "controls/hex_memo_model.h"

#include <algorithm>

namespace controls {

// Extending keeps the anchor and spans to offset (through it when the move went past the end);
// otherwise the selection collapses onto offset. True when the selection may look different.
bool HexMemoModel::Select(int32_t offset, bool extend, bool past_end) {
  // The end is exclusive, so a move to the right leaves out the byte under the caret. With 10
  // bytes and the anchor at 4, a move to 9 selects 4 to 8; only past_end raises the end to 10 and
  // takes in the last byte.
  if (extend) {
    if (offset < sel_anchor_) {
      sel_start_ = offset;
      sel_end_ = sel_anchor_;
    } else {
      sel_start_ = sel_anchor_;
      sel_end_ = offset + (past_end ? 1 : 0);
    }
    return true;
  }
  const bool was_shown = sel_start_ != sel_end_;
  sel_start_ = sel_end_ = sel_anchor_ = offset;
  return was_shown;
}

// Works out a target that may lie outside the buffer, clamps it, scrolls just far enough to show
// its line and then tells the view. A target at or beyond the size lands on the last byte with
// past_end set for Select. The sums are 64-bit so that adding a page cannot overflow.
void HexMemoModel::MoveByKey(HexKey key, bool extend) {
  const int64_t old = caret_offset_;
  const int64_t size = data_size_;
  const int64_t lw = line_width_;
  const int64_t page = int64_t{visible_lines_} * lw;
  int64_t a = old;
  switch (key) {
    case HexKey::PageUp: a = old < page ? old % lw : old - page; break;
    case HexKey::PageDown:
      a = old < size - page && visible_lines_ < total_lines_ ? old + page : size;
      break;
    case HexKey::End: a = old / lw == total_lines_ - 1 ? size : (old / lw + 1) * lw - 1; break;
    case HexKey::Home: a = old / lw * lw; break;
    case HexKey::Left: a = old - 1; break;
    case HexKey::Up: a = old >= lw ? old - lw : old; break;
    case HexKey::Right: a = old + 1; break;
    case HexKey::Down: a = old < size - lw ? old + lw : (size < lw ? size : old); break;
    case HexKey::None: break;
  }
  bool past_end = false;
  if (a < 0) a = 0;
  if (a >= size) {
    a = size - 1;
    past_end = true;
  }
  if (a < 0) a = 0;  // empty view

  const int64_t n = a / lw;
  int64_t top = top_line_;
  if (n >= top_line_ + visible_lines_)
    top = n - visible_lines_ + 1;
  else if (n < top_line_)
    top = n;

  // past_end counts even when the offset is unchanged: Shift+Right on the last byte cannot move
  // the caret but must still add that byte to the selection.
  if (key == HexKey::None || a != old || past_end) {
    const auto offset = static_cast<int32_t>(a);
    caret_offset_ = offset;
    bool repaint_due = false;
    // None takes the full repaint because KeyDown sets caret_offset_ before passing it, so old is
    // no longer the line the caret came from.
    if (key != HexKey::None && top == top_line_) {
      redraw(static_cast<int32_t>(old / lw));
      redraw(static_cast<int32_t>(n));
    } else {
      SetTopLine(static_cast<int32_t>(top));
      repaint_due = true;
    }
    if (Select(offset, extend, past_end)) repaint_due = true;
    if (repaint_due) repaint();
    scroll_bars();
    offset_change();
  }
  caret_moved();
}

void HexMemoModel::KeyDown(HexKey key, bool ctrl, bool shift) {
  if (data_size_ == 0) return;
  if (!ctrl) {
    if (key != HexKey::None) MoveByKey(key, shift);
    return;
  }
  switch (key) {
    case HexKey::Home:
    case HexKey::PageUp:
      // Index 0 is the character part and stays as it is; 1 and up count the digits of a byte from
      // the left.
      if (digit_index_ == 2) digit_index_ = 1;
      caret_offset_ = 0;
      MoveByKey(HexKey::None, false);
      break;
    case HexKey::End:
    case HexKey::PageDown:
      if (digit_index_ == 1) digit_index_ = 2;
      caret_offset_ = static_cast<int32_t>(data_size_) - 1;
      MoveByKey(HexKey::None, false);
      break;
    // The caret only goes to a part that is shown.
    case HexKey::Left:
      if (DigitPartShown()) {
        digit_index_ = 1;
        redraw(LineOfCaret());
      }
      break;
    case HexKey::Right:
      if (CharPartShown()) {
        digit_index_ = 0;
        redraw(LineOfCaret());
      }
      break;
    default: break;
  }
}

void HexMemoModel::KeyPress(uint8_t ch) {
  if (read_only_ || data_size_ == 0 || (ch >= 1 && ch <= 31)) return;
  const int32_t typed = caret_offset_;
  uint8_t& byte = data_[typed];
  if (digit_index_ > 0) {
    const auto [radix, digits] = digit_format_info(code_format_);
    // The digit's place is counted from the right: with two digits, index 1 gives place 1 and
    // index 2 gives place 0.
    byte = static_cast<uint8_t>(ModifyInteger(byte, radix, digits - digit_index_, ch));
    if (digit_index_ == digits) {
      digit_index_ = 1;
      MoveByKey(HexKey::Right, false);
    } else {
      ++digit_index_;
      redraw(LineOfCaret());
    }
  } else {
    byte = ch;
    MoveByKey(HexKey::Right, false);
  }
  if (static_cast<uint32_t>(caret_offset_) + 1 == data_size_) MoveByKey(HexKey::None, false);
  if (view_) {
    typed_offset_ = typed;
    view_->Change();
    typed_offset_ = -1;
  }
  modified_ = true;
}

void HexMemoModel::MouseAtOffset(bool extend, int32_t col, int32_t row) {
  const int64_t size = data_size_;
  const int64_t lw = line_width_;
  const int64_t line_first = (int64_t{top_line_} + row) * lw;
  int64_t e = caret_offset_;
  bool past_end = false;
  if (CharPartShown() && col >= ascii_column_ && col < ascii_column_ + lw) {
    digit_index_ = 0;
    const int64_t o = line_first + col - ascii_column_;
    if (o >= 0 && o < size) e = o;
  }
  // A byte takes its digits and one blank, and the "- " in mid-line takes two more cells. With two
  // digits, width 16 and the address shown, column 37 gives k = 27 - 2 = 25: byte 25 / 3 = 8,
  // digit 25 % 3 + 1 = 2.
  const int w = Digits() + 1;
  if (DigitPartShown() && col >= address_chars_ && col < w * lw + address_chars_ + 2) {
    int64_t k = col - address_chars_;
    if (col >= w * lw / 2 + address_chars_) k -= 2;
    digit_index_ = static_cast<int>(k % w) + 1;
    if (digit_index_ == w) digit_index_ = 1;  // the blank behind a byte: its first digit
    const int64_t o = k / w + line_first;
    if (o < size) {
      if (o >= 0) e = o;
    } else if (size > 0) {
      e = size - 1;
      past_end = true;
    }
  }

  const auto offset = static_cast<int32_t>(e);
  const bool sel_changed = Select(offset, extend, past_end);
  const int64_t line = e / lw;
  // Once the caret went up to the first row, the pointer resting there points at the caret:
  // that still means a line further up while there is one.
  const bool at_top_edge = extend && line <= top_line_ && top_line_ > 0;

  if (offset == caret_offset_ && !at_top_edge) {
    if (sel_changed)
      repaint();
    else
      redraw(LineOfCaret());
    return;
  }
  // Dragging on or above the first row: the caret first takes the pointer's byte, then Up goes one
  // line further, which scrolls as long as there is a line above.
  if (extend && line <= top_line_) {
    caret_offset_ = offset;
    MoveByKey(HexKey::Up, true);
    repaint();  // on the first line there is nothing to scroll, but the selection grew
    return;
  }
  // Below the last row the caret does not jump to the pointer: Down steps one line from where it
  // stands, and if it moves, its own selection replaces the one made above.
  if (extend && line - top_line_ >= visible_lines_) {
    MoveByKey(HexKey::Down, true);
    repaint();
    return;
  }
  const int32_t old = caret_offset_;
  caret_offset_ = offset;
  offset_change();
  if (sel_changed) {
    repaint();
    return;
  }
  if (old / line_width_ >= top_line_) redraw(old / line_width_);
  redraw(LineOfCaret());
}

void HexMemoModel::VScroll(HexVScroll code, int32_t position) {
  int64_t top = top_line_;
  switch (code) {
    case HexVScroll::LineUp: top -= 1; break;
    case HexVScroll::LineDown:
      if (top < total_lines_ - 1) top += 1;
      break;
    // A page is one line less than the visible count, so one line stays in sight: with 10 visible
    // lines, top 20 becomes 11.
    case HexVScroll::PageUp: top -= visible_lines_ - 1; break;
    case HexVScroll::PageDown:
      if (top < total_lines_ - 1) top += visible_lines_ - 1;
      break;
    case HexVScroll::ThumbPosition: top = position; break;
  }
  const int32_t before = top_line_;
  SetTopLine(static_cast<int32_t>(std::clamp<int64_t>(top, 0, total_lines_)));
  scroll_bars();
  if (top_line_ != before) repaint();
}

void HexMemoModel::SetDataOffset(int32_t offset) {
  if (offset < 0 || static_cast<uint32_t>(offset) >= data_size_ || offset == caret_offset_) return;
  const int32_t n = offset / line_width_;
  int32_t top = top_line_;
  if (n < top_line_)
    top = n;
  else if (n >= top_line_ + visible_lines_ - 1)
    top = n - visible_lines_ + 2;  // the caret's line stands second to last
  caret_offset_ = offset;
  SetTopLine(top);
  scroll_bars();
  offset_change();
  repaint();
}

// SetSel stores its ends in the order given, so they may be reversed here.
void HexMemoModel::GetSel(int32_t* start, int32_t* end) const {
  if (start) *start = std::min(sel_start_, sel_end_);
  if (end) *end = std::max(sel_start_, sel_end_);
}

void HexMemoModel::SetSel(int32_t start, int32_t end) {
  const auto size = static_cast<int32_t>(data_size_);
  // Ends outside the buffer are cut, not refused. Neither the anchor nor the caret follows, so a
  // later extending move starts from the old anchor.
  sel_start_ = std::clamp(start, 0, size);
  sel_end_ = std::clamp(end, 0, size);
  repaint();
}

int32_t HexMemoModel::LineIndex(int32_t line) const {
  // The product fits 32 bits because a line below total_lines_ starts within the buffer. As an
  // argument, -1 asks for the caret's line.
  if (line >= 0 && line < total_lines_) return line * line_width_;
  if (line == -1) return LineOfCaret() * line_width_;
  return -1;
}

int32_t HexMemoModel::LineFromChar(int32_t offset) const {
  if (offset >= 0 && static_cast<uint32_t>(offset) < data_size_) return offset / line_width_;
  if (offset == -1) return LineOfCaret();
  return -1;
}

int32_t HexMemoModel::FindText(HexFindRequest& request, bool matchCase) const {
  if (request.start == 0 && request.end == -1) request.end = static_cast<int32_t>(data_size_) - 1;
  return Find(request.pattern, request.start, request.end, request.length, matchCase);
}

std::vector<uint8_t> HexMemoModel::GetSelText() const {
  // A reversed selection counts as empty here, unlike in GetSel, which swaps the ends.
  if (sel_end_ <= sel_start_) return {};
  return {data_ + sel_start_, data_ + sel_end_};
}

}  // namespace controls
