// The shared grid's edit-button cells, box toggle query, range selection, row clearing and row
// keys.
#include "controls/vm_grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using controls::TVMGrid;

// Every slot runs against a fresh grid: column 0 holds the row number, column 1 a check box and
// column 2 the text "t" plus the row. The tests drive it with real key and mouse events, so they
// depend on the focus and on the laid-out geometry that init sets up.
class GridClipTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TVMGrid> grid_;
  QTableWidget& Table() { return *grid_->Table(); }
  // The cell editor is found through the focus, so this is null when no line edit has the focus.
  // Tests check it before they type into it.
  QLineEdit* Editor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
  // Takes a grid row, which counts the fixed row; the table's items do not, hence row - 1. Grid
  // row 4 is table row 3.
  void ClickBox(int col, int row) {
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {},
                      Table().visualItemRect(Table().item(row - 1, col)).center());
  }

 private slots:
  void init() {
    grid_ = std::make_unique<TVMGrid>();
    grid_->SetColCount(3);
    grid_->SetRowCount(5);  // rows 1..4 below the fixed row
    // A column this narrow puts the box under the cell's centre, which is where ClickBox clicks.
    grid_->SetColWidth(1, 20);
    for (int row = 1; row < 5; ++row) {
      grid_->SetCells(0, row, QString::number(row));
      // Rows 1 and 3 start ticked, rows 2 and 4 start with an empty box.
      grid_->SetCheckBoxCell(1, row, row % 2 == 1);
      grid_->SetCells(2, row, QStringLiteral("t%1").arg(row));
    }
    grid_->resize(300, 200);
    grid_->show();
    grid_->activateWindow();
    // Without an active window there is no focus widget, and Editor() would find nothing.
    QVERIFY(QTest::qWaitForWindowActive(grid_.get()));
  }
  void cleanup() { grid_.reset(); }

  void editButtonCellSwallowsTypingAndReportsItsButton() {
    grid_->SetColumnEditable(2, true);
    grid_->SetEditorQuery([](int col, int) {
      TVMGrid::CellEditor editor;
      if (col == 2) editor.kind = TVMGrid::CellEditor::Kind::EditButton;
      return editor;
    });
    QSignalSpy ellipsis(grid_.get(), &TVMGrid::EllipsClick);
    QSignalSpy closed(grid_.get(), &TVMGrid::EditorClosed);
    grid_->SetCurrentCell(2, 3);
    Table().setFocus();
    QTest::keyClick(&Table(), Qt::Key_F2);
    QVERIFY(Editor());
    // The keys go to the editor but must leave its text alone, so the cell's "t3" still stands.
    QTest::keyClicks(Editor(), "zz");
    QCOMPARE(Editor()->text(), QStringLiteral("t3"));
    // The button is a child of the line edit itself, so it is looked up there and not in the grid.
    auto* button = Editor()->findChild<QToolButton*>();
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(ellipsis.count(), 1);
    QCOMPARE(ellipsis[0][0].toInt(), 2);
    QCOMPARE(ellipsis[0][1].toInt(), 3);
    QTest::keyClick(Editor(), Qt::Key_Escape);
    // Polls, because the editor may close only once events have been processed.
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(grid_->Cells(2, 3), QStringLiteral("t3"));
  }

  void committedEditIsReported() {
    grid_->SetColumnEditable(2, true);
    QSignalSpy committed(grid_.get(), &TVMGrid::EditCommitted);
    grid_->SetCurrentCell(2, 2);
    Table().setFocus();
    // A typed key opens the editor and replaces the text: "t2" becomes "q", not "t2q".
    QTest::keyClicks(&Table(), "q");
    QVERIFY(Editor());
    QTest::keyClick(Editor(), Qt::Key_Return);
    QTRY_COMPARE(committed.count(), 1);
    QCOMPARE(grid_->Cells(2, 2), QStringLiteral("q"));
    QCOMPARE(committed[0][1].toInt(), 2);
  }

  void toggleQueryKeepsRefusedBoxes() {
    grid_->SetCheckToggleQuery([](int, int row) { return row != 2; });
    QSignalSpy clicks(grid_.get(), &TVMGrid::CheckBoxClick);
    ClickBox(1, 2);
    QVERIFY(!grid_->CellChecked(1, 2));
    ClickBox(1, 4);
    QVERIFY(grid_->CellChecked(1, 4));
    // Only the toggle in row 4 is reported; the refused click in row 2 gives no signal.
    QCOMPARE(clicks.count(), 1);
  }

  void selectRowsTakesWholeRows() {
    grid_->SelectRows(2, 2);
    QCOMPARE(grid_->CurrentRow(), 2);
    // The rectangle is column, row, width and height: from column 0, row 2, three columns wide and
    // two rows high. The second argument of SelectRows is thus a count, giving rows 2 and 3.
    QCOMPARE(grid_->SelectedRange(), QRect(0, 2, 3, 2));
  }

  void clearRowTakesBoxesToo() {
    grid_->ClearRow(1);
    QVERIFY(!grid_->IsCheckBoxCell(1, 1));
    QVERIFY(grid_->Cells(0, 1).isEmpty());
    QVERIFY(grid_->IsCheckBoxCell(1, 3));
  }

  void rowKeysInsertAndDelete() {
    QSignalSpy inserted(grid_.get(), &TVMGrid::AutoInsertRow);
    QSignalSpy deleted(grid_.get(), &TVMGrid::AutoDeleteRow);
    grid_->SetCurrentCell(0, 2);
    Table().setFocus();
    QTest::keyClick(&Table(), Qt::Key_Insert);
    QCOMPARE(inserted.count(), 0);  // off until asked for
    grid_->SetRowKeys(true);
    QTest::keyClick(&Table(), Qt::Key_Insert);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted[0][0].toInt(), 2);
    QCOMPARE(grid_->RowCount(), 6);
    QVERIFY(grid_->Cells(0, 2).isEmpty());
    // The new row takes number 2 and the old row 2 moves down, so its text is now in row 3.
    QCOMPARE(grid_->Cells(0, 3), QStringLiteral("2"));
    grid_->SetCurrentCell(0, 3);
    QTest::keyClick(&Table(), Qt::Key_Delete);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted[0][0].toInt(), 3);
    // Row 3 held the text "2"; with it gone the row with the text "3" moves up into its place.
    QCOMPARE(grid_->Cells(0, 3), QStringLiteral("3"));
    QCOMPARE(grid_->RowCount(), 5);
  }
};

QTEST_MAIN(GridClipTest)
#include "grid_clip_qtest.moc"
