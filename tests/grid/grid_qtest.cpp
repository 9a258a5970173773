/*
 * Checks the grid through its own row numbers, which include the fixed row, and at many points
 * compares them with the inner table, whose rows start below it. Each test builds its own grid,
 * mostly with MakeGrid, acts on it by call or mouse event, and reads back cells, signals or table
 * state. Sorting rests on the text comparison that is tested first. The export tests turn a grid
 * into a sheet description, write it to a temporary folder and inspect the result, in one case
 * with a Python reader. Signal arguments name the column before the row.
 */
#include "controls/grid_order.h"
#include "controls/vm_grid.h"
#include "controls/xlsx_export.h"

#include <QHeaderView>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <memory>

using controls::TVMGrid;

namespace {

// Builds a two-column grid whose row 0 holds the headers, so rows[0] lands in grid row 1. The row
// count passed on is therefore one more than the number of data rows.
std::unique_ptr<TVMGrid> MakeGrid(const QList<QStringList>& rows) {
  auto grid = std::make_unique<TVMGrid>();
  grid->SetColCount(2);
  grid->SetFixedRows(1);
  grid->SetRowCount(static_cast<int>(rows.size()) + 1);
  grid->SetRowTexts(0, {"Name", "Value"});
  for (int r = 0; r < rows.size(); ++r) grid->SetRowTexts(r + 1, rows[r]);
  return grid;
}

// Reads from row 0, so the header comes first in the result; tests that care only about the data
// rows cut it off with mid(1).
QStringList Column(const TVMGrid& grid, int col) {
  QStringList texts;
  for (int row = 0; row < grid.RowCount(); ++row) texts << grid.Cells(col, row);
  return texts;
}

}  // namespace

class GridTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives a pair in its expected order. Qt runs cellOrder once for each of them.
  void cellOrder_data() {
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("higher");
    // Runs of digits count as numbers: 9 is less than 10, though the character "9" comes after
    // "1".
    QTest::newRow("numbers by value") << "Host_9"
                                      << "Host_10";
    QTest::newRow("dotted numbers") << "10.0.0.2"
                                    << "10.0.0.10";
    // A plain comparison by character code would put "B" before "a"; here the letters decide first
    // and case does not.
    QTest::newRow("case ignored first") << "alpha"
                                        << "Beta";
    QTest::newRow("exact order breaks ties") << "ALPHA"
                                             << "alpha";
    // Both numbers have the value 1, so the exact characters decide and "0" comes before "1".
    QTest::newRow("leading zeros break ties") << "Host_01"
                                              << "Host_1";
    QTest::newRow("empty first") << ""
                                 << "a";
    QTest::newRow("prefix first") << "Host"
                                  << "Host_01";
    // Both values are beyond 64 bits, so a comparison that converts them to a built-in integer
    // would overflow. The second is larger by one and has a digit more.
    QTest::newRow("long numbers") << "99999999999999999999"
                                  << "100000000000000000000";
    QTest::newRow("digits before letters") << "1abc"
                                           << "abc";
  }
  void cellOrder() {
    QFETCH(QString, lower);
    QFETCH(QString, higher);
    // The results are exactly -1, 1 and 0, and swapping the texts must flip the sign; a sort needs
    // that symmetry.
    QCOMPARE(controls::CompareCellTexts(lower, higher), -1);
    QCOMPARE(controls::CompareCellTexts(higher, lower), 1);
    QCOMPARE(controls::CompareCellTexts(lower, lower), 0);
  }

  void fixedRowHoldsTheHeaders() {
    auto grid = MakeGrid({{"a", "1"}});
    // The grid counts its fixed row and the table does not: two rows here, one there. The header
    // texts live in the table's horizontal header.
    QCOMPARE(grid->RowCount(), 2);
    QCOMPARE(grid->Table()->rowCount(), 1);
    QCOMPARE(grid->Cells(1, 0), QString("Value"));
    QCOMPARE(grid->Table()->horizontalHeaderItem(1)->text(), QString("Value"));
    QCOMPARE(grid->Cells(0, 1), QString("a"));
    // Writes outside the grid are dropped and do not enlarge it; reads there give an empty text.
    grid->SetCells(5, 1, "outside");
    grid->SetCells(0, 7, "outside");
    QCOMPARE(grid->Cells(5, 1), QString());
    QCOMPARE(grid->Cells(0, 7), QString());
    // The count cannot fall below the fixed row, so zero leaves one row and the headers survive.
    grid->SetRowCount(0);
    QCOMPARE(grid->RowCount(), 1);
    QCOMPARE(grid->Cells(0, 0), QString("Name"));
  }

  void rowsInsertRemoveAndClear() {
    auto grid = MakeGrid({{"a", "1"}, {"b", "2"}});
    // The new row takes number 2, pushing "b" down to row 3.
    grid->InsertRow(2);
    QCOMPARE(Column(*grid, 0), QStringList({"Name", "a", "", "b"}));
    // A row number equal to the count is allowed and appends, taking the grid from four rows to
    // five.
    grid->InsertRow(grid->RowCount());
    QCOMPARE(grid->RowCount(), 5);
    grid->RemoveRow(0);  // the fixed row stays
    // Row 9 does not exist; like the removal of the fixed row, this is ignored and the count stays
    // at five.
    grid->RemoveRow(9);
    QCOMPARE(grid->RowCount(), 5);
    grid->RemoveRow(1);
    QCOMPARE(Column(*grid, 0), QStringList({"Name", "", "b", ""}));
    // Empties the cells but keeps the rows, and leaves the header row as it is.
    grid->ClearNormalCells();
    QCOMPARE(Column(*grid, 1), QStringList({"Value", "", "", ""}));
  }

  void sortsNormalRowsEachWay() {
    auto grid = MakeGrid({{"Host_10", "x"}, {"host_9", "y"}, {"Host_2", "z"}, {"Host_9", "w"}});
    grid->SetSortDirection(Qt::AscendingOrder);
    grid->SortByColumn(0);
    QCOMPARE(Column(*grid, 0), QStringList({"Name", "Host_2", "Host_9", "host_9", "Host_10"}));
    // The second column shows that whole rows move and not just the cells of the sorted column.
    QCOMPARE(Column(*grid, 1), QStringList({"Value", "z", "w", "y", "x"}));
    grid->SetSortDirection(Qt::DescendingOrder);
    grid->SortByColumn(0);
    // The exact reverse of the ascending order, including the pair that differs only in case.
    QCOMPARE(Column(*grid, 0), QStringList({"Name", "Host_10", "host_9", "Host_9", "Host_2"}));
    grid->SortByColumn(7);  // no such column: nothing moves
    QCOMPARE(Column(*grid, 1), QStringList({"Value", "x", "y", "w", "z"}));
  }

  void equalTextsKeepTheirOrder() {
    auto grid = MakeGrid({{"b", "1"}, {"a", "2"}, {"b", "3"}, {"a", "4"}});
    // Row 2 loses its "a" and so sorts first when ascending, leaving only the two "b" rows equal.
    grid->SetCells(0, 2, {});
    grid->SortByColumn(0);
    QCOMPARE(Column(*grid, 1), QStringList({"Value", "2", "4", "1", "3"}));
    grid->SetSortDirection(Qt::DescendingOrder);
    grid->SortByColumn(0);
    // Descending is not a plain reversal: the "b" rows keep their order 1, 3, followed by "a" with
    // 4 and the empty text with 2. Reversing the ascending list would have given 3, 1.
    QCOMPARE(Column(*grid, 1), QStringList({"Value", "1", "3", "4", "2"}));
  }

  // The current cell moves with its row; the grid says where it went.
  void sortingTellsWhereTheCurrentCellWent() {
    auto grid = MakeGrid({{"c", "1"}, {"b", "2"}, {"a", "3"}});
    grid->SetCurrentCell(1, 1);
    QSignalSpy selected(grid.get(), &TVMGrid::SelectCell);
    // The current cell is on "c" in row 1, and the sort takes that row to the bottom, row 3. One
    // signal reports the final place; steps in between are not reported.
    grid->SortByColumn(0);
    QCOMPARE(grid->CurrentRow(), 3);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.last(), QVariantList({1, 3}));
    QCOMPARE(grid->Cells(1, 3), QString("1"));
    // The rows are already in order, so this sort leaves the current cell in row 2.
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
    // "b" goes and "c" moves up into row 2, so the row number stays the same while the text
    // changes.
    QTest::newRow("current row in the middle") << 2 << 2 << 2 << "c";
    // Nothing is left to move up from below, so the current cell falls back to the new last row,
    // 3.
    QTest::newRow("current row last") << 4 << 4 << 3 << "c";
    // The current cell stays on "c", whose row number drops from 3 to 2.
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
    // Only the last report is compared, since setting the current cell is recorded by the same
    // spy.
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
    // Model row 2 is grid row 3, because the model leaves out the fixed row.
    const QRect cell = table->visualRect(table->model()->index(2, 1));
    // A right click selects just as a left one does, so a menu opened by it would find the clicked
    // cell current.
    QTest::mouseClick(table->viewport(), Qt::RightButton, {}, cell.center());
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.last(), QVariantList({1, 3}));
    QCOMPARE(grid->CurrentRow(), 3);
    QCOMPARE(grid->CurrentCol(), 1);
    const QRect first = table->visualRect(table->model()->index(0, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(selected.last(), QVariantList({0, 1}));
    // selectedRows lists only rows selected in full, so this shows that one click takes the whole
    // row and drops the earlier one.
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
  }

  void dragsCarryTheCurrentCell() {
    auto grid = MakeGrid({{"a", "1"}, {"b", "2"}});
    grid->SetCellDragging(true);
    QCOMPARE(grid->Table()->dragDropMode(), QAbstractItemView::DragOnly);
    grid->SetCurrentCell(1, 2);
    QAbstractItemModel* model = grid->Table()->model();
    // Both cells of the row are handed over, as a row selection would do, yet the text is that of
    // the current cell alone. The caller owns the returned data.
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
    // The default height also applies to the header, which stands in for the fixed row.
    QCOMPARE(grid->Table()->horizontalHeader()->height(), 21);
    grid->SetColWidth(1, 40);
    QCOMPARE(grid->ColWidth(1), 40);
    // Without a fixed row the header is hidden and numbering starts at the data: the count drops
    // from two to one, and row 0 is now the row with "a".
    grid->SetFixedRows(0);
    QVERIFY(grid->Table()->horizontalHeader()->isHidden());
    QCOMPARE(grid->RowCount(), 1);
    QCOMPARE(grid->Cells(0, 0), QString("a"));
  }

  void rowHeightsHideAndShow() {
    auto grid = MakeGrid({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    grid->SetDefaultRowHeight(16);
    QCOMPARE(grid->DefaultRowHeight(), 16);
    // A height of 0 hides the row; the grid still counts it, and a later height above 0 shows it
    // again.
    grid->SetRowHeight(2, 0);
    QCOMPARE(grid->RowHeight(2), 0);
    QVERIFY(grid->Table()->isRowHidden(1));
    grid->SetRowHeight(2, 30);
    QCOMPARE(grid->RowHeight(2), 30);
    QVERIFY(!grid->Table()->isRowHidden(1));
    // The fixed row and rows outside the grid are left alone.
    grid->SetRowHeight(0, 0);
    // Row 9 is outside the grid: setting it does nothing, and reading its height gives 0, the same
    // as for a hidden row.
    grid->SetRowHeight(9, 0);
    QVERIFY(!grid->Table()->horizontalHeader()->isHidden());
    QCOMPARE(grid->RowHeight(9), 0);
  }

  void moveRowCarriesCellsLooksAndHeight_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("order");
    // The target is the row's number after the move: "a" leaves row 1, "b" and "c" each move up
    // one, and "a" ends in row 3.
    QTest::newRow("down") << 1 << 3 << QStringList{"b", "c", "a", "d"};
    QTest::newRow("up") << 4 << 2 << QStringList{"a", "d", "b", "c"};
    QTest::newRow("neighbour") << 2 << 3 << QStringList{"a", "c", "b", "d"};
  }
  void moveRowCarriesCellsLooksAndHeight() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    auto grid = MakeGrid({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
    const QString moved = grid->Cells(0, from);
    // The looks are spread over both columns, so a move that carried only one cell of the row
    // would fail. The height of 0 checks that a hidden row is still hidden at its new place.
    grid->SetCellColor(1, from, Qt::red);
    grid->SetCellFontColor(0, from, Qt::blue);
    grid->SetCellAlignment(1, from, Qt::AlignRight);
    grid->SetRowHeight(from, 0);
    grid->SetCurrentCell(1, 1);
    // The spies start after the current cell is set, so that this call is not counted.
    QSignalSpy moves(grid.get(), &TVMGrid::RowMoved);
    QSignalSpy selects(grid.get(), &TVMGrid::SelectCell);
    grid->MoveRow(from, to);
    QCOMPARE(Column(*grid, 0).mid(1), order);
    QCOMPARE(grid->Cells(0, to), moved);
    QCOMPARE(grid->CellColor(1, to), QColor(Qt::red));
    QCOMPARE(grid->CellFontColor(0, to), QColor(Qt::blue));
    QCOMPARE(grid->CellAlignment(1, to), Qt::AlignRight);
    QCOMPARE(grid->RowHeight(to), 0);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves[0], (QList<QVariant>{from, to}));
    // The current cell keeps its place and does not follow the moved row, even when row 1 itself
    // moves away. As its position does not change, nothing is reported.
    QCOMPARE(grid->CurrentRow(), 1);
    QCOMPARE(selects.count(), 0);
    // Moves touching the fixed row or leaving the grid do nothing.
    grid->MoveRow(0, 2);
    grid->MoveRow(2, 0);
    // Row 9 is past the end; the target is not pulled back to the last row.
    grid->MoveRow(2, 9);
    QCOMPARE(moves.count(), 1);
  }

  void userDragsARowByItsFixedCell() {
    auto grid = MakeGrid({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    // Column 0 becomes the fixed column, whose cells serve as the handle for dragging a row.
    grid->SetFixedCols(1);
    grid->SetRowMoving(true);
    grid->resize(300, 200);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    QTableWidget* t = grid->Table();
    // Turns a grid cell into a viewport point; the row is reduced by one for the missing fixed
    // row.
    const auto at = [t](int col, int row) {
      return t->visualRect(t->model()->index(row - 1, col)).center();
    };
    QSignalSpy moves(grid.get(), &TVMGrid::RowMoved);
    QTest::mousePress(t->viewport(), Qt::LeftButton, {}, at(0, 1));
    // The release point decides the target: press on row 1 and release on row 3 moves "a" below
    // "c". No move events are sent in between.
    QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, at(0, 3));
    QCOMPARE(Column(*grid, 0).mid(1), (QStringList{"b", "c", "a"}));
    QCOMPARE(moves.count(), 1);
    // A normal cell does not drag its row; nor does a grid with row moving off.
    QTest::mousePress(t->viewport(), Qt::LeftButton, {}, at(1, 1));
    QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, at(1, 3));
    grid->SetRowMoving(false);
    QTest::mousePress(t->viewport(), Qt::LeftButton, {}, at(0, 1));
    QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, at(0, 3));
    // Still one: neither the drag from column 1 nor the one with row moving off added a move.
    QCOMPARE(moves.count(), 1);
  }

  void mouseDownNamesTheCell() {
    auto grid = MakeGrid({{"a", "1"}});
    grid->resize(300, 200);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    grid->WatchMouse();
    QSignalSpy presses(grid.get(), &TVMGrid::MouseDown);
    QTableWidget* t = grid->Table();
    QTest::mouseClick(t->viewport(), Qt::RightButton, {},
                      t->visualRect(t->model()->index(0, 1)).center());
    QHeaderView* h = t->horizontalHeader();
    // The header is a widget of its own with its own viewport, so the press goes there. It starts
    // three pixels inside column 1 and is reported as row 0.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(1) + 3, 3));
    // This point lies under the only data row, so the press is still reported, but with -1 for
    // both column and row.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(5, 150));
    QCOMPARE(presses.count(), 3);
    QCOMPARE(presses[0], (QList<QVariant>{1, 1, QVariant::fromValue(Qt::RightButton)}));
    QCOMPARE(presses[1].mid(0, 2), (QList<QVariant>{1, 0}));
    QCOMPARE(presses[2].mid(0, 2), (QList<QVariant>{-1, -1}));
  }

  void popupMenuPerGrid() {
    auto grid = MakeGrid({{"a", "1"}});
    // The menu lives on the stack and the test keeps it. It goes out of scope before the grid
    // does, but by then the grid has been told to let go of it.
    QMenu menu;
    grid->SetPopupMenu(&menu);
    QCOMPARE(grid->PopupMenu(), &menu);
    QCOMPARE(grid->Table()->contextMenuPolicy(), Qt::CustomContextMenu);
    grid->SetPopupMenu(nullptr);
    QCOMPARE(grid->Table()->contextMenuPolicy(), Qt::DefaultContextMenu);
  }

  void cellLooks() {
    auto grid = MakeGrid({{"a", "1"}});
    grid->SetCellColor(1, 1, QColor(1, 2, 3));
    // Colours work on the fixed row as well, here on the header of column 1.
    grid->SetCellFontColor(1, 0, QColor(4, 5, 6));
    QCOMPARE(grid->CellColor(1, 1), QColor(1, 2, 3));
    QCOMPARE(grid->CellFontColor(1, 0), QColor(4, 5, 6));
    // An invalid colour takes the cell's own colour away, and reading it then gives an invalid
    // colour again.
    grid->SetCellColor(1, 1, QColor());
    QVERIFY(!grid->CellColor(1, 1).isValid());
    grid->SetCellAlignment(0, 1, Qt::AlignHCenter);
    QCOMPARE(grid->CellAlignment(0, 1), Qt::AlignHCenter);
    // Outside the grid nothing happens.
    grid->SetCellColor(5, 5, Qt::red);
    QVERIFY(!grid->CellColor(5, 5).isValid());
    grid->SetColumnSizing(false);
    QCOMPARE(grid->Table()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    // With range selection on, single cells can be selected; clicks otherwise take whole rows.
    grid->SetRangeSelection(true);
    QCOMPARE(grid->Table()->selectionBehavior(), QAbstractItemView::SelectItems);
  }

  void workbookExportWithColumnOptions() {
    QTemporaryDir dir;
    // The values are mixed on purpose: in each column with a number format at least one text
    // cannot be read as a number.
    auto grid = MakeGrid({{"1,234", "0.5"}, {"N/A", "12.25"}, {"7", "x"}});
    grid->SetColCount(3);
    grid->SetCells(2, 1, QString::fromLatin1("\xe9t\xe9"));  // 8-bit text
    // Hides grid row 2 and column 2, which a spreadsheet calls row 3 and column C.
    grid->SetRowHeight(2, 0);
    grid->SetColWidth(2, 0);
    controls::WorkbookSheet sheet = controls::GridSheet(*grid);
    // The column format gives both the type to read the text as and the number format to store
    // with it.
    sheet.columns[0].format = {controls::WorkbookKind::Integer, "#,##0"};
    sheet.columns[1].format = {controls::WorkbookKind::Decimal, "#,##0.00"};
    // One cell of its own: written as text.
    sheet.cell_format = [](int col, int row) -> std::optional<controls::WorkbookFormat> {
      if (col == 0 && row == 3) return controls::WorkbookFormat{};
      return std::nullopt;
    };
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "g.xlsx";
    std::string why;
    QVERIFY2(controls::ExportWorkbook(file, sheet, &why), why.c_str());
    QProcess python;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Fixes the encoding of Python's output, so that the accented text comes back as UTF-8
    // whatever the system's locale is.
    env.insert("PYTHONIOENCODING", "utf-8");
    python.setProcessEnvironment(env);
    // Reads the workbook back with an independent library and prints a line for each row, with
    // type, value and number format of every cell, then a last line with the hidden rows and
    // whether column C is hidden. It needs python3 with openpyxl installed.
    python.start(
        "/usr/bin/python3",
        {"-c",
         "import openpyxl,sys\n"
         "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
         "for r in ws.iter_rows():\n"
         "  print('|'.join('%s:%s:%s'%(type(c.value).__name__,c.value,c.number_format) for c in r))\n"
         "print([r for r in range(1,5) if ws.row_dimensions[r].hidden], ws.column_dimensions['C'].hidden)\n",
         QString::fromStdString(file.string())});
    QVERIFY(python.waitForFinished(30000));
    const QString out = QString::fromUtf8(python.readAllStandardOutput());
    const QStringList lines = out.trimmed().split('\n');
    // Four sheet rows, header included, and the line about what is hidden. Checking this first
    // keeps the indexes below in range.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QString("str:Name:General|str:Value:General|NoneType:None:General"));
    // The separator goes when "1,234" is read, giving the integer 1234, while the number format
    // shows it again.
    QCOMPARE(lines[1],
             QString::fromUtf8("int:1234:#,##0|float:0.5:#,##0.00|str:\xc3\xa9t\xc3\xa9:General"));
    // "N/A" does not parse as an integer, so it is written as text in the general format and not
    // as a zero or an error.
    QCOMPARE(lines[2], QString("str:N/A:General|float:12.25:#,##0.00|NoneType:None:General"));
    QCOMPARE(lines[3], QString("str:7:General|str:x:General|NoneType:None:General"));
    // Hidden rows and columns are written with their contents and only marked as hidden.
    QCOMPARE(lines[4], QString("[3] True"));
  }

  void workbookExportReplacesWholeOrNothing() {
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    auto grid = MakeGrid({{"a", "1"}});
    const controls::WorkbookSheet sheet = controls::GridSheet(*grid);
    // A link at the place is replaced, not written through.
    const std::filesystem::path target = folder / "elsewhere.txt";
    QFile keep(QString::fromStdString(target.string()));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("keep");
    keep.close();
    // The link bears the export's file name and points at a file with known content. Writing
    // through it would overwrite that content.
    std::filesystem::create_symlink(target, folder / "link.xlsx");
    QVERIFY(controls::ExportWorkbook(folder / "link.xlsx", sheet));
    // The link itself has given way to a regular file, and the file it pointed at is unchanged.
    QVERIFY(!std::filesystem::is_symlink(folder / "link.xlsx"));
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), QByteArray("keep"));
    // A failed export leaves nothing behind.
    std::string why;
    // The folder is not created for the caller; the export fails and puts a reason into why.
    QVERIFY(!controls::ExportWorkbook(folder / "missing" / "x.xlsx", sheet, &why));
    QVERIFY(!why.empty());
    std::filesystem::create_directory(folder / "locked");
    // A directory has the name of the export, so no file can take its place and the export fails
    // at a folder that does exist.
    std::filesystem::create_directory(folder / "locked" / "x.xlsx");
    QVERIFY(!controls::ExportWorkbook(folder / "locked" / "x.xlsx", sheet));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder / "locked"))
      ++entries;
    // Only the directory made above is left, so the failed export has removed anything it may have
    // written beside its target.
    QCOMPARE(entries, 1);
  }
};

QTEST_MAIN(GridTest)
#include "grid_qtest.moc"
