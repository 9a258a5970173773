// Check-box and image cells of the shared grid.
#include "controls/vm_grid.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

class GridCellsTest : public QObject {
  Q_OBJECT

 private slots:
  void checkBoxCells() {
    controls::TVMGrid grid;
    grid.SetFixedRows(0);
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.resize(200, 120);
    grid.SetColWidth(0, 20);  // the box fills the cell
    grid.show();
    QSignalSpy clicks(&grid, &controls::TVMGrid::CheckBoxClick);
    grid.SetCheckBoxCell(0, 1, true);
    QVERIFY(grid.IsCheckBoxCell(0, 1));
    QVERIFY(!grid.IsCheckBoxCell(1, 1));
    QVERIFY(grid.CellChecked(0, 1));
    QCOMPARE(clicks.count(), 0);  // the program's own ticks are not reported
    grid.SetCellChecked(0, 1, false);
    QVERIFY(!grid.CellChecked(0, 1));
    QCOMPARE(clicks.count(), 0);
    // A click on the box ticks it and reports the cell.
    QTableWidget& table = *grid.Table();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                      table.visualItemRect(table.item(1, 0)).center());
    QVERIFY(grid.CellChecked(0, 1));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks[0][0].toInt(), 0);
    QCOMPARE(clicks[0][1].toInt(), 1);
    QCOMPARE(clicks[0][2].toBool(), true);
    // Outside the grid nothing happens.
    grid.SetCheckBoxCell(5, 9, true);
    QVERIFY(!grid.IsCheckBoxCell(5, 9));
  }

  void imageCells() {
    controls::TVMGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);  // with the fixed row
    QPixmap image(16, 16);
    image.fill(Qt::red);
    grid.SetCellImage(1, 2, image);
    QVERIFY(grid.CellHasImage(1, 2));
    QVERIFY(!grid.CellHasImage(0, 2));
    grid.SetCellImage(1, 0, image);  // the fixed row takes none
    QVERIFY(!grid.CellHasImage(1, 0));
    grid.SetCellImage(1, 2, QPixmap());
    QVERIFY(!grid.CellHasImage(1, 2));
  }
};

QTEST_MAIN(GridCellsTest)
#include "grid_cells_qtest.moc"
