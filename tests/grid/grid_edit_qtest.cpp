// Cell editing of the shared grid: editable columns, the key hook on the grid and its editor,
// the editor's text as the cell, the text change and exit signals, the selection display.
#include "controls/vm_grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using controls::TVMGrid;

// The grid shares a window with a push button, so that the focus has somewhere to go outside the
// grid. The key hook connected in init both records and alters keys, which lets the tests see what
// passed through it and what reached the cell.
class GridEditTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QWidget> window_;
  // Owned by window_ as its child, like the button below; both pointers dangle once cleanup has
  // run.
  TVMGrid* grid_ = nullptr;
  QPushButton* elsewhere_ = nullptr;
  QString keys_seen_;

  QTableWidget& Table() { return *grid_->Table(); }
  QLineEdit* Editor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
  // Setting the current cell is not enough: the table also needs the focus before F2 or a typed
  // key is meant for it.
  void Select(int col, int row) {
    grid_->SetCurrentCell(col, row);
    grid_->Table()->setFocus();
  }

 private slots:
  void init() {
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    grid_ = new TVMGrid(window_.get());
    elsewhere_ = new QPushButton(QStringLiteral("elsewhere"), window_.get());
    layout->addWidget(grid_);
    layout->addWidget(elsewhere_);
    grid_->SetColCount(2);
    grid_->SetRowCount(4);
    grid_->SetColumnEditable(1, true);
    for (int row = 1; row < 4; ++row)
      grid_->SetRowTexts(row, {QStringLiteral("name"), QStringLiteral("v")});
    keys_seen_.clear();
    // Digits pass, "x" is dropped, a-f are upper-cased.
    connect(grid_, &TVMGrid::KeyPress, this, [this](QChar& key) {
      // Recorded before any change, so keys_seen_ holds what was typed and not what the cell
      // received.
      keys_seen_ += key;
      // A null character tells the grid to drop the key.
      if (key == QChar('x')) key = QChar();
      if (key >= QChar('a') && key <= QChar('f')) key = key.toUpper();
    });
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() { window_.reset(); }

  void onlyEditableColumnsOpenAnEditor() {
    Select(0, 1);
    QTest::keyClick(&Table(), Qt::Key_F2);
    QVERIFY(!grid_->EditorOpen());
    QVERIFY(!grid_->ColumnEditable(0));
    Select(1, 2);
    QTest::keyClick(&Table(), Qt::Key_F2);
    QVERIFY(grid_->EditorOpen());
    QVERIFY(grid_->ColumnEditable(1));
  }

  void everyKeyGoesThroughTheHookOnce() {
    Select(1, 1);
    QTest::keyClicks(&Table(), "a");  // opens the editor with the key
    QVERIFY(grid_->EditorOpen());
    QVERIFY(Editor());
    QTest::keyClicks(Editor(), "x1b");
    // The opening "a" becomes "A", "x" is dropped, "1" passes and "b" becomes "B". A key sent
    // through the hook twice would show up as a doubled letter in keys_seen_.
    QCOMPARE(Editor()->text(), QStringLiteral("A1B"));
    QCOMPARE(keys_seen_, QStringLiteral("ax1b"));
    QTest::keyClick(Editor(), Qt::Key_Backspace);
    // Backspace reaches the hook too, as the character \b, and still deletes when the hook lets it
    // pass.
    QCOMPARE(keys_seen_, QStringLiteral("ax1b\b"));
    QCOMPARE(Editor()->text(), QStringLiteral("A1"));
    // A dropped key on the grid opens nothing.
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QTRY_VERIFY(!grid_->EditorOpen());
    Select(1, 3);
    QTest::keyClicks(&Table(), "x");
    QVERIFY(!grid_->EditorOpen());
  }

  void theOpenEditorIsTheCell() {
    Select(1, 2);
    QTest::keyClick(&Table(), Qt::Key_F2);
    QVERIFY(Editor());
    QSignalSpy changes(grid_, &TVMGrid::EditTextChanged);
    // With all text selected the first key replaces "v", so the two keys give exactly two changes,
    // "1" and then "12".
    Editor()->selectAll();
    QTest::keyClicks(Editor(), "12");
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.last().at(0).toInt(), 1);
    QCOMPARE(changes.last().at(1).toInt(), 2);
    QCOMPARE(changes.last().at(2).toString(), QStringLiteral("12"));
    // While an editor is open on a cell its uncommitted text is the cell's live text; a cell
    // without one, such as row 3, gives its stored text.
    QCOMPARE(grid_->LiveCell(1, 2), QStringLiteral("12"));
    QCOMPARE(grid_->LiveCell(1, 3), QStringLiteral("v"));
    grid_->SetLiveCell(1, 2, QStringLiteral("99"));
    QCOMPARE(Editor()->text(), QStringLiteral("99"));
    QCOMPARE(changes.count(), 2);  // only the user's changes
  }

  void leavingGridOrEditorSignalsExit() {
    QSignalSpy exits(grid_, &TVMGrid::Exit);
    Select(1, 1);
    QTest::keyClick(&Table(), Qt::Key_F2);
    QVERIFY(Editor());
    QCOMPARE(exits.count(), 0);  // from the grid into its editor
    elsewhere_->setFocus();
    // The open editor had the focus here; the second exit below comes from the table with no
    // editor open. Each way out counts once.
    QCOMPARE(exits.count(), 1);
    Select(1, 2);
    elsewhere_->setFocus();
    QCOMPARE(exits.count(), 2);
  }

  void selectionDisplayOff() {
    const QColor shown = Table().palette().color(QPalette::Highlight);
    grid_->SetSelectionShown(false);
    // The selection is hidden by giving the highlight the base colour, and showing it again must
    // bring back the exact earlier colour.
    QCOMPARE(Table().palette().color(QPalette::Highlight), Table().palette().color(QPalette::Base));
    grid_->SetSelectionShown(true);
    QCOMPARE(Table().palette().color(QPalette::Highlight), shown);
  }
};

QTEST_MAIN(GridEditTest)
#include "grid_edit_qtest.moc"
