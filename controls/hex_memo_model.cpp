/*
 * Keeps the bytes of a hex view and turns them into lines of text. A new buffer passes through
 * Clear, which drops the old one and resets caret and selection, and then through Shown, which
 * computes the line count and tells the view. Bytes are reached through data_, which points into
 * own_ or at the caller's borrowed memory. The layout setters bring line count, top line and ASCII
 * column back into agreement, because Format, DigitColumn and LineChars must describe the same
 * cells.
 */
#include "controls/hex_memo_model.h"

#include "controls/bm_str_matcher.h"
#include "controls/code_page.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

namespace controls {

bool HexMemoModel::IsOwnByte(const uint8_t* byte) const {
  // std::less_equal and std::less order pointers into unrelated arrays too, which the built-in
  // operators do not promise.
  const auto at = std::less_equal<>();
  return !own_.empty() && at(own_.data(), byte) && std::less<>()(byte, own_.data() + own_.size());
}

void HexMemoModel::EditBuffer(uint8_t* bytes, uint32_t count, bool borrow) {
  // Bytes of the view's own buffer would go with it: they are copied instead.
  if (!borrow || IsOwnByte(bytes)) {
    EditBuffer(static_cast<const uint8_t*>(bytes), count);
    return;
  }
  Clear();
  if (!bytes) return;
  data_ = bytes;
  borrowed_ = true;
  Shown(std::min(count, kMaxDataSize));
}

void HexMemoModel::EditBuffer(const uint8_t* bytes, uint32_t count) {
  count = std::min(count, kMaxDataSize);
  // Copied before the old buffer is released: the bytes may be the view's own.
  std::vector<uint8_t> copy;
  try {
    if (bytes)
      copy.assign(bytes, bytes + count);
    else
      copy.assign(count, 0);
  } catch (const std::bad_alloc&) {
    Clear();
    platform::message_box(KorvexText::tr("Could not allocate the memory!"), "THexMemo",
                          platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  Clear();
  own_ = std::move(copy);
  data_ = own_.data();
  Shown(count);
}

// Expects data_ to be set and Clear to have run: the selection and its anchor are not reset here.
void HexMemoModel::Shown(uint32_t count) {
  data_size_ = count;
  total_lines_ = TotalLinesFor(count);
  SetTopLine(0);
  scroll_bars();
  repaint();
  caret_offset_ = 0;
}

int32_t HexMemoModel::TotalLinesFor(uint32_t count) const {
  // Rounds up: 33 bytes at width 16 give (33 + 15) / 16 = 3 lines, and 0 bytes give 0.
  return static_cast<int32_t>((uint64_t{count} + static_cast<uint64_t>(line_width_) - 1) /
                              static_cast<uint64_t>(line_width_));
}

void HexMemoModel::Clear() {
  // The swap gives the memory back, which clear() alone would not do. Borrowed bytes are only
  // forgotten, since they belong to the caller.
  std::vector<uint8_t>().swap(own_);
  data_ = nullptr;
  data_size_ = 0;
  caret_offset_ = 0;
  sel_start_ = sel_end_ = 0;
  // A stale anchor would let the next extended selection reach past the new data.
  sel_anchor_ = 0;
  total_lines_ = 0;
  borrowed_ = false;
  scroll_bars();
  repaint();
  modified_ = false;
}

void HexMemoModel::ReplaceData(const uint8_t* bytes, int32_t count, int32_t offset) {
  if (!bytes || offset < 0 || static_cast<uint32_t>(offset) >= data_size_) return;
  const int64_t room = int64_t{data_size_} - offset;
  // Cut to what fits: 5 bytes at offset 8 of 10 become 2, and a negative count becomes 0. memmove
  // allows the source to overlap the buffer.
  const int64_t n = std::min<int64_t>(std::max(count, 0), room);
  std::memmove(data_ + offset, bytes, static_cast<std::size_t>(n));
  repaint();
}

void HexMemoModel::PasteBytes(int32_t offset, const uint8_t* bytes, std::size_t count) {
  if (bytes && offset >= 0 && static_cast<uint32_t>(offset) < data_size_) {
    const std::size_t room = data_size_ - static_cast<uint32_t>(offset);
    std::memmove(data_ + offset, bytes, std::min(count, room));
  }
  repaint();
}

bool HexMemoModel::CopyRange(int32_t start, int32_t end, std::vector<uint8_t>& out) const {
  // The end may equal the size because it is exclusive. An empty span succeeds and empties out,
  // while a refused one leaves out untouched.
  if (start < 0 || start > end || static_cast<uint32_t>(end) > data_size_) return false;
  out.assign(data_ + start, data_ + end);
  return true;
}

int32_t HexMemoModel::Find(const uint8_t* pattern, int32_t start, int32_t end, int32_t length,
                           bool matchCase) const {
  const auto size = static_cast<int32_t>(data_size_);
  start = std::clamp(start, 0, size);
  end = std::clamp(end, 0, size);
  if (length < 0 || (length > 0 && !pattern)) return -1;
  const BMStrMatcher matcher(pattern, length, matchCase);
  return matcher.Search(data_, start, end);
}

int32_t HexMemoModel::Find(uint16_t value, int32_t start, int32_t end) const {
  // Low byte first, as ReadAtCaret reads: 0x1234 is searched as 34 12. Case matters because the
  // bytes are a number, not text.
  const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  return Find(bytes, start, end, 2, true);
}

int32_t HexMemoModel::Find(uint32_t value, int32_t start, int32_t end) const {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return Find(bytes, start, end, 4, true);
}

// Little-endian; bytes beyond the end of the buffer count as 0.
uint64_t HexMemoModel::ReadAtCaret(int bytes) const {
  uint64_t value = 0;
  // Goes from the highest byte down, so the first one in the buffer ends up lowest: 34 12 gives
  // 0x12, then 0x1234.
  for (int i = bytes - 1; i >= 0; --i) {
    const int64_t at = int64_t{caret_offset_} + i;
    value = (value << 8) | (at < int64_t{data_size_} ? data_[at] : 0u);
  }
  return value;
}

uint8_t HexMemoModel::GetByteAtCaret() const { return static_cast<uint8_t>(ReadAtCaret(1)); }
uint16_t HexMemoModel::GetWordAtCaret() const { return static_cast<uint16_t>(ReadAtCaret(2)); }
uint32_t HexMemoModel::GetDwordAtCaret() const { return static_cast<uint32_t>(ReadAtCaret(4)); }

double HexMemoModel::GetFloatAtCaret() const {
  const uint64_t bits = ReadAtCaret(8);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void HexMemoModel::SetSelStart(int32_t offset) {
  if (offset != sel_start_ && offset >= 0 && static_cast<uint32_t>(offset) < data_size_)
    sel_start_ = offset;
}

void HexMemoModel::SetSelEnd(int32_t offset) {
  // The end may equal the size, being exclusive; the start may not. Neither setter repaints or
  // moves the anchor.
  if (offset != sel_end_ && offset >= 0 && static_cast<uint32_t>(offset) <= data_size_)
    sel_end_ = offset;
}

void HexMemoModel::SelectAll() {
  sel_start_ = 0;
  sel_end_ = static_cast<int32_t>(data_size_);
  repaint();
}

void HexMemoModel::UpdateAsciiColumn() {
  // Two digits at width 16 behind a 10-cell address give 10 + 3 * 16 + 3 = 61; the last 3 are the
  // "- " in mid-line and the blank that closes the digit part.
  ascii_column_ =
      DigitPartShown() ? address_chars_ + (Digits() + 1) * line_width_ + 3 : address_chars_;
}

void HexMemoModel::SetCodeFormat(TDigitFormat format) {
  if (format == code_format_) return;
  code_format_ = format;
  // The caret must stay on a digit that the new format has.
  digit_index_ = std::min(digit_index_, Digits());
  SetLineWidth(format == TDigitFormat::dfBinary ? 8 : 16);
  UpdateAsciiColumn();
  if (DigitPartShown()) {
    scroll_bars();
    repaint();
  }
}

void HexMemoModel::SetAddressFormat(TDigitFormat format) {
  if (format == address_format_) return;
  if (format != TDigitFormat::dfDecimal && format != TDigitFormat::dfHexadecimal) return;
  address_format_ = format;
  if (address_visible_) repaint();
}

void HexMemoModel::SetLabelType(TLabelType type) {
  if (type == label_type_) return;
  label_type_ = type;
  if (address_visible_) repaint();
}

void HexMemoModel::SetAddressVisible(bool visible) {
  if (visible == address_visible_) return;
  address_visible_ = visible;
  // Eight digits and ": ", as Format writes them.
  address_chars_ = visible ? 10 : 0;
  UpdateAsciiColumn();
  scroll_bars();
  repaint();
}

void HexMemoModel::SetVisibleType(TVisibleType type) {
  if (type == visible_type_) return;
  visible_type_ = type;
  if (DigitPartShown()) {
    SetLineWidth(16);
    // digit_index_ has to point into a part that is shown, and 0 is the character part.
    digit_index_ = 1;
  } else {
    SetLineWidth(64);
    digit_index_ = 0;
  }
  UpdateAsciiColumn();
  scroll_bars();
  repaint();
}

void HexMemoModel::SetLineWidth(int32_t width) {
  if (width == line_width_ || width <= 0) return;
  // Keeps the first byte shown near the top.
  SetTopLine(static_cast<int32_t>(int64_t{line_width_} * top_line_ / width));
  line_width_ = width;
  total_lines_ = TotalLinesFor(data_size_);
  // Clamps again, now against the new line count: going from width 16 to 64, 6400 bytes shrink
  // from 400 lines to 100, so with 10 visible lines top 390 becomes 97 and then 90.
  SetTopLine(top_line_);
}

void HexMemoModel::SetTopLine(int32_t line) {
  // The inner max keeps the upper limit at 0 when all lines fit, since std::clamp needs it not to
  // be below the lower one.
  top_line_ = std::clamp(line, 0, std::max(0, total_lines_ - visible_lines_));
}

void HexMemoModel::SetVisibleLines(int32_t lines) {
  visible_lines_ = std::max(lines, 0);
  if (visible_lines_ > total_lines_) SetTopLine(0);
  // The extra line is cut off by SetTopLine: with 100 lines, top 90 and 20 now visible, 81 is
  // asked for and 80 results.
  if (total_lines_ - visible_lines_ < top_line_) SetTopLine(total_lines_ - visible_lines_ + 1);
  scroll_bars();
  repaint();
}

int HexMemoModel::LineChars() const {
  if (data_size_ == 0) return 0;
  int chars = address_visible_ ? 10 : 0;
  if (CharPartShown()) chars += line_width_;
  if (DigitPartShown()) chars += (Digits() + 1) * line_width_ + 3;
  return chars;
}

int HexMemoModel::DigitColumn(int32_t j) const {
  // With two digits, width 16 and the address shown, byte 7 starts at 7 * 3 + 10 = 31 and byte 8
  // at 36, behind the "- ". DrawLine also passes the line width itself as the exclusive end of a
  // selection.
  return j * (Digits() + 1) + address_chars_ + (j < line_width_ / 2 ? 0 : 2);
}

HexLine HexMemoModel::Format(int32_t line) const {
  HexLine out;
  if (line < 0 || line >= total_lines_) return out;
  const int64_t first = int64_t{line} * line_width_;
  std::string& text = out.text;
  if (address_visible_) {
    const uint32_t number = label_type_ == TLabelType::ltShowOffset
                                ? static_cast<uint32_t>(first)
                                : static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data_) +
                                                        static_cast<uintptr_t>(first));
    text = FmtInt(number, digit_format_info(address_format_).radix, 8, true) + ": ";
  }
  const bool caret_here = caret_offset_ >= first && caret_offset_ < first + line_width_;
  const auto [radix, digits] = digit_format_info(code_format_);
  if (DigitPartShown()) {
    for (int32_t j = 0; j < line_width_; ++j) {
      if (j == line_width_ / 2) text += "- ";
      if (caret_here && caret_offset_ == first + j)
        out.caret_column = static_cast<int>(text.size());
      if (first + j < data_size_) {
        text += FmtInt(data_[first + j], radix, digits, true);
        text += ' ';
      } else {
        // Blanks as wide as a byte keep the character part in its column on a short last line.
        text.append(static_cast<std::size_t>(digits + 1), ' ');
      }
    }
    text += ' ';
  }
  if (CharPartShown()) {
    for (int32_t j = 0; j < line_width_; ++j) {
      // With both parts shown the digit column stands, and DrawLine finds the character cell
      // through CharColumn.
      if (caret_here && !DigitPartShown() && caret_offset_ == first + j)
        out.caret_column = static_cast<int>(text.size());
      if (first + j >= data_size_)
        text += ' ';
      else
        text += has_glyph(data_[first + j]) ? static_cast<char>(data_[first + j]) : '.';
    }
  }
  return out;
}

}  // namespace controls
