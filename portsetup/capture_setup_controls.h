#pragma once
// The state of the capture setup frame's controls, without widgets. Each type keeps what the
// frame's rules read and write; a view shows it and hands the user's changes back through the
// same setters, which run the rules the way the toolkit runs click handlers.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace portsetup {

// A check box: setting a different state runs OnClick.
class CheckBox {
 public:
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

  bool Visible = true;
  bool Enabled = true;
  std::function<void()> OnClick;

 private:
  bool checked_ = false;
};

// A radio button of one group: becoming checked unchecks the others of the group (their
// handlers do not run) and runs its own OnClick; unchecking runs nothing, and neither does
// checking a button that is checked already. A group may end with none checked.
class RadioButton {
 public:
  explicit RadioButton(std::string caption = {}) : Caption(std::move(caption)) {}
  RadioButton(const RadioButton&) = delete;
  RadioButton& operator=(const RadioButton&) = delete;

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  // Makes the buttons one group; they must outlive each other.
  static void Group(std::initializer_list<RadioButton*> buttons);

  std::string Caption;
  bool Visible = true;
  bool Enabled = true;
  std::function<void()> OnClick;

 private:
  bool checked_ = false;
  std::vector<RadioButton*> group_;  // the other buttons of the group
};

struct Edit {
  std::string Text;
  bool Visible = true;
  bool Enabled = true;
};

// A group box or another container shown or hidden as a whole.
struct Panel {
  bool Visible = true;
};

// A page of a page control; a hidden tab leaves its page unreachable.
struct TabSheet {
  bool TabVisible = true;
};

struct PageControl {
  const TabSheet* ActivePage = nullptr;
};

// A choose-only list: its item index always names one of its items, so a stored index that
// names none is shown as the first item.
class ItemList {
 public:
  explicit ItemList(int count) : count_(count) {}
  int ItemIndex() const { return index_; }
  void SetItemIndex(int64_t index) { index_ = index >= 0 && index < count_ ? int(index) : 0; }
  int Count() const { return count_; }

 private:
  int count_;
  int index_ = 0;
};

// The IPv4 address editor: four octet boxes holding decimal texts.
struct IpEditor {
  std::array<std::string, 4> Fields{"0", "0", "0", "0"};
  bool Enabled = true;

  // The four texts joined by ".", unconverted.
  std::string GetIP() const;
  // Octet index (0..3) as a decimal number, low 8 bits; EConvertError when the box holds none.
  uint8_t GetIPField(int index) const;
  // Writes the value as decimal unless the box already holds that number.
  void SetIPField(int index, uint8_t value);
};

// One filter's six match rows (the grid's rows 1 to 6) and their cells as text.
struct PatternRow {
  bool Select = false;  // column 1, the row takes part
  std::string Length;   // column 2, decimal
  std::string Offset;   // column 3, decimal
  std::string Trigger;  // column 4, "XX " hex pairs
  std::string Mask;     // column 5
};
struct PatternGrid {
  std::array<PatternRow, 6> Rows;  // Rows[r - 1] is grid row r
  bool Visible = true;
};

// A station wizard grid: row 1 is filter 1's pair, row 2 filter 2's.
struct StationPair {
  std::string Station1;   // column 1
  std::string Direction;  // column 2
  std::string Station2;   // column 3
};
struct WizardGrid {
  std::array<StationPair, 2> Pairs;  // Pairs[r - 1] is grid row r
  bool Visible = true;
};

// The station list: a header row and 2000 station rows, up to four columns.
class StationListGrid {
 public:
  static constexpr int RowCount = 2001;
  static constexpr int MaxColumns = 4;

  int ColCount() const { return col_count_; }
  // Empties every cell and sets the column count (at most MaxColumns).
  void Reset(int columns);
  // Cells outside the grid read as empty and are not written.
  const std::string& Cell(int col, int row) const;
  void SetCell(int col, int row, std::string text);

  std::array<int, MaxColumns> ColWidths{};

 private:
  int col_count_ = MaxColumns;
  std::vector<std::string> cells_ = std::vector<std::string>(RowCount * MaxColumns);
};

// A picture box and the bytes of the file it shows (empty when none could be loaded).
struct PictureBox {
  bool Visible = true;
  std::string FileName;
  std::vector<uint8_t> Bytes;
  bool FailureShown = false;  // the user has been told that FileName could not be read
};

}  // namespace portsetup
