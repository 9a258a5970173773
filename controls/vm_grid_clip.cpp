// Range selection and the row keys of TVMGrid.
#include "controls/vm_grid.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableWidget>

#include <algorithm>

namespace controls {
namespace {

// The Insert and Delete keys of the table, outside its cell editor.
class RowKeys : public QObject {
 public:
  // Holds a reference to the grid's row_keys_, not a copy, so SetRowKeys(false) silences the
  // filter without removing it.
  RowKeys(TVMGrid& grid, const bool& on) : QObject(&grid), grid_(grid), on_(on) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (!on_ || event->type() != QEvent::KeyPress || grid_.EditorOpen()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys from the numeric keypad count as well; combinations such as Shift+Insert or Ctrl+Delete
    // pass on to the table.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    if (key->key() == Qt::Key_Insert) {
      grid_.InsertCurrentRow();
      return true;
    }
    if (key->key() == Qt::Key_Delete) {
      grid_.DeleteCurrentRow();
      return true;
    }
    return false;
  }

 private:
  TVMGrid& grid_;
  const bool& on_;
};

}  // namespace

QRect TVMGrid::SelectedRange() const {
  const QList<QTableWidgetSelectionRange> ranges = table_->selectedRanges();
  if (ranges.isEmpty()) {
    if (CurrentRow() < 0 || CurrentCol() < 0) return {};
    return QRect(CurrentCol(), CurrentRow(), 1, 1);
  }
  // Gives the bounding rectangle, gaps included: selected grid rows 1 to 2 and 5 come back as rows
  // 1 to 5.
  QRect united;
  for (const QTableWidgetSelectionRange& r : ranges)
    united |= QRect(r.leftColumn(), r.topRow() + fixed_rows_, r.columnCount(), r.rowCount());
  return united;
}

void TVMGrid::SelectRows(int row, int count) {
  if (!IsNormalRow(row) || count < 1 || ColCount() == 0) return;
  // A count past the end is cut: row 3 with count 10 in a grid of 6 rows ends at row 5.
  const int last = std::min(row + count, RowCount()) - 1;
  // NoUpdate leaves the selection to the two calls below. If the current cell changes, SelectCell
  // goes out here, before the new rows are selected.
  table_->setCurrentCell(TableRow(row), 0, QItemSelectionModel::NoUpdate);
  table_->clearSelection();
  table_->setRangeSelected(
      QTableWidgetSelectionRange(TableRow(row), 0, TableRow(last), ColCount() - 1), true);
}

void TVMGrid::SetRowKeys(bool on) {
  if (on && !row_keys_) table_->installEventFilter(new RowKeys(*this, row_keys_));
  row_keys_ = on;
}

void TVMGrid::InsertCurrentRow() {
  // Read before inserting, since the insertion pushes the current cell down: from row 3 it moves
  // to 4, while AutoInsertRow reports the new row 3.
  const int row = CurrentRow();
  if (!IsNormalRow(row)) return;
  InsertRow(row);
  emit AutoInsertRow(row);
}

void TVMGrid::DeleteCurrentRow() {
  const int row = CurrentRow();
  if (!IsNormalRow(row)) return;
  RemoveRow(row);
  // Sent after the removal, so the number now belongs to the row that moved up, or to none if the
  // last row went.
  emit AutoDeleteRow(row);
}

}  // namespace controls
