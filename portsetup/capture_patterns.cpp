/*
 * Turns the text cells of match rows into the byte arrays, enable bits and logic index of a device
 * filter. A filter's working rows are zeroed first, then copied from the user-defined rows or
 * written one at a time, and packed last. Packing writes straight into its target and throws at
 * the first cell that does not convert, so a caller that needs all or nothing packs into a copy.
 */
#include "portsetup/capture_patterns.h"

#include "controls/convert_error.h"
#include "platform/ui_text.h"
#include "util/hex_digit.h"

namespace portsetup {
namespace {

std::string ZeroPairs(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += "00 ";
  return text;
}

uint32_t DecimalCell(const std::string& text) {
  return static_cast<uint32_t>(controls::decimal_int_or_throw(text));
}

}  // namespace

void ResetPatternGrid(CaptureSetupFrame& frame, int filter) {
  const FilterControls f = frame.Filter(filter);
  for (int r = 1; r <= 6; ++r) {
    PatternRow& row = f.AdvString1->Rows[std::size_t(r - 1)];
    row.Select = false;
    row.Length = "0";
    row.Offset = "0";
    // Rows are packed whether ticked or not, so an unused row needs convertible text too: six
    // pairs in rows 1 and 2, four in the others.
    row.Trigger = ZeroPairs(RowWidth(r));
    row.Mask = row.Trigger;
  }
  f.cbLogicCtrl1->SetItemIndex(0);
}

void CopyUserDefinedRows(CaptureSetupFrame& frame, int filter) {
  const FilterControls f = frame.Filter(filter);
  f.AdvString1->Rows = f.AdvString->Rows;
  f.cbLogicCtrl1->SetItemIndex(f.cbLogicCtrl->ItemIndex());
}

void PackPatternRows(const PatternGrid& grid, const ItemList& logic, Ravik_UDFFilter_T& patterns,
                     uint8_t& enable, uint16_t& logicIndex) {
  for (std::size_t k = 0; k < RAVIK_UDF_PATTERNS; ++k)
    patterns.Length[k] = DecimalCell(grid.Rows[k].Length);
  for (std::size_t k = 0; k < RAVIK_UDF_PATTERNS; ++k)
    patterns.Offset[k] = DecimalCell(grid.Rows[k].Offset);
  // Each row has its own slice of one shared array. The slice's length tells UnpackHexCell how
  // many pairs to read, so a long cell cannot spill into the next row.
  for (std::size_t k = 0; k < RAVIK_UDF_PATTERNS; ++k)
    UnpackHexCell(grid.Rows[k].Trigger,
                  std::span(patterns.Content).subspan(RAVIK_UDF_POS[k], RAVIK_UDF_WIDTH[k]));
  for (std::size_t k = 0; k < RAVIK_UDF_PATTERNS; ++k)
    UnpackHexCell(grid.Rows[k].Mask,
                  std::span(patterns.Mask).subspan(RAVIK_UDF_POS[k], RAVIK_UDF_WIDTH[k]));
  enable = 0;
  // Row k + 1 owns bit k: ticking rows 1 and 3 gives 1 + 4 = 5.
  for (std::size_t k = 0; k < RAVIK_UDF_PATTERNS; ++k)
    if (grid.Rows[k].Select) enable = static_cast<uint8_t>(enable | (1u << k));
  logicIndex = static_cast<uint16_t>(logic.ItemIndex());
}

void PackCapturePatterns(CaptureSetupFrame& frame, Ravik_StartRxCapture_T& record) {
  PackPatternRows(frame.AdvStringA1, frame.cbLogicCtrlA1, record.Filter1, record.EnableFilter1UDF,
                  record.Filter1UDFLogic);
  PackPatternRows(frame.AdvStringB1, frame.cbLogicCtrlB1, record.Filter2, record.EnableFilter2UDF,
                  record.Filter2UDFLogic);
}

void WritePatternRow(PatternGrid& grid, int row, int length, int offset, std::string value,
                     std::string mask) {
  // at() throws std::out_of_range for a row outside 1 to 6; row 0 wraps to a huge index.
  PatternRow& cells = grid.Rows.at(std::size_t(row - 1));
  cells.Select = true;
  cells.Length = std::to_string(length);
  cells.Offset = std::to_string(offset);
  cells.Trigger = std::move(value);
  cells.Mask = std::move(mask);
}

std::string StripHexBlanks(std::string_view text) {
  std::string pairs;
  for (std::size_t i = 0; i < text.size(); i += 3) pairs += text.substr(i, 2);
  return pairs;
}

void UnpackHexCell(std::string_view cell, std::span<uint8_t> bytes) {
  const std::string pairs = StripHexBlanks(cell);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (2 * i >= pairs.size())
      throw controls::EConvertError(
          KORVEX_TEXT_NOOP("KorvexText", "'%1' has fewer than %2 hex pairs"),
          {cell, std::to_string(bytes.size())});
    const std::string_view pair = std::string_view(pairs).substr(2 * i, 2);
    const int high = hexdigit::StrictValue(pair[0]);
    // A lone last digit gets -1 and is refused: "0A 1" read as two bytes yields 10 and then
    // throws.
    const int low = pair.size() == 2 ? hexdigit::StrictValue(pair[1]) : -1;
    if (high < 0 || low < 0)
      throw controls::EConvertError(KORVEX_TEXT_NOOP("KorvexText", "'%1' is not a valid hex pair"),
                                    {pair});
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
}

}  // namespace portsetup
