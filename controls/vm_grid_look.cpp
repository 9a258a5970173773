// The grid's cell looks: fixed columns, fonts, colours, alignment, sizing and selection.
#include "controls/vm_grid.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace controls {
namespace {

// Draws a fixed column's cells as the fixed row draws its own: never selected, on the button
// colour unless the cell has a colour of its own, in the fixed font.
class FixedCellDelegate : public QStyledItemDelegate {
 public:
  // The delegate keeps a pointer to the font, not a copy, so a later font change shows at the next
  // paint without new delegates. The font must therefore outlive the delegate.
  FixedCellDelegate(const QFont* font, QObject* parent)
      : QStyledItemDelegate(parent), font_(font) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->font = *font_;
    // Without the selected and focus bits the style paints a plain cell even when the row is
    // selected.
    option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    // No valid background data means the cell has no colour of its own. SetCellRoleColor stores an
    // empty variant for an invalid colour, which brings the cell back to this case.
    if (!index.data(Qt::BackgroundRole).isValid())
      option->backgroundBrush = option->palette.brush(QPalette::Button);
  }

 private:
  const QFont* font_;
};

}  // namespace

// Rows count from the top of the grid, fixed rows included, and a row below fixed_rows_ is looked
// up in the horizontal header. A cell without an item first gets an empty one through SetCells, so
// writers have something to set. Null means the position is out of range.
QTableWidgetItem* TVMGrid::CellItem(int col, int row) {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return nullptr;
  if (row < fixed_rows_) {
    if (!table_->horizontalHeaderItem(col)) SetCells(col, row, {});
    return table_->horizontalHeaderItem(col);
  }
  if (!table_->item(TableRow(row), col)) SetCells(col, row, {});
  return table_->item(TableRow(row), col);
}

// The reading counterpart of CellItem creates nothing: a cell in range that has no item also gives
// null, which callers must check.
const QTableWidgetItem* TVMGrid::FoundCellItem(int col, int row) const {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return nullptr;
  return row < fixed_rows_ ? table_->horizontalHeaderItem(col) : table_->item(TableRow(row), col);
}

// Covers the columns that exist at the time of the call. With four columns and a count of 2,
// columns 0 and 1 get a fixed delegate, while 2 and 3 get null and fall back to the table's
// general one.
void TVMGrid::SetFixedCols(int count) {
  for (int col = 0; col < ColCount(); ++col) {
    QAbstractItemDelegate* old = table_->itemDelegateForColumn(col);
    table_->setItemDelegateForColumn(
        col, col < count ? new FixedCellDelegate(&fixed_font_, table_) : nullptr);
    // A view does not own its delegates, so the old one is deleted here, after the column has let
    // go of it. Deleting null does nothing.
    delete old;
  }
  fixed_cols_ = count;
}

void TVMGrid::SetFixedFont(const QFont& font) {
  fixed_font_ = font;
  table_->horizontalHeader()->setFont(font);
  // The fixed columns' delegates read fixed_font_ through their pointer, so a repaint is enough
  // for them; the header holds its own copy.
  table_->viewport()->update();
}

void TVMGrid::SetCellFont(const QFont& font) {
  table_->setFont(font);
  // The table's font would reach the header too.
  table_->horizontalHeader()->setFont(fixed_font_);
}

// An invalid colour clears the role instead of storing a black brush.
void TVMGrid::SetCellRoleColor(int col, int row, int role, const QColor& color) {
  if (QTableWidgetItem* item = CellItem(col, row))
    item->setData(role, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

// An invalid colour is returned for a cell without an item or without a colour for the role;
// asking does not create the item.
QColor TVMGrid::CellRoleColor(int col, int row, int role) const {
  const QTableWidgetItem* item = FoundCellItem(col, row);
  const QVariant brush = item ? item->data(role) : QVariant();
  return brush.isValid() ? brush.value<QBrush>().color() : QColor();
}

void TVMGrid::SetCellFontColor(int col, int row, const QColor& color) {
  SetCellRoleColor(col, row, Qt::ForegroundRole, color);
}

QColor TVMGrid::CellFontColor(int col, int row) const {
  return CellRoleColor(col, row, Qt::ForegroundRole);
}

void TVMGrid::SetCellColor(int col, int row, const QColor& color) {
  SetCellRoleColor(col, row, Qt::BackgroundRole, color);
}

QColor TVMGrid::CellColor(int col, int row) const {
  return CellRoleColor(col, row, Qt::BackgroundRole);
}

void TVMGrid::SetCellAlignment(int col, int row, Qt::Alignment alignment) {
  if (QTableWidgetItem* item = CellItem(col, row))
    item->setTextAlignment(alignment | Qt::AlignVCenter);
}

// The mask takes off the vertical centring SetCellAlignment adds: AlignRight is stored as
// AlignRight with AlignVCenter and read back as AlignRight.
Qt::Alignment TVMGrid::CellAlignment(int col, int row) const {
  const QTableWidgetItem* item = FoundCellItem(col, row);
  return item ? Qt::Alignment(item->textAlignment()) & Qt::AlignHorizontal_Mask : Qt::Alignment();
}

void TVMGrid::SetColumnSizing(bool on) {
  table_->horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive
                                                      : QHeaderView::Fixed);
}

void TVMGrid::SetRangeSelection(bool on) {
  // On selects one connected block of cells, off a single whole row; behaviour and mode have to
  // change together.
  table_->setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
  table_->setSelectionMode(on ? QAbstractItemView::ContiguousSelection
                              : QAbstractItemView::SingleSelection);
}

}  // namespace controls
