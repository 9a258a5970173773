// The grid's rows: heights, moves and the user's row drags.
#include "controls/vm_grid.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableWidget>

namespace controls {

// A height of zero or less hides the row but keeps its cells; RowHeight then reports 0 for it. A
// positive height shows it again.
void TVMGrid::SetRowHeight(int row, int pixels) {
  if (!IsNormalRow(row)) return;
  const int table_row = TableRow(row);
  if (pixels <= 0) {
    table_->setRowHidden(table_row, true);
    return;
  }
  table_->setRowHidden(table_row, false);
  table_->setRowHeight(table_row, pixels);
}

int TVMGrid::RowHeight(int row) const {
  if (!IsNormalRow(row) || table_->isRowHidden(TableRow(row))) return 0;
  return table_->rowHeight(TableRow(row));
}

int TVMGrid::DefaultRowHeight() const { return table_->verticalHeader()->defaultSectionSize(); }

// The target is the row's final place, because the insertion happens after the removal: moving row
// 1 to 3 turns A B C D into B C A D, counting from row 1.
void TVMGrid::MoveRow(int from, int to) {
  if (!IsNormalRow(from) || !IsNormalRow(to) || from == to) return;
  const int current_row = table_->currentRow();
  const int current_col = table_->currentColumn();
  const int source = TableRow(from);
  const int target = TableRow(to);
  {
    // The current cell keeps its place, so the table reports no change of it.
    const QSignalBlocker quiet(table_);
    QList<QTableWidgetItem*> items;
    // Taking the items passes their ownership here; left in place they would be deleted with the
    // row. A cell without an item gives null and is skipped when the row is filled again.
    for (int col = 0; col < ColCount(); ++col) items << table_->takeItem(source, col);
    // Read before the removal, as the inserted row starts visible and with the default height. A
    // hidden row reports height 0, so its height is not carried over.
    const bool hidden = table_->isRowHidden(source);
    const int height = table_->rowHeight(source);
    table_->removeRow(source);
    table_->insertRow(target);
    for (int col = 0; col < ColCount(); ++col)
      if (items[col]) table_->setItem(target, col, items[col]);
    if (!hidden) table_->setRowHeight(target, height);
    table_->setRowHidden(target, hidden);
    if (current_row >= 0) table_->setCurrentCell(current_row, current_col);
  }
  // Sent when the row is complete in its new place, for moves by the program as well as by the
  // user.
  emit RowMoved(from, to);
}

void TVMGrid::SetRowMoving(bool on) {
  row_moving_ = on;
  // A drag begun under the old setting is forgotten, so its release moves nothing.
  drag_from_ = -1;
  WatchMouse();
}

void TVMGrid::WatchMouse() {
  // Installing a filter again would put it ahead of those added later, so the guard keeps its
  // place in the order.
  if (mouse_watched_) return;
  mouse_watched_ = true;
  table_->viewport()->installEventFilter(this);
  table_->horizontalHeader()->viewport()->installEventFilter(this);
}

// Turns a press or release into a grid cell, with the header as row 0 and -1 for both parts
// outside the cells. Presses are reported and may start a row drag, releases finish it; both
// events still reach the table.
bool TVMGrid::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  if (!press && !release) return QWidget::eventFilter(watched, event);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();
  int col = -1;
  int row = -1;
  if (watched == table_->horizontalHeader()->viewport()) {
    col = table_->horizontalHeader()->logicalIndexAt(at);
    if (col >= 0) row = 0;
  } else {
    col = table_->columnAt(at.x());
    const int table_row = table_->rowAt(at.y());
    row = col >= 0 && table_row >= 0 ? table_row + fixed_rows_ : -1;
  }
  if (row < 0) col = -1;
  if (press) {
    // Emitted before row_moving_ is read, so a handler that switches row moving decides about this
    // very press.
    emit MouseDown(col, row, mouse->button());
    // A row can be picked up only with the left button on a normal row's fixed columns.
    drag_from_ = row_moving_ && mouse->button() == Qt::LeftButton && col >= 0 &&
                         col < fixed_cols_ && IsNormalRow(row)
                     ? row
                     : -1;
  } else if (drag_from_ >= 0) {
    const int from = drag_from_;
    // Cleared before the move, so handlers of RowMoved find no drag pending.
    drag_from_ = -1;
    if (IsNormalRow(row) && row != from) MoveRow(from, row);
  }
  return QWidget::eventFilter(watched, event);
}

void TVMGrid::SetPopupMenu(QMenu* menu) {
  WatchMouse();
  if (popup_ == nullptr && menu != nullptr && table_->contextMenuPolicy() != Qt::CustomContextMenu)
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
      // The menu is looked up at each request, so one menu can replace another without a new
      // connection.
      if (popup_) popup_->popup(table_->viewport()->mapToGlobal(at));
    });
  popup_ = menu;
  // Without a menu of its own the grid ignores the request and its parent gets it.
  table_->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
}

}  // namespace controls
