#include "controls/grid_order.h"
#include "controls/vm_grid.h"

#include <QHeaderView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

using controls::TVMGrid;

namespace {

std::unique_ptr<TVMGrid> MakeGrid(const QList<QStringList>& rows) {
  auto grid = std::make_unique<TVMGrid>();
  grid->SetColCount(2);
  grid->SetFixedRows(1);
  grid->SetRowCount(static_cast<int>(rows.size()) + 1);
  grid->SetRowTexts(0, {"Name", "Value"});
  for (int r = 0; r < rows.size(); ++r) grid->SetRowTexts(r + 1, rows[r]);
  return grid;
}

QStringList Column(const TVMGrid& grid, int col) {
  QStringList texts;
  for (int row = 0; row < grid.RowCount(); ++row) texts << grid.Cells(col, row);
  return texts;
}

}  // namespace

class GridTest : public QObject {
  Q_OBJECT

 private slots:
  void cellOrder_data() {
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("higher");
    QTest::newRow("numbers by value") << "Host_9" << "Host_10";
    QTest::newRow("dotted numbers") << "10.0.0.2" << "10.0.0.10";
    QTest::newRow("case ignored first") << "alpha" << "Beta";
    QTest::newRow("exact order breaks ties") << "ALPHA" << "alpha";
    QTest::newRow("leading zeros break ties") << "Host_01" << "Host_1";
    QTest::newRow("empty first") << "" << "a";
    QTest::newRow("prefix first") << "Host" << "Host_01";
    QTest::newRow("long numbers") << "99999999999999999999" << "100000000000000000000";
    QTest::newRow("digits before letters") << "1abc" << "abc";
  }
  void cellOrder() {
    QFETCH(QString, lower);
    QFETCH(QString, higher);
    QCOMPARE(controls::CompareCellTexts(lower, higher), -1);
    QCOMPARE(controls::CompareCellTexts(higher, lower), 1);
    QCOMPARE(controls::CompareCellTexts(lower, lower), 0);
  }

  void fixedRowHoldsTheHeaders() {
    auto grid = MakeGrid({{"a", "1"}});
    QCOMPARE(grid->RowCount(), 2);
    QCOMPARE(grid->Table()->rowCount(), 1);
    QCOMPARE(grid->Cells(1, 0), QString("Value"));
    QCOMPARE(grid->Table()->horizontalHeaderItem(1)->text(), QString("Value"));
    QCOMPARE(grid->Cells(0, 1), QString("a"));
    grid->SetCells(5, 1, "outside");
    grid->SetCells(0, 7, "outside");
    QCOMPARE(grid->Cells(5, 1), QString());
    QCOMPARE(grid->Cells(0, 7), QString());
    grid->SetRowCount(0);
    QCOMPARE(grid->RowCount(), 1);
    QCOMPARE(grid->Cells(0, 0), QString("Name"));
  }

  void rowsInsertRemoveAndClear() {
    auto grid = MakeGrid({{"a", "1"}, {"b", "2"}});
    grid->InsertRow(2);
    QCOMPARE(Column(*grid, 0), QStringList({"Name", "a", "", "b"}));
    grid->InsertRow(grid->RowCount());
    QCOMPARE(grid->RowCount(), 5);
    grid->RemoveRow(0);  // the fixed row stays
    grid->RemoveRow(9);
    QCOMPARE(grid->RowCount(), 5);
    grid->RemoveRow(1);
    QCOMPARE(Column(*grid, 0), QStringList({"Name", "", "b", ""}));
    grid->ClearNormalCells();
    QCOMPARE(Column(*grid, 1), QStringList({"Value", "", "", ""}));
  }

  void sortsNormalRowsEachWay() {
    auto grid = MakeGrid({{"Host_10", "x"}, {"host_9", "y"}, {"Host_2", "z"}, {"Host_9", "w"}});
    grid->SetSortDirection(Qt::AscendingOrder);
    grid->SortByColumn(0);
    QCOMPARE(Column(*grid, 0), QStringList({"Name", "Host_2", "Host_9", "host_9", "Host_10"}));
    QCOMPARE(Column(*grid, 1), QStringList({"Value", "z", "w", "y", "x"}));
    grid->SetSortDirection(Qt::DescendingOrder);
    grid->SortByColumn(0);
    QCOMPARE(Column(*grid, 0), QStringList({"Name", "Host_10", "host_9", "Host_9", "Host_2"}));
    grid->SortByColumn(7);  // no such column: nothing moves
    QCOMPARE(Column(*grid, 1), QStringList({"Value", "x", "y", "w", "z"}));
  }

  void equalTextsKeepTheirOrder() {
    auto grid = MakeGrid({{"b", "1"}, {"a", "2"}, {"b", "3"}, {"a", "4"}});
    grid->SetCells(0, 2, {});
    grid->SortByColumn(0);
    QCOMPARE(Column(*grid, 1), QStringList({"Value", "2", "4", "1", "3"}));
    grid->SetSortDirection(Qt::DescendingOrder);
    grid->SortByColumn(0);
    QCOMPARE(Column(*grid, 1), QStringList({"Value", "1", "3", "4", "2"}));
  }

  // The current cell moves with its row; the grid says where it went.
  void sortingTellsWhereTheCurrentCellWent() {
    auto grid = MakeGrid({{"c", "1"}, {"b", "2"}, {"a", "3"}});
    grid->SetCurrentCell(1, 1);
    QSignalSpy selected(grid.get(), &TVMGrid::SelectCell);
    grid->SortByColumn(0);
    QCOMPARE(grid->CurrentRow(), 3);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.last(), QVariantList({1, 3}));
    QCOMPARE(grid->Cells(1, 3), QString("1"));
    grid->SetCurrentCell(0, 2);
    selected.clear();
    grid->SortByColumn(0);  // nothing moves: nothing to tell
    QCOMPARE(selected.count(), 0);
  }

  // After a row goes, the grid reports the current cell by the row number it has now.
  void removalTellsWhereTheCurrentCellIs_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("current row in the middle") << 2 << 2 << 2 << "c";
    QTest::newRow("current row last") << 4 << 4 << 3 << "c";
    QTest::newRow("row above the current one") << 3 << 1 << 2 << "c";
    QTest::newRow("row below the current one") << 2 << 3 << 2 << "b";
  }
  void removalTellsWhereTheCurrentCellIs() {
    QFETCH(int, current);
    QFETCH(int, removed);
    QFETCH(int, row);
    QFETCH(QString, text);
    auto grid = MakeGrid({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
    QSignalSpy selected(grid.get(), &TVMGrid::SelectCell);
    grid->SetCurrentCell(1, current);
    grid->RemoveRow(removed);
    QCOMPARE(selected.last(), QVariantList({1, row}));
    QCOMPARE(grid->CurrentRow(), row);
    QCOMPARE(grid->Cells(0, row), text);
  }

  void clicksSelectCells() {
    auto grid = MakeGrid({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    grid->resize(300, 200);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    QSignalSpy selected(grid.get(), &TVMGrid::SelectCell);
    QTableWidget* table = grid->Table();
    const QRect cell = table->visualRect(table->model()->index(2, 1));
    QTest::mouseClick(table->viewport(), Qt::RightButton, {}, cell.center());
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.last(), QVariantList({1, 3}));
    QCOMPARE(grid->CurrentRow(), 3);
    QCOMPARE(grid->CurrentCol(), 1);
    const QRect first = table->visualRect(table->model()->index(0, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(selected.last(), QVariantList({0, 1}));
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
  }

  void dragsCarryTheCurrentCell() {
    auto grid = MakeGrid({{"a", "1"}, {"b", "2"}});
    grid->SetCellDragging(true);
    QCOMPARE(grid->Table()->dragDropMode(), QAbstractItemView::DragOnly);
    grid->SetCurrentCell(1, 2);
    QAbstractItemModel* model = grid->Table()->model();
    std::unique_ptr<QMimeData> data(model->mimeData({model->index(1, 0), model->index(1, 1)}));
    QVERIFY(data);
    QCOMPARE(data->text(), QString("2"));
  }

  void sizes() {
    auto grid = MakeGrid({{"a", "1"}});
    grid->SetDefaultColWidth(100);
    grid->SetDefaultRowHeight(21);
    QCOMPARE(grid->ColWidth(0), 100);
    QCOMPARE(grid->Table()->rowHeight(0), 21);
    QCOMPARE(grid->Table()->horizontalHeader()->height(), 21);
    grid->SetColWidth(1, 40);
    QCOMPARE(grid->ColWidth(1), 40);
    grid->SetFixedRows(0);
    QVERIFY(grid->Table()->horizontalHeader()->isHidden());
    QCOMPARE(grid->RowCount(), 1);
    QCOMPARE(grid->Cells(0, 0), QString("a"));
  }
};

QTEST_MAIN(GridTest)
#include "grid_qtest.moc"
