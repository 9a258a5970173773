// Pointer use and editors of the shared grid: check box cells keeping their text, editors asked per edit, masks
// with fixed-width texts, pastes through the key hook, drops reported by cell, press drags.
#include "controls/edit_mask.h"
#include "controls/vm_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

using controls::TVMGrid;

// Each column gets a different editor from the query set in init: column 0 the default one, column
// 1 a pick list, column 2 a masked line. The tests open them with the helpers below and read the
// result back from the grid.
class GridPointerTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TVMGrid> grid_;
  // Counts the calls of the editor query. The count also goes into the pick list's first item, so
  // a list shows which call filled it.
  int queries_ = 0;

  void OpenEditor(int col, int row) {
    grid_->SetCurrentCell(col, row);
    grid_->Table()->setFocus();
    QTest::keyClick(grid_->Table(), Qt::Key_F2);
  }
  // Return goes to whichever editor has the focus; the events are then processed so that a queued
  // close is done before the cell is read.
  void Commit() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  // Sends the enter event before the drop, as a real drag would. The caller keeps ownership of the
  // data, which must live until both events are delivered.
  void Drop(const QPoint& at, QMimeData* mime) {
    QWidget* viewport = grid_->Table()->viewport();
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
  }
  // The model has no fixed row, so grid row 3 is model row 2. The point is in viewport
  // coordinates, as the mouse and drop events need.
  QPoint CellCenter(int col, int row) const {
    return grid_->Table()->visualRect(grid_->Table()->model()->index(row - 1, col)).center();
  }

 private slots:
  void init() {
    grid_ = std::make_unique<TVMGrid>();
    grid_->resize(400, 200);
    grid_->SetColCount(3);
    grid_->SetRowCount(4);
    for (int col = 0; col < 3; ++col) grid_->SetColumnEditable(col, true);
    queries_ = 0;
    grid_->SetEditorQuery([this](int col, int) {
      ++queries_;
      TVMGrid::CellEditor editor;
      if (col == 1) {
        editor.kind = TVMGrid::CellEditor::Kind::PickList;
        editor.items = {QStringLiteral("x%1").arg(queries_), QStringLiteral("y")};
      } else if (col == 2) {
        editor = {
            TVMGrid::CellEditor::Kind::Masked, controls::QtInputMask(">aa aa <;1;"), {}, true};
      }
      return editor;
    });
    grid_->show();
    grid_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grid_.get()));
  }
  void cleanup() { grid_.reset(); }

  void checkBoxCellsKeepTheirText() {
    QSignalSpy changed(grid_.get(), &TVMGrid::CellChanged);
    grid_->SetCells(0, 2, QStringLiteral("keep"));
    grid_->SetCheckBoxCell(0, 2, true);
    QVERIFY(grid_->CellChecked(0, 2));
    QVERIFY(!grid_->CellChecked(0, 1));  // no box there
    QCOMPARE(grid_->Cells(0, 2), QStringLiteral("keep"));
    grid_->SetCheckBoxCell(0, 2, false);
    QVERIFY(!grid_->CellChecked(0, 2));
    // A lower bound only: setting the text and changing the box may report more than once, and the
    // test fixes just that changes are reported and that the last names row 2.
    QVERIFY(changed.count() >= 2);
    QCOMPARE(changed.last().at(1).toInt(), 2);
    grid_->SetCheckBoxCell(0, 0, true);  // the fixed row takes none
    QVERIFY(!grid_->CellChecked(0, 0));
  }

  void pickListIsFilledAnewForEveryEdit() {
    for (int pass = 1; pass <= 2; ++pass) {
      OpenEditor(1, 1);
      auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
      QVERIFY(list);
      QVERIFY(!list->isEditable());
      // On the second pass this must be "x2"; a list kept from the first edit would still say
      // "x1".
      QCOMPARE(list->itemText(0), QStringLiteral("x%1").arg(queries_));
      list->setCurrentIndex(1);
      Commit();
      QCOMPARE(grid_->Cells(1, 1), QStringLiteral("y"));
    }
    // One query for each edit, so opening, choosing and committing do not ask again.
    QCOMPARE(queries_, 2);
  }

  void fixedWidthMaskKeepsEveryPlace() {
    OpenEditor(2, 1);
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(line);
    QTest::keyClicks(line, "ab");
    // The mask has six places: two letters, a blank, two letters, a blank. The two typed letters
    // are upper-cased and the other four places stay as blanks, so the text is always six
    // characters long.
    QCOMPARE(grid_->LiveCell(2, 1), QStringLiteral("AB    "));
    Commit();
    QCOMPARE(grid_->Cells(2, 1), QStringLiteral("AB    "));
  }

  void pasteGoesThroughTheKeyHook() {
    connect(grid_.get(), &TVMGrid::KeyPress, this, [](QChar& key) {
      if (key == QChar('-')) key = QChar();
    });
    OpenEditor(0, 3);
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(line);
    QApplication::clipboard()->setText(QStringLiteral("1-2-3"));
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    // The hook gets the pasted characters one by one and drops both dashes of "1-2-3".
    QCOMPARE(line->text(), QStringLiteral("123"));
    // The standard menu of a line edit has a paste entry of its own; with this policy the editor
    // does not show it.
    QCOMPARE(line->contextMenuPolicy(), Qt::NoContextMenu);
  }

  void dropsAreReportedByCell() {
    grid_->SetDropTarget(true);
    QSignalSpy dropped(grid_.get(), &TVMGrid::DropOnCell);
    QMimeData mime;
    mime.setText(QStringLiteral("t"));
    Drop(CellCenter(2, 3), &mime);
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.at(0).at(0).toInt(), 2);
    QCOMPARE(dropped.at(0).at(1).toInt(), 3);
    // The point is inside the viewport but under the last row, so no cell can be named and the
    // count stays at one.
    Drop(QPoint(390, 190), &mime);  // below the rows
    QCOMPARE(dropped.count(), 1);
  }

  void pressDragMarksItsOwnData() {
    TVMGrid other;
    grid_->SetDragOnPress(true);
    grid_->SetCells(1, 2, QStringLiteral("addr"));
    grid_->SetCurrentCell(1, 2);
    // The caller owns what DragData returns, so both results are held in smart pointers.
    std::unique_ptr<QMimeData> own(grid_->DragData());
    std::unique_ptr<QMimeData> foreign(other.DragData());
    QCOMPARE(own->text(), QStringLiteral("addr"));
    QVERIFY(grid_->IsOwnDrag(own.get()));
    // The other grid makes its data the same way, so being a grid's drag is not enough: the data
    // must come from this very grid. Null, as for a drag without data, counts as foreign.
    QVERIFY(!grid_->IsOwnDrag(foreign.get()));
    QVERIFY(!grid_->IsOwnDrag(nullptr));
    // A right press moves the current cell.
    QTest::mouseClick(grid_->Table()->viewport(), Qt::RightButton, Qt::NoModifier,
                      CellCenter(2, 3));
    QCOMPARE(grid_->CurrentCol(), 2);
    QCOMPARE(grid_->CurrentRow(), 3);
  }

  void columnsMove() {
    grid_->SetColumnsMovable(true);
    QVERIFY(grid_->Table()->horizontalHeader()->sectionsMovable());
  }
};

QTEST_MAIN(GridPointerTest)
#include "grid_pointer_qtest.moc"
