/*
 * Presents a QTableWidget as a string grid whose header counts as row 0: calls subtract
 * fixed_rows_ to reach a table row, and signals add it again on the way out. Header texts live in
 * the table's horizontal header items, normal cells in GridItem objects made when a cell is first
 * written. Text writes, including those for new and emptied rows, go through SetCells, which drops
 * positions outside the grid. Removing and sorting rows send SelectCell themselves, because Qt's
 * own report does not give the final row.
 */
#include "controls/vm_grid.h"

#include "controls/grid_order.h"

#include <QHeaderView>
#include <QMimeData>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace controls {
namespace {

class GridItem : public QTableWidgetItem {
 public:
  // A plain QTableWidgetItem starts out editable and user-checkable. Leaving both flags out keeps
  // cells read-only and lets ItemIsUserCheckable mark the cells that SetCheckBoxCell turned into
  // check boxes.
  explicit GridItem(const QString& text = QString()) : QTableWidgetItem(text, UserType) {
    setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
  }
  // The table clones its prototype when it has to create an item itself; without this override
  // such cells would lose the comparison below.
  QTableWidgetItem* clone() const override { return new GridItem(*this); }
  bool operator<(const QTableWidgetItem& other) const override {
    return CompareCellTexts(text(), other.text()) < 0;
  }
};

// Drags carry the current cell's text as plain text.
class GridTable : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;

 protected:
  QStringList mimeTypes() const override {
    return QTableWidget::mimeTypes() << QStringLiteral("text/plain");
  }
  QMimeData* mimeData(const QList<QTableWidgetItem*>& items) const override {
    QMimeData* mime = QTableWidget::mimeData(items);
    if (!mime) mime = new QMimeData;
    // With whole rows selected, items spans several cells, so the text is taken from the current
    // cell alone.
    if (const QTableWidgetItem* current = currentItem()) mime->setText(current->text());
    return mime;
  }
};

}  // namespace

TVMGrid::TVMGrid(QWidget* parent) : QWidget(parent), table_(new GridTable(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_);
  table_->setItemPrototype(new GridItem);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setWordWrap(false);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setMinimumSectionSize(1);
  table_->horizontalHeader()->setHighlightSections(false);
  // sectionClicked fires only for clickable sections, so HeaderClick stays silent until
  // SetHeaderClicks(true).
  table_->horizontalHeader()->setSectionsClickable(false);
  table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  table_->horizontalHeader()->setMinimumSectionSize(1);
  // Qt passes -1 when no cell is current, which is not forwarded. With a header row, table row 2
  // goes out as grid row 3.
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    if (row >= 0 && col >= 0) emit SelectCell(col, row + fixed_rows_);
  });
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int col) { emit HeaderClick(col); });
  connect(table_, &QTableWidget::cellClicked, this,
          [this](int row, int col) { emit ClickCell(col, row + fixed_rows_); });
}

int TVMGrid::ColCount() const { return table_->columnCount(); }

void TVMGrid::SetColCount(int count) {
  table_->setColumnCount(std::max(count, 0));
  // Without an item a header shows the column's number.
  for (int col = 0; col < table_->columnCount(); ++col)
    if (!table_->horizontalHeaderItem(col))
      table_->setHorizontalHeaderItem(col, new QTableWidgetItem);
}

int TVMGrid::RowCount() const { return table_->rowCount() + fixed_rows_; }

// With a header row, a count of 5 gives 4 table rows; a count of 0 would give -1 and is raised to
// 0, so RowCount() then reads 1.
void TVMGrid::SetRowCount(int count) { table_->setRowCount(std::max(TableRow(count), 0)); }

// Table rows are not added or removed here, so RowCount() shifts instead: 4 table rows read as 5
// with the header and as 4 without it.
void TVMGrid::SetFixedRows(int rows) {
  fixed_rows_ = rows > 0 ? 1 : 0;
  table_->horizontalHeader()->setVisible(fixed_rows_ == 1);
}

bool TVMGrid::IsNormalRow(int row) const { return row >= fixed_rows_ && row < RowCount(); }

QString TVMGrid::Cells(int col, int row) const {
  if (col < 0 || col >= ColCount()) return {};
  // Negative rows land here too and yield empty text; rows past the end get a null item from the
  // table below.
  if (row < fixed_rows_) {
    const QTableWidgetItem* header = row == 0 ? table_->horizontalHeaderItem(col) : nullptr;
    return header ? header->text() : QString();
  }
  const QTableWidgetItem* item = table_->item(TableRow(row), col);
  return item ? item->text() : QString();
}

void TVMGrid::SetCells(int col, int row, const QString& text) {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return;
  if (row < fixed_rows_) {
    table_->setHorizontalHeaderItem(col, new QTableWidgetItem(text));
    return;
  }
  // An existing item only gets new text, so its check box, image and colours survive.
  if (QTableWidgetItem* item = table_->item(TableRow(row), col))
    item->setText(text);
  else
    table_->setItem(TableRow(row), col, new GridItem(text));
}

QStringList TVMGrid::RowTexts(int row) const {
  QStringList texts;
  for (int col = 0; col < ColCount(); ++col) texts << Cells(col, row);
  return texts;
}

// Missing texts blank their cells and surplus ones are ignored: two texts in a four-column grid
// empty columns 2 and 3. An empty list therefore blanks the whole row.
void TVMGrid::SetRowTexts(int row, const QStringList& texts) {
  for (int col = 0; col < ColCount(); ++col)
    SetCells(col, row, col < texts.size() ? texts[col] : QString());
}

void TVMGrid::ClearNormalCells() {
  for (int row = fixed_rows_; row < RowCount(); ++row) SetRowTexts(row, {});
}

void TVMGrid::ClearRow(int row) {
  if (!IsNormalRow(row)) return;
  // takeItem hands ownership to the caller, hence the delete; it returns null for a cell without
  // an item, which delete accepts.
  for (int col = 0; col < ColCount(); ++col) delete table_->takeItem(TableRow(row), col);
}

void TVMGrid::InsertRow(int row) {
  // A row equal to RowCount() is allowed and appends.
  if (row < fixed_rows_ || row > RowCount()) return;
  table_->insertRow(TableRow(row));
  SetRowTexts(row, {});
}

// With a header row and the current cell in row 4, removing row 2 ends with SelectCell for row 3.
void TVMGrid::RemoveRow(int row) {
  if (!IsNormalRow(row)) return;
  table_->removeRow(TableRow(row));
  // Qt reports the new current cell while the row is still there, with the row number it had
  // then; once the rows below moved up, tell where the current cell stands now.
  if (CurrentRow() >= 0) emit SelectCell(CurrentCol(), CurrentRow());
}

void TVMGrid::SetDefaultColWidth(int pixels) {
  table_->horizontalHeader()->setDefaultSectionSize(pixels);
  for (int col = 0; col < ColCount(); ++col) table_->setColumnWidth(col, pixels);
}

void TVMGrid::SetColWidth(int col, int pixels) { table_->setColumnWidth(col, pixels); }

int TVMGrid::ColWidth(int col) const { return table_->columnWidth(col); }

void TVMGrid::SetColHidden(int col, bool hidden) { table_->setColumnHidden(col, hidden); }

bool TVMGrid::ColHidden(int col) const { return table_->isColumnHidden(col); }

void TVMGrid::SetHeaderClicks(bool on) { table_->horizontalHeader()->setSectionsClickable(on); }

// The header takes the height only if it is switched on at the time of the call; SetFixedRows does
// not apply it later.
void TVMGrid::SetDefaultRowHeight(int pixels) {
  table_->verticalHeader()->setDefaultSectionSize(pixels);
  if (fixed_rows_) table_->horizontalHeader()->setFixedHeight(pixels);
}

void TVMGrid::SortByColumn(int col) {
  if (col < 0 || col >= ColCount()) return;
  // Every cell holds an item, so no row is left out of the order.
  for (int row = fixed_rows_; row < RowCount(); ++row)
    if (!table_->item(TableRow(row), col)) SetCells(col, row, {});
  // Remembered because the current cell follows its row: if that row sorts from 2 to 5, SelectCell
  // reports 5, and if it stays put nothing is sent.
  const int before = CurrentRow();
  table_->sortItems(col, sort_direction_);
  // The current cell went along with its row, which Qt does not report as a change.
  if (CurrentRow() != before && CurrentRow() >= 0) emit SelectCell(CurrentCol(), CurrentRow());
}

int TVMGrid::CurrentCol() const { return table_->currentColumn(); }

int TVMGrid::CurrentRow() const {
  // The -1 for no current cell must not be shifted, or it would read as header row 0.
  return table_->currentRow() < 0 ? -1 : table_->currentRow() + fixed_rows_;
}

void TVMGrid::SetCurrentCell(int col, int row) {
  if (IsNormalRow(row) && col >= 0 && col < ColCount()) table_->setCurrentCell(TableRow(row), col);
}

void TVMGrid::SetCellDragging(bool on) {
  table_->setDragEnabled(on);
  table_->setDragDropMode(on ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
}

}  // namespace controls
