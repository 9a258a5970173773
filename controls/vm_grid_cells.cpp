// Check-box and image cells of TVMGrid.
#include "controls/vm_grid.h"

#include <QTableWidget>

namespace controls {

// Tells the user's ticks from the grid's own: only the first are reported.
class TVMGrid::CellKinds : public QObject {
 public:
  CellKinds(TVMGrid& grid, QTableWidget& table) : QObject(&grid) {
    // itemChanged also fires for text, colours and images, so the box is compared with the state
    // stored on the item. Ticking an unticked box finds false against true and is reported once; a
    // later text change finds true on both sides and stops.
    connect(&table, &QTableWidget::itemChanged, this, [this, &grid](QTableWidgetItem* item) {
      if (setting_ || !(item->flags() & Qt::ItemIsUserCheckable)) return;
      const bool checked = item->checkState() == Qt::Checked;
      if (item->data(kLastState).toBool() == checked) return;
      // Stored before the signal, so a handler that changes the same cell does not cause the tick
      // to be reported again.
      Remember(*item, checked);
      emit grid.CheckBoxClick(item->column(), item->row() + grid.FixedRows(), checked);
    });
  }

  // Leaves setting_ false at the end, so it must not be called inside Quietly; SetCheckBoxCell
  // runs the two one after the other.
  void Set(QTableWidgetItem& item, bool checked) {
    setting_ = true;
    item.setFlags((item.flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    item.setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    Remember(item, checked);
    setting_ = false;
  }

  template <typename Change>
  void Quietly(Change change) {
    setting_ = true;
    change();
    setting_ = false;
  }

 private:
  // Kept in the item's own data, so the remembered state travels with the cell when rows are
  // sorted and disappears with the item.
  static constexpr int kLastState = Qt::UserRole + 1;
  void Remember(QTableWidgetItem& item, bool checked) {
    // Set calls this with the flag already raised, the itemChanged handler with it lowered;
    // restoring the old value suits both.
    const bool was = setting_;
    setting_ = true;
    item.setData(kLastState, checked);
    setting_ = was;
  }
  bool setting_ = false;
};

TVMGrid::CellKinds& TVMGrid::Kinds() {
  if (!cell_kinds_) cell_kinds_ = new CellKinds(*this, *table_);
  return *cell_kinds_;
}

void TVMGrid::SetCheckBoxCell(int col, int row, bool checked) {
  if (!IsNormalRow(row) || col < 0 || col >= ColCount()) return;
  Editing();  // reports the box's changes as CellChanged too
  CellKinds& kinds = Kinds();
  QTableWidgetItem* item = nullptr;
  kinds.Quietly([&] { item = CellItem(col, row); });
  kinds.Set(*item, checked);
}

bool TVMGrid::IsCheckBoxCell(int col, int row) const {
  if (!IsNormalRow(row)) return false;
  const QTableWidgetItem* item = table_->item(TableRow(row), col);
  // The flag on the item is the only record of a check-box cell, so ClearRow ends it by deleting
  // the item.
  return item && (item->flags() & Qt::ItemIsUserCheckable);
}

bool TVMGrid::CellChecked(int col, int row) const {
  return IsCheckBoxCell(col, row) && table_->item(TableRow(row), col)->checkState() == Qt::Checked;
}

void TVMGrid::SetCellChecked(int col, int row, bool checked) {
  if (IsCheckBoxCell(col, row)) Kinds().Set(*table_->item(TableRow(row), col), checked);
}

void TVMGrid::SetCellImage(int col, int row, const QPixmap& image) {
  if (!IsNormalRow(row) || col < 0 || col >= ColCount()) return;
  // An invalid QVariant clears the role. A null pixmap wrapped in a QVariant would still be valid,
  // and CellHasImage would answer true.
  CellItem(col, row)->setData(Qt::DecorationRole, image.isNull() ? QVariant() : QVariant(image));
}

bool TVMGrid::CellHasImage(int col, int row) const {
  if (!IsNormalRow(row)) return false;
  const QTableWidgetItem* item = table_->item(TableRow(row), col);
  return item && item->data(Qt::DecorationRole).isValid();
}

}  // namespace controls
