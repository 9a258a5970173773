// Range selection, the grid's text form for copy and paste, and the row keys of TVMGrid.
#include "controls/vm_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableWidget>

#include <algorithm>

namespace controls {
namespace {

// The Insert and Delete keys of the table, outside its cell editor.
class RowKeys : public QObject {
 public:
  RowKeys(TVMGrid& grid, const bool& on) : QObject(&grid), grid_(grid), on_(on) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (!on_ || event->type() != QEvent::KeyPress || grid_.EditorOpen()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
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
  QRect united;
  for (const QTableWidgetSelectionRange& r : ranges)
    united |= QRect(r.leftColumn(), r.topRow() + fixed_rows_, r.columnCount(), r.rowCount());
  return united;
}

void TVMGrid::SelectRows(int row, int count) {
  if (!IsNormalRow(row) || count < 1 || ColCount() == 0) return;
  const int last = std::min(row + count, RowCount()) - 1;
  table_->setCurrentCell(TableRow(row), 0, QItemSelectionModel::NoUpdate);
  table_->clearSelection();
  table_->setRangeSelected(QTableWidgetSelectionRange(TableRow(row), 0, TableRow(last), ColCount() - 1),
                           true);
}

QString TVMGrid::RangeText(const QRect& range) const {
  QStringList lines;
  for (int row = range.top(); row <= range.bottom(); ++row) {
    QStringList cells;
    for (int col = range.left(); col <= range.right(); ++col) {
      const QString text = Cells(col, row);
      cells << (text.isEmpty() && IsCheckBoxCell(col, row) ? CheckText(CellChecked(col, row)) : text);
    }
    lines << cells.join(QChar('\t'));
  }
  return lines.join(QChar('\n'));
}

void TVMGrid::CopySelection() const {
  const QRect range = SelectedRange();
  if (!range.isNull()) QApplication::clipboard()->setText(RangeText(range));
}

QRect TVMGrid::PasteText(const QString& text, int last_col, int last_row) {
  const QRect at = SelectedRange();
  if (at.isNull()) return {};
  last_col = std::min(last_col, ColCount() - 1);
  last_row = std::min(last_row, RowCount() - 1);
  QStringList lines = QString(text).remove(QChar('\r')).split(QChar('\n'));
  // A copy that ends its last line leaves no row after it.
  if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();
  QRect written;
  for (int i = 0; i < lines.size() && at.top() + i <= last_row; ++i) {
    const int row = at.top() + i;
    if (!IsNormalRow(row)) continue;
    const QStringList cells = lines[i].split(QChar('\t'));
    for (int j = 0; j < cells.size() && at.left() + j <= last_col; ++j) {
      const int col = at.left() + j;
      const bool flag = cells[j] == CheckText(true) || cells[j] == CheckText(false);
      if (flag && IsCheckBoxCell(col, row)) {
        SetCells(col, row, {});
        SetCellChecked(col, row, cells[j] == CheckText(true));
      } else {
        SetCells(col, row, cells[j]);
      }
      written |= QRect(col, row, 1, 1);
    }
  }
  return written;
}

QRect TVMGrid::PasteClipboard(int last_col, int last_row) {
  return PasteText(QApplication::clipboard()->text(), last_col, last_row);
}

void TVMGrid::SetRowKeys(bool on) {
  if (on && !row_keys_) table_->installEventFilter(new RowKeys(*this, row_keys_));
  row_keys_ = on;
}

void TVMGrid::InsertCurrentRow() {
  const int row = CurrentRow();
  if (!IsNormalRow(row)) return;
  InsertRow(row);
  emit AutoInsertRow(row);
}

void TVMGrid::DeleteCurrentRow() {
  const int row = CurrentRow();
  if (!IsNormalRow(row)) return;
  RemoveRow(row);
  emit AutoDeleteRow(row);
}

}  // namespace controls
