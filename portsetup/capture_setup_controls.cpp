/*
 * Implements the state changes behind the frame's controls. Setters store the new state before
 * they run the click handler, and the handler runs inside the setter, so it sees the new state and
 * its effects are complete on return. Octet texts are converted when read by index, and the
 * station list checks the bounds of each cell access.
 */
#include "portsetup/capture_setup_controls.h"

#include "controls/convert_error.h"

namespace portsetup {

void CheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  if (OnClick) OnClick();
}

void RadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  if (!checked) return;
  // Written directly rather than through SetChecked so the other handlers stay silent, and before
  // OnClick so the handler finds one checked button.
  for (RadioButton* other : group_) other->checked_ = false;
  if (OnClick) OnClick();
}

void RadioButton::Group(std::initializer_list<RadioButton*> buttons) {
  for (RadioButton* button : buttons) {
    button->group_.clear();
    for (RadioButton* other : buttons)
      if (other != button) button->group_.push_back(other);
  }
}

std::string IpEditor::GetIP() const {
  return Fields[0] + '.' + Fields[1] + '.' + Fields[2] + '.' + Fields[3];
}

uint8_t IpEditor::GetIPField(int index) const {
  // The cast keeps the low 8 bits, so "300" reads as 300 - 256 = 44.
  return static_cast<uint8_t>(controls::decimal_int_or_throw(Fields.at(std::size_t(index))));
}

void IpEditor::SetIPField(int index, uint8_t value) {
  std::string& field = Fields.at(std::size_t(index));
  if (controls::parse_decimal_int(field) == value) return;
  field = std::to_string(value);
}

void StationListGrid::Reset(int columns) {
  col_count_ = columns < 0 ? 0 : columns > MaxColumns ? MaxColumns : columns;
  for (std::string& cell : cells_) cell.clear();
  ColWidths = {};
}

const std::string& StationListGrid::Cell(int col, int row) const {
  static const std::string empty;
  if (col < 0 || col >= col_count_ || row < 0 || row >= RowCount) return empty;
  // Rows are always MaxColumns apart, whatever the column count: column 2 of row 3 is at 3 * 4 + 2
  // = 14.
  return cells_[std::size_t(row * MaxColumns + col)];
}

void StationListGrid::SetCell(int col, int row, std::string text) {
  if (col < 0 || col >= col_count_ || row < 0 || row >= RowCount) return;
  cells_[std::size_t(row * MaxColumns + col)] = std::move(text);
}

}  // namespace portsetup
