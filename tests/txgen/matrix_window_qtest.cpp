// The transmit matrix window over its model: the grid's editing, the key filter and corrections
// on the cell being edited, the per-window chosen row, the pop-up's row commands, paste, Apply,
// Start and Stop as device sequences, the rate box, the speed label and the file commands.
#include "core/device_events.h"
#include "core/program_state.h"
#include "core/sequence_guard.h"
#include "controls/vm_grid.h"
#include "tests/support/screenshot.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/scripted_inputs.h"
#include "txgen/ifg_converter_view.h"
#include "txgen/matrix_pattern_edit.h"
#include "txgen/matrix_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

using txgen::TfrmMatrix;

namespace {

// The frames go straight into the model, so ShowModel must follow to bring them to the grid. The
// workspace path is captured by value because the window keeps the function after this call has
// returned.
std::unique_ptr<TfrmMatrix> MakeWindow(char port, int rows, const QString& workspace) {
  auto w = std::make_unique<TfrmMatrix>(port == 'A' ? 1 : 2);
  w->workspaceDir = [workspace] { return workspace.toStdString(); };
  if (rows > 0) w->model().AddFrames(std::to_string(rows));
  w->ShowModel();
  return w;
}

// Counts calls by their beginning, as the arguments differ from block to block; rfind with
// position 0 matches only at the start of the text.
int FillCalls(const std::vector<std::string>& calls) {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& c) {
    return c.rfind("Ravik_LC_FillTxPkt", 0) == 0;
  }));
}

// The modified flags are global and shared by windows and tests, so a test that depends on them
// sets both ports to a known value first.
void SetMatrixModifiedBoth(int value) {
  txgen::SetMatrixModified(1, value);
  txgen::SetMatrixModified(2, value);
}

bool Called(const std::string& call) {
  const auto calls = fakedevice::Calls();
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

}  // namespace

class MatrixWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir workspace_;
  QString Workspace() const { return workspace_.path(); }
  static controls::TVMGrid& Grid(TfrmMatrix& w) { return *w.AdvStringGrid1; }
  static QTableWidget& Table(TfrmMatrix& w) { return *w.AdvStringGrid1->Table(); }
  static void Activate(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
  }
  // Gives null while the focus is not in a line edit, as when a cell opened no editor. Callers
  // test for this before they type.
  static QLineEdit* Editor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
  // The table underneath has no title row, so grid row 1 is table row 0, while columns are the
  // same in both. The cell is scrolled into view first, because the click goes to a point inside
  // the viewport.
  static void ClickCell(TfrmMatrix& w, int col, int row) {
    Table(w).scrollToItem(Table(w).item(row - 1, col));
    QTest::mouseClick(Table(w).viewport(), Qt::LeftButton, {},
                      Table(w).visualRect(Table(w).model()->index(row - 1, col)).center());
  }
  // Types into a cell as the user does: the first key opens the editor, Return commits.
  static void TypeInto(TfrmMatrix& w, int col, int row, const QString& keys) {
    Grid(w).SetCurrentCell(col, row);
    Table(w).setFocus();
    if (keys.isEmpty()) {
      QTest::keyClick(&Table(w), Qt::Key_F2);
      if (Editor()) Editor()->clear();
    } else {
      QTest::keyClicks(&Table(w), keys.left(1));
      if (Editor() && keys.size() > 1) QTest::keyClicks(Editor(), keys.mid(1));
    }
    if (Editor()) QTest::keyClick(Editor(), Qt::Key_Return);
    // The editor commits from the event loop.
    QTRY_VERIFY(!Grid(w).EditorOpen());
  }

 private slots:
  // Connection, running flags and the workspace folder outlive a single test. The folder is
  // emptied because several tests check whether Matrix_PortA.mtx exists, and a file from an
  // earlier Apply would mislead them.
  void init() {
    fakedevice::Reset();
    DeviceConnected = 1;
    TxRunning[0] = TxRunning[1] = 0;
    const auto folder = std::filesystem::path(Workspace().toStdString()) / "Config" / "Matrix";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }

  void opensWithItsLayoutAndEmptyMatrix() {
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', 0, Workspace());
    QCOMPARE(w->Port(), 1);
    // 130 rows are the titles in row 0, 128 frames and the spare row 129. The spare row and column
    // 11 are part of the grid but have no height or width, so they are not seen.
    QCOMPARE(Grid(*w).RowCount(), 130);
    QCOMPARE(Grid(*w).ColCount(), 12);
    QCOMPARE(Grid(*w).RowHeight(129), 0);
    QCOMPARE(Grid(*w).RowHeight(1), 16);
    QCOMPARE(Grid(*w).ColWidth(11), 0);
    QCOMPARE(Grid(*w).Cells(4, 0), QString("Pattern (byte)"));
    // N = 0: every Select All box checked, nothing selected, the pop-up's row items off.
    for (QCheckBox* box : {w->chkSelected, w->chkCRC_Bit, w->chkCRC_Error, w->chkAlign_Error,
                           w->chkDribble_Error, w->chkIPChksum_Error})
      QVERIFY(box->isChecked());
    QCOMPARE(w->EdtSelected->text(), QString("0"));
    Activate(*w);
    ClickCell(*w, 0, 1);
    QVERIFY(!w->InsertRow1->isEnabled());
    // Row 1 holds no frame in an empty matrix, so the key filter has to swallow the digit and
    // leave the cell empty.
    TypeInto(*w, 2, 1, "5");
    QVERIFY(Grid(*w).Cells(2, 1).isEmpty());
    QVERIFY(boxes.shown().empty());
    QCOMPARE(MakeWindow('B', 0, Workspace())->Port(), 2);
  }

  void screenshotWithFrames() {
    auto w = MakeWindow('A', 6, Workspace());
    w->model().SetBox(txgen::kColSelect, 2, true);
    // The box was set in the model directly, so the Select All boxes have to be synced before
    // ShowModel puts them on screen.
    w->model().SyncSelectAllBoxes();
    w->ShowModel();
    w->resize(796, 440);
    Activate(*w);
    QVERIFY(testsupport::SaveScreenshot(*w, "matrix_window"));
  }

  // The first key typed into a fresh window's cell reaches it: the filter looks at the cell being
  // edited, not at the cell edited last.
  void firstKeystrokeIsNotSwallowed() {
    auto w = MakeWindow('A', 3, Workspace());
    Activate(*w);
    // The gap's lower limit turns "9" into 48, so reading 48 proves that the key arrived and the
    // commit was corrected. A swallowed key would have left 96.
    TypeInto(*w, 5, 2, "9");
    QCOMPARE(Grid(*w).Cells(5, 2), QString("48"));
    // The letters are stopped one by one while the digits pass: "1x2z" leaves "12", which lies
    // within the preamble's 4 to 16 and is kept.
    TypeInto(*w, 2, 3, "1x2z");
    QCOMPARE(Grid(*w).Cells(2, 3), QString("12"));
  }

  void committedEditsAreCorrected_data() {
    // The model's corrections are tried again here through real keys, so the key filter, the
    // editor's commit and the return of the corrected text to the grid all take part.
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("pattern_bytes");
    QTest::newRow("length over 4 digits") << 3 << "12345"
                                          << "60" << 60;
    QTest::newRow("length below 48") << 3 << "30"
                                     << "48" << 48;
    QTest::newRow("length above 2028") << 3 << "2100"
                                       << "2028" << 2028;
    QTest::newRow("length 100") << 3 << "100"
                                << "100" << 100;
    // Gap and preamble rows expect a pattern of 60 bytes, the default, because only a new length
    // may change the pattern.
    QTest::newRow("empty gap") << 5 << ""
                               << "96" << 60;
    QTest::newRow("gap 47") << 5 << "47"
                            << "48" << 60;
    QTest::newRow("gap too large") << 5 << "200000000"
                                   << "134217727" << 60;
    QTest::newRow("empty preamble") << 2 << ""
                                    << "8" << 60;
    QTest::newRow("preamble 3") << 2 << "3"
                                << "4" << 60;
    QTest::newRow("preamble 17") << 2 << "17"
                                 << "16" << 60;
  }
  void committedEditsAreCorrected() {
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    QFETCH(int, pattern_bytes);
    auto w = MakeWindow('A', 2, Workspace());
    Activate(*w);
    TypeInto(*w, col, 1, typed);
    QCOMPARE(Grid(*w).Cells(col, 1), cell);
    // The pattern in the grid must follow the length at once: a length of 100 gives 300
    // characters.
    QCOMPARE(Grid(*w).Cells(4, 1).size(), 3 * pattern_bytes);
    // The row that was not edited must still show what the model holds for it.
    QCOMPARE(Grid(*w).Cells(col, 2), w->model().Text(col, 2).empty()
                                         ? QString()
                                         : QString::fromStdString(w->model().Text(col, 2)));
  }

  // Column 11 has no width and cannot be clicked, but the current cell can still be set to it.
  void textTypedBelowTheMatrixIsRemoved() {
    auto w = MakeWindow('A', 2, Workspace());
    Activate(*w);
    TypeInto(*w, 11, 5, "7");  // any character passes the filter there, yet row 5 is no frame
    QVERIFY(Grid(*w).Cells(11, 5).isEmpty());
  }

  // Leaving the pattern editor checks the row's pattern: groups of two characters and a blank.
  void leavingThePatternEditorChecksItsText_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("warned");
    QTest::newRow("no trailing blank") << "FF FF" << true;
    QTest::newRow("no hex test") << "GG " << false;
  }
  void leavingThePatternEditorChecksItsText() {
    QFETCH(QString, pattern);
    QFETCH(bool, warned);
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', 1, Workspace());
    // The pattern's editor takes no typing, so the faulty text is placed in the model before the
    // editor is opened.
    w->model().SetText(txgen::kColPattern, 1, pattern.toStdString());
    w->ShowModel();
    Activate(*w);
    Grid(*w).SetCurrentCell(4, 1);
    Table(*w).setFocus();
    QTest::keyClick(&Table(*w), Qt::Key_F2);
    QVERIFY(Editor());
    // Escape leaves without a commit, so the check has to hang on the closing of the editor and
    // not on a changed text.
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QTRY_VERIFY(!Grid(*w).EditorOpen());
    QCOMPARE(boxes.shown().size(), size_t(warned ? 1 : 0));
    if (warned) {
      QCOMPARE(boxes.shown()[0].text, std::string("Invalid pattern format!"));
      QCOMPARE(boxes.shown()[0].title, std::string("Warnings"));
    }
  }

  void patternCellOpensTheButtonEditorAndSwallowsTyping() {
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', 2, Workspace());
    Activate(*w);
    const QString before = Grid(*w).Cells(4, 1);
    Grid(*w).SetCurrentCell(4, 1);
    Table(*w).setFocus();
    QTest::keyClick(&Table(*w), Qt::Key_F2);
    QVERIFY(Editor());
    // The pattern is changed through the button alone. The keys typed below reach a read-only
    // field, and Return then commits the text that was there before.
    QVERIFY(Editor()->isReadOnly());
    QTest::keyClicks(Editor(), "AB");
    QTest::keyClick(Editor(), Qt::Key_Return);
    QTRY_VERIFY(!Grid(*w).EditorOpen());
    QCOMPARE(Grid(*w).Cells(4, 1), before);
    // The default pattern has the right shape, so the check made on leaving the editor stays
    // silent.
    QVERIFY(boxes.shown().empty());
  }

  // The Pattern cell's button hands the row to the packet editor; what it wrote stays when the
  // cell's editor closes.
  void patternButtonWritesTheEditedFrame() {
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('B', 2, Workspace());
    const std::string frame = QString("AB ").repeated(48).toStdString();
    char letter = 0;
    // This function takes the place of the packet editor. It writes through the row, as the
    // editor's OK does, and also sets the text of the open cell.
    w->editRowPattern = [&](txgen::MatrixPatternRow& row, std::string& cell) {
      letter = row.PortLetter();
      row.SetLengthText("48");
      row.SetPatternText(frame);
      row.SetIpHeaderOffsetText("14");
      cell = frame;
    };
    Activate(*w);
    Grid(*w).SetCurrentCell(4, 2);
    // The table needs the focus, since F2 goes to it and opens the editor that holds the button.
    Table(*w).setFocus();
    QTest::keyClick(&Table(*w), Qt::Key_F2);
    QVERIFY(Editor());
    auto* button = Editor()->findChild<QToolButton*>();
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(letter, 'B');
    // Return closes the editor and commits the text it holds. That text must be the new frame by
    // now, or the commit would put the old pattern back over it.
    QTest::keyClick(Editor(), Qt::Key_Return);
    QTRY_VERIFY(!Grid(*w).EditorOpen());
    QCOMPARE(Grid(*w).Cells(4, 2).toStdString(), frame);
    // The length cell must change together with the pattern: 48 groups of "AB " are 48 bytes.
    QCOMPARE(Grid(*w).Cells(3, 2), QString("48"));
    QCOMPARE(w->model().Text(txgen::kColIpHeaderOffset, 2), std::string("14"));
    QVERIFY(boxes.shown().empty());
  }

  void ipChecksumBoxNeedsAnIpPacket() {
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', 2, Workspace());
    // Only row 2 gets an IP header offset, so row 1 is the refused case and row 2 the allowed one.
    w->model().SetText(txgen::kColIpHeaderOffset, 2, "14");
    w->ShowModel();
    Activate(*w);
    ClickCell(*w, 10, 1);
    QVERIFY(!Grid(*w).CellChecked(10, 1));
    // One click must give one box, although the click reaches both the cell and the box drawn in
    // it.
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(
        boxes.shown()[0].text,
        std::string(
            "The specified packet pattern is not an IP packet, please modify it as an IP packet."));
    QCOMPARE(boxes.shown()[0].title, std::string("Note"));
    // The box itself toggles by the space key as by a click on it.
    Grid(*w).SetCurrentCell(10, 1);
    QTest::keyClick(&Table(*w), Qt::Key_Space);
    QVERIFY(!Grid(*w).CellChecked(10, 1));
    Grid(*w).SetCurrentCell(10, 2);
    QTest::keyClick(&Table(*w), Qt::Key_Space);
    QVERIFY(Grid(*w).CellChecked(10, 2));
    // The model is checked as well, because Apply and the saved file work from the model and not
    // from what the grid shows.
    QVERIFY(w->model().Checked(10, 2));
  }

  void selectAllBoxesDriveTheColumns() {
    auto w = MakeWindow('A', 3, Workspace());
    // Checking "CRC Error" also checks "Append CRC" in column 6, as an error flag for the whole
    // column needs it.
    w->chkCRC_Error->click();
    for (int row = 1; row <= 3; ++row) {
      QVERIFY(Grid(*w).CellChecked(6, row));
      QVERIFY(Grid(*w).CellChecked(7, row));
    }
    QVERIFY(w->chkCRC_Bit->isChecked());
    // The coupling has left this box checked, so the click unchecks it, and that has to clear the
    // error flags in column 7 too.
    w->chkCRC_Bit->click();
    for (int row = 1; row <= 3; ++row) QVERIFY(!Grid(*w).CellChecked(7, row));
    w->chkSelected->click();
    QCOMPARE(w->EdtSelected->text(), QString("3"));
  }

  // Two windows keep their own chosen rows: Insert Row in A fills A's chosen row.
  void chosenRowIsPerWindow() {
    auto a = MakeWindow('A', 5, Workspace());
    auto b = MakeWindow('B', 5, Workspace());
    // The length 99 marks A's fourth frame, so its move can be followed.
    a->model().SetText(txgen::kColLength, 4, "99");
    a->ShowModel();
    Activate(*a);
    ClickCell(*a, 0, 2);
    QVERIFY(a->InsertRow1->isEnabled());
    Activate(*b);
    ClickCell(*b, 0, 4);
    // B was clicked last, at row 4, yet the insertion happens in A at A's own row 2. A's rows 2 to
    // 5 move down, 99 goes from row 4 to 5, and the new sixth row gets its number.
    a->InsertRow1->trigger();
    QCOMPARE(a->CountMatrixRows(), 6);
    QCOMPARE(Grid(*a).Cells(3, 2), QString("60"));
    QCOMPARE(Grid(*a).Cells(3, 5), QString("99"));  // row 4 moved down by one
    QCOMPARE(Grid(*a).Cells(0, 6), QString("6"));
    QCOMPARE(Grid(*b).Cells(3, 5), QString("60"));
    // The item goes off once it has been used, so a second insertion needs a row to be chosen
    // again.
    QVERIFY(!a->InsertRow1->isEnabled());
  }

  // Delete Row takes out the chosen row and keeps the last frame (the spare row alone is cleared).
  void deleteRowKeepsTheLastFrame() {
    auto w = MakeWindow('A', 5, Workspace());
    // Preambles of 5 to 9 name the frames. With the second one, 6, deleted, row 2 must show 7 and
    // row 4 must show 9.
    for (int row = 1; row <= 5; ++row)
      w->model().SetText(txgen::kColPreamble, row, std::to_string(row + 4));
    w->ShowModel();
    Activate(*w);
    ClickCell(*w, 0, 2);
    w->DeleteRow1->trigger();
    QCOMPARE(w->CountMatrixRows(), 4);
    QCOMPARE(Grid(*w).Cells(2, 2), QString("7"));
    QCOMPARE(Grid(*w).Cells(2, 4), QString("9"));
    // Row 5 is no longer a frame but keeps its number, as numbers belong to the places.
    QCOMPARE(Grid(*w).Cells(0, 5), QString("5"));
    // The grid's size is fixed: a deletion moves contents only, and the spare row must still be
    // hidden afterwards.
    QCOMPARE(Grid(*w).RowCount(), 130);
    QCOMPARE(Grid(*w).RowHeight(129), 0);
  }

  void rowKeysActOnTheCurrentRow() {
    auto w = MakeWindow('A', 3, Workspace());
    Activate(*w);
    // Both flags are cleared first, so the 0 expected after the insertion means that the key did
    // not set them.
    SetMatrixModifiedBoth(0);
    // The current cell is set without a mouse click, so no row has been chosen by clicking and the
    // keys must act on the current row.
    Grid(*w).SetCurrentCell(2, 2);
    Table(*w).setFocus();
    QTest::keyClick(&Table(*w), Qt::Key_Insert);
    QCOMPARE(w->CountMatrixRows(), 4);
    QCOMPARE(txgen::MatrixModified(1), 0);  // row commands mark nothing
    QTest::keyClick(&Table(*w), Qt::Key_Delete);
    QCOMPARE(w->CountMatrixRows(), 3);
  }

  void draggedRowJoinsTheMatrix() {
    auto w = MakeWindow('A', 5, Workspace());
    w->model().SetText(txgen::kColPreamble, 2, "12");
    w->ShowModel();
    // The grid is told to move the row as a drag would. Row 100 lies below the five frames, so the
    // frame ends up in row 5, and row 100 keeps its own number.
    Grid(*w).MoveRow(2, 100);
    QCOMPARE(Grid(*w).Cells(2, 5), QString("12"));
    QCOMPARE(Grid(*w).Cells(0, 100), QString("100"));
    QCOMPARE(w->CountMatrixRows(), 5);
  }

  void copyAndPasteTurnFlagsIntoBoxes() {
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', 3, Workspace());
    w->model().SetBox(txgen::kColSelect, 1, true);
    w->model().SetBox(txgen::kColAppendCrc, 1, true);
    w->ShowModel();
    Activate(*w);
    ClickCell(*w, 0, 1);
    w->Copyselectedcells1->trigger();
    const QString copied = QApplication::clipboard()->text();
    // One clicked cell copies its whole row: number, Select as "Y", preamble 8, length 60 and so
    // on, parted by tabs.
    QVERIFY(copied.startsWith("1\tY\t8\t60\t"));
    QVERIFY(copied.endsWith("\r\n") && copied.count("\r\n") == 1);  // the ends the paste reads
    // Copy switches its own item off after use, which is why row 3 is clicked before the paste.
    QVERIFY(!w->Copyselectedcells1->isEnabled());
    ClickCell(*w, 0, 3);
    w->Pastselectedcells1->trigger();
    QVERIFY(Grid(*w).CellChecked(1, 3));
    QVERIFY(Grid(*w).CellChecked(6, 3));
    QVERIFY(Grid(*w).Cells(1, 3).isEmpty());
    QCOMPARE(Grid(*w).Cells(0, 3), QString("1"));  // a pasted number stays
    // The comparison starts at column 1, because column 0 of row 3 now carries the pasted number
    // 1.
    for (int col = 1; col < txgen::kMatrixCols; ++col) {
      QCOMPARE(Grid(*w).Cells(col, 3), Grid(*w).Cells(col, 1));
      QCOMPARE(Grid(*w).CellChecked(col, 3), Grid(*w).CellChecked(col, 1));
    }
    // Row 1 was selected and the paste selects row 3 as well, so the count must have been renewed.
    QCOMPARE(w->EdtSelected->text(), QString("2"));
    QVERIFY(boxes.shown().empty());
  }

  // The invisible "Hide Column" items still hide and show their columns; column 10 has none.
  void hideColumnItemsToggleTheirColumns() {
    auto w = MakeWindow('A', 3, Workspace());
    QVERIFY(!w->HideColumn1->menuAction()->isVisible());
    const QList<QAction*> items = w->HideColumn1->actions();
    // The items stand in the order of columns 1 to 9, so the position of an item gives its column.
    // Inserting an item would shift the ones after it.
    QCOMPARE(items.size(), 9);
    QVERIFY(!items[0]->isVisible());
    const int columns[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < items.size(); ++i) {
      QVERIFY(items[i]->isCheckable());
      QVERIFY(!Grid(*w).ColHidden(columns[i]));
      // A hidden action still works when it is triggered from code; the first trigger hides the
      // column and the second shows it again.
      items[i]->trigger();
      QVERIFY(items[i]->isChecked());
      QVERIFY(Grid(*w).ColHidden(columns[i]));
      items[i]->trigger();
      QVERIFY(!items[i]->isChecked());
      QVERIFY(!Grid(*w).ColHidden(columns[i]));
    }
    QVERIFY(!Grid(*w).ColHidden(10));
  }

  void pasteNeverWritesTheSpareRow() {
    auto w = MakeWindow('A', 128, Workspace());
    // Two lines are pasted at row 128, so the second would fall into row 129 and must be dropped.
    QApplication::clipboard()->setText("1\tY\t9\t60\tFF \t96\r\n2\tY\t9\t60\tFF \t96\r\n");
    Activate(*w);
    ClickCell(*w, 0, 128);
    w->Pastselectedcells1->trigger();
    QCOMPARE(Grid(*w).Cells(2, 128), QString("9"));
    QVERIFY(Grid(*w).Cells(2, 129).isEmpty());
    // The grid and the model are both checked, since a value left in the model alone would turn up
    // at a later row command.
    QVERIFY(w->model().Text(txgen::kColPreamble, 129).empty());
  }

  void clearAllAsksFirst() {
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', 3, Workspace());
    // The refused question comes first, while there is still something to lose: "No" must leave
    // the three frames.
    boxes.answer(platform::Answer::No);
    w->tlbtnClear->trigger();
    QCOMPARE(w->CountMatrixRows(), 3);
    boxes.answer(platform::Answer::Yes);
    w->tlbtnClear->trigger();
    QCOMPARE(w->CountMatrixRows(), 0);
    // After clearing, the cell must have no box at all; an unchecked one would mean that the row
    // still looks like a frame.
    QVERIFY(!Grid(*w).IsCheckBoxCell(1, 1));
    QCOMPARE(boxes.shown()[0].text, std::string("Clear all settings?"));
    QCOMPARE(boxes.shown()[0].title, std::string("Note"));
  }

  void addFramesAsksWithinWhatIsLeft() {
    testsupport::ScriptedBoxes boxes;
    testsupport::ScriptedInputs inputs;
    auto w = MakeWindow('A', 127, Workspace());
    // 127 frames leave room for one, so "2" is refused by a box and the count does not change.
    inputs.answer(true, "2");
    w->tlbtnAdd->trigger();
    QCOMPARE(inputs.shown().at(0).title, std::string("Add Frames"));
    QCOMPARE(inputs.shown().at(0).prompt, std::string("Enter the number of added frames (1 ~ 1):"));
    QCOMPARE(boxes.shown().at(0).text, std::string("Invalid input"));
    inputs.answer(true, "1");
    w->tlbtnAdd->trigger();
    QCOMPARE(w->CountMatrixRows(), 128);
    w->tlbtnAdd->trigger();
    QCOMPARE(boxes.shown().back().text, std::string("Matrix already contains 128 frames!"));
    // A full matrix is reported before the question is asked, so the third trigger adds no entry
    // to the two prompts.
    QCOMPARE(inputs.shown().size(), size_t(2));
  }

  void setColumnWidth_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("warned");
    QTest::newRow("1000 taken") << "1000" << 1000 << false;
    QTest::newRow("1001 warns") << "1001" << 1000 << true;
    QTest::newRow("no number warns") << "abc" << 1000 << true;
    // The width is cut to its low 16 bits before it is compared with the limit: 65636 - 65536 =
    // 100, which is taken without a warning.
    QTest::newRow("low 16 bits") << "65636" << 100 << false;
  }
  void setColumnWidth() {
    QFETCH(QString, answer);
    QFETCH(int, width);
    QFETCH(bool, warned);
    testsupport::ScriptedBoxes boxes;
    testsupport::ScriptedInputs inputs;
    auto w = MakeWindow('A', 1, Workspace());
    inputs.answer(true, answer.toStdString());
    w->tlbtnSetWidth->trigger();
    QCOMPARE(inputs.shown().at(0).text, std::string("100"));
    QCOMPARE(Grid(*w).ColWidth(5), width);
    // One width is meant for the columns between; the number column keeps 35 and the hidden column
    // 11 must stay at 0, or it would come into view.
    QCOMPARE(Grid(*w).ColWidth(0), 35);
    QCOMPARE(Grid(*w).ColWidth(11), 0);
    QCOMPARE(!boxes.shown().empty(), warned);
    if (warned) QCOMPARE(boxes.shown()[0].text, std::string("Maximum column width is 1000"));
  }

  void applySendsSelectedRowsAndClearsModified() {
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', 5, Workspace());
    // The selected rows are 2, 3 and 5, but the blocks are numbered 1, 2 and 3. Block numbers
    // follow the order of selection in the matrix and leave no gaps, so they are not row numbers.
    for (int row : {2, 3, 5}) w->model().SetBox(txgen::kColSelect, row, true);
    w->ShowModel();
    // Both ports start as modified, so the test can see that Apply clears its own port and leaves
    // the other.
    SetMatrixModifiedBoth(1);
    w->btnOkay->click();
    QCOMPARE(fakedevice::TakeCalls(),
             (std::vector<std::string>{"Ravik_LC_FillTxPkt(1,1)", "Ravik_LC_FillTxPkt(1,2)",
                                       "Ravik_LC_FillTxPkt(1,3)"}));
    QCOMPARE(txgen::MatrixModified(1), 0);
    QCOMPARE(txgen::MatrixModified(2), 1);
    QVERIFY(std::filesystem::exists(std::filesystem::path(Workspace().toStdString()) / "Config" /
                                    "Matrix" / "Matrix_PortA.mtx"));
    // The bar goes back to 0 and the window takes input again once Apply is done.
    QCOMPARE(w->ProgressBar1->value(), 0);
    QVERIFY(w->isEnabled());
    QVERIFY(boxes.shown().empty());
  }

  void applyRefusals_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("transmitting");
    QTest::addColumn<QString>("text");
    QTest::newRow("transmitting")
        << 2 << true << true
        << "The port is transmitting packets, please stop transmitting to configure Matrix settings!";
    QTest::newRow("no frames") << 0 << false << false << "Please setup frames!";
    QTest::newRow("none selected") << 2 << false << false << "Please select frames!";
  }
  // A refused Apply sends nothing; Start after it still starts but keeps the port modified.
  void applyRefusals() {
    QFETCH(int, rows);
    QFETCH(bool, select);
    QFETCH(bool, transmitting);
    QFETCH(QString, text);
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', rows, Workspace());
    if (select) w->model().SetBox(txgen::kColSelect, 1, true);
    w->model().SetTransmitting(transmitting);
    SetMatrixModifiedBoth(1);
    w->btnOkay->click();
    QCOMPARE(boxes.shown().at(0).text, text.toStdString());
    QCOMPARE(boxes.shown().at(0).title, std::string("message"));
    // The calls are counted before Start is clicked, so this speaks for the refused Apply alone.
    QCOMPARE(FillCalls(fakedevice::Calls()), 0);
    w->tlbtnStart->click();
    QVERIFY(Called("Ravik_LC_StartTxPkt(1)"));
    QCOMPARE(txgen::MatrixModified(1), 1);
    QVERIFY(w->Transmitting());
  }

  // A cell that does not convert stops Apply before anything is sent, and Start starts nothing.
  void applyChecksEveryRowFirst() {
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', 3, Workspace());
    for (int row = 1; row <= 3; ++row) w->model().SetBox(txgen::kColSelect, row, true);
    // The faulty gap is in the last row on purpose. If rows were checked while sending, rows 1 and
    // 2 would already be in the tester when the error came.
    w->model().SetText(txgen::kColGap, 3, "9x");
    w->ShowModel();
    SetMatrixModifiedBoth(1);
    w->btnOkay->click();
    QCOMPARE(FillCalls(fakedevice::Calls()), 0);
    QCOMPARE(boxes.shown().size(), size_t(1));
    // The box has to name the row and the column's title, so that the user can find the cell.
    QVERIFY(boxes.shown()[0].text.find("3") != std::string::npos);
    QVERIFY(boxes.shown()[0].text.find("Frame Gap (bit time)") != std::string::npos);
    QVERIFY(w->isEnabled());
    QCOMPARE(w->ProgressBar1->value(), 0);
    // The port must stay modified, since the tester does not hold what the grid shows.
    QCOMPARE(txgen::MatrixModified(1), 1);
    QVERIFY(!std::filesystem::exists(std::filesystem::path(Workspace().toStdString()) / "Config" /
                                     "Matrix" / "Matrix_PortA.mtx"));
    // Start on a modified port must not transmit the old settings when the new ones cannot be
    // applied.
    w->tlbtnStart->click();
    QVERIFY(!Called("Ravik_LC_StartTxPkt(1)"));
    QVERIFY(!w->tlbtnStart->isChecked());
  }

  // A block the tester refuses stops Apply with a box naming it; the port stays modified, no
  // file is written and Start starts nothing.
  void applyStopsAtARefusedBlock() {
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', 3, Workspace());
    for (int row = 1; row <= 3; ++row) w->model().SetBox(txgen::kColSelect, row, true);
    w->ShowModel();
    SetMatrixModifiedBoth(1);
    // The fake library answers 0, a refusal, for block 2.
    fakedevice::script().fill_tx_results = {{2, 0}};
    w->btnOkay->click();
    // Blocks 1 and 2 were sent and block 3 was not. TakeCalls also empties the list, so the check
    // after Start sees only new calls.
    QCOMPARE(FillCalls(fakedevice::TakeCalls()), 2);
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(
        boxes.shown()[0].text,
        std::string(
            "The tester refused block 2 (row 2); Apply stopped there and the matrix file was not "
            "written. Blocks 1-1 of 3 were loaded."));
    QCOMPARE(boxes.shown()[0].title, std::string("Error"));
    QCOMPARE(txgen::MatrixModified(1), 1);
    QVERIFY(!std::filesystem::exists(std::filesystem::path(Workspace().toStdString()) / "Config" /
                                     "Matrix" / "Matrix_PortA.mtx"));
    QCOMPARE(w->ProgressBar1->value(), 0);
    w->tlbtnStart->click();
    QVERIFY(!Called("Ravik_LC_StartTxPkt(1)"));
    QVERIFY(!w->Transmitting());
  }

  // While the blocks go out the window takes no input, yet it paints: the bar shows the blocks
  // sent, once a frame at most.
  void applyHoldsInputAndKeepsPainting() {
    auto w = MakeWindow('A', 3, Workspace());
    for (int row = 1; row <= 3; ++row) w->model().SetBox(txgen::kColSelect, row, true);
    w->ShowModel();
    Activate(*w);
    // Counts the paint events that reach the bar. It returns false so that the events go on to the
    // bar and it is really painted.
    struct PaintCount : QObject {
      int paints = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
      }
    } bar_paints;
    w->ProgressBar1->installEventFilter(&bar_paints);
    std::vector<int> bar_values;
    bool bert_during = true;
    // This function runs inside each library call, in the middle of Apply. The clicks and keys
    // sent from here are what a user could do while the blocks go out.
    fakedevice::script().during_call = [&](const std::string& call) {
      if (call.rfind("Ravik_LC_FillTxPkt", 0) != 0) return;
      // A tester slower than a frame a block; the library's waits dispatch the messages.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      QCoreApplication::processEvents();
      bar_values.push_back(w->ProgressBar1->value());
      // The click is sent to the BERT box and the key to the counter while the window should take
      // no input, so neither may change anything.
      QTest::mouseClick(w->chkTxBERT, Qt::LeftButton);
      QTest::keyClick(w->edt_counter, Qt::Key_7);
      bert_during = bert_during && !w->chkTxBERT->isChecked();
    };
    w->btnOkay->click();
    // The function refers to local variables of this test, so it is removed as soon as Apply has
    // returned.
    fakedevice::script().during_call = nullptr;
    // The bar is read during a call, before that block counts as sent: 0 during block 1, 1 during
    // block 2 and 2 during block 3.
    QCOMPARE(bar_values, (std::vector<int>{0, 1, 2}));
    QVERIFY(bar_paints.paints > 0);
    QVERIFY(bert_during);
    // The "7" typed during each block must not have been added to the counter's "1".
    QCOMPARE(w->edt_counter->text(), QString("1"));
    // A tester that answers at once: the bar is not repainted for every block.
    w->model().AddFrames("27");
    w->model().ClickSelectAll(txgen::FlagBox::Select, true);
    // A set keeps each bar value once, so its size is the number of steps shown. Fewer than 10 for
    // 30 blocks means that steps were left out.
    std::set<int> shown;
    fakedevice::TakeCalls();
    fakedevice::script().during_call = [&](const std::string& call) {
      if (call.rfind("Ravik_LC_FillTxPkt", 0) == 0) shown.insert(w->ProgressBar1->value());
    };
    w->btnOkay->click();
    fakedevice::script().during_call = nullptr;
    QCOMPARE(FillCalls(fakedevice::TakeCalls()), 30);
    QVERIFY2(shown.size() < 10, std::to_string(shown.size()).c_str());
    // Afterwards the window takes input again.
    QTest::mouseClick(w->chkTxBERT, Qt::LeftButton);
    QVERIFY(w->chkTxBERT->isChecked());
    w->ProgressBar1->removeEventFilter(&bar_paints);
  }

  // A file's row outside the grid's limits loads, is named in a box, and Apply refuses it.
  void aLoadedRowOutsideTheLimitsIsNamedAndNotApplied() {
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', 0, Workspace());
    const std::string file =
        (std::filesystem::path(Workspace().toStdString()) / "long.mtx").string();
    std::string pattern;
    // The pattern really has the 3000 bytes that the length column states, so the length limit is
    // the only thing wrong with the row.
    for (int i = 0; i < 3000; ++i) pattern += "5A ";
    std::ofstream(file, std::ios::binary)
        << "C1,0\r\n001,1,0,0,0,0,0,0,8,3000,96," << pattern << "\r\n";
    // Choice 2 opens the file as a matrix file; 1 would stand for a workbook.
    w->chooseFile = [&](const controls::FileDialogRequest&) {
      return std::optional<controls::FileDialogChoice>({file, 2});
    };
    w->tlbtnOpen->trigger();
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(
        boxes.shown()[0].text,
        "File: " + file +
            "\nPlace: line 2 (row 1)\nKey: Packet Length (byte)\nValue: '3000'\n"
            "taken as it is, outside 48..2028: Apply refuses the row until the cell is corrected");
    QCOMPARE(Grid(*w).Cells(3, 1), QString("3000"));
    SetMatrixModifiedBoth(1);
    w->btnOkay->click();
    // The row is selected in the file, so Apply would have sent it; the refusal must come before
    // any call.
    QCOMPARE(FillCalls(fakedevice::TakeCalls()), 0);
    QCOMPARE(boxes.shown().size(), size_t(2));
    QCOMPARE(boxes.shown()[1].text,
             std::string("Row 1, column \"Packet Length (byte)\": '3000' is outside "
                         "48..2028; correct the cell before Apply"));
    QCOMPARE(txgen::MatrixModified(1), 1);
  }

  // A start the tester refuses is said in a box; nothing counts as running.
  void aRefusedStartIsReported() {
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('B', 2, Workspace());
    w->model().SetBox(txgen::kColSelect, 1, true);
    // The port is set as not modified, so Start has nothing to apply and StartTxPkt must be the
    // only call.
    SetMatrixModifiedBoth(0);
    // An answer of 0 to the start is a refusal, and the button, the shared flag and the window's
    // own state must all stay off.
    fakedevice::script().start_tx = 0;
    w->tlbtnStart->click();
    QCOMPARE(fakedevice::TakeCalls(), std::vector<std::string>{"Ravik_LC_StartTxPkt(2)"});
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(boxes.shown()[0].text,
             std::string("The tester did not start the transmission of port B."));
    QCOMPARE(boxes.shown()[0].title, std::string("Error"));
    QVERIFY(!w->tlbtnStart->isChecked());
    QCOMPARE(int(TxRunning[1]), 0);
    QVERIFY(!w->Transmitting());
  }

  void startAndStopFollowTheMode() {
    auto w = MakeWindow('B', 2, Workspace());
    w->model().SetBox(txgen::kColSelect, 1, true);
    SetMatrixModifiedBoth(0);
    w->tlbtnStart->click();
    QCOMPARE(fakedevice::TakeCalls(), std::vector<std::string>{"Ravik_LC_StartTxPkt(2)"});
    QVERIFY(w->tlbtnStart->isChecked());
    QCOMPARE(int(TxRunning[1]), 1);
    // While it runs, "Set counter" snaps back.
    w->rbSetCounter->click();
    // The mode must not change under a running transmission, so the click falls back to continuous
    // until Stop has been pressed.
    QVERIFY(w->rbContinuous->isChecked());
    w->tlbtnStop->click();
    QCOMPARE(fakedevice::TakeCalls(), std::vector<std::string>{"Ravik_LC_StopTxPkt(2)"});
    QVERIFY(!w->tlbtnStart->isChecked());
    QCOMPARE(int(TxRunning[1]), 0);
    QVERIFY(!w->Transmitting());
    w->rbSetCounter->click();
    QVERIFY(w->edt_counter->isEnabled());
    // With a set counter the tester ends by itself. The Start button does not stay down and
    // TxRunning stays 0, but the window counts as transmitting until TransmissionDone arrives.
    w->tlbtnStart->click();
    QVERIFY(!w->tlbtnStart->isChecked());
    QCOMPARE(int(TxRunning[1]), 0);
    QVERIFY(w->Transmitting());
    w->TransmissionDone();
    QVERIFY(!w->Transmitting());
    DeviceConnected = 0;
    // The earlier calls are taken out first, so the empty list below shows that Stop sends nothing
    // without a connection.
    fakedevice::TakeCalls();
    w->tlbtnStop->click();
    QVERIFY(fakedevice::Calls().empty());
  }

  // Apply, Start and Stop never run inside another sequence; a window closed during its own
  // Apply goes only once that Apply has returned.
  void commandsNeverInterleave() {
    auto a = MakeWindow('A', 2, Workspace());
    auto b = MakeWindow('B', 2, Workspace());
    for (TfrmMatrix* w : {a.get(), b.get()}) w->model().SetBox(txgen::kColSelect, 1, true);
    a->ShowModel();
    b->ShowModel();
    SetMatrixModifiedBoth(1);
    // The window will delete itself on closing, so the unique_ptr has to give it up; otherwise it
    // would be deleted twice.
    TfrmMatrix* const first = a.release();
    QPointer<TfrmMatrix> watched(first);
    bool closed_inside = false;
    // During A's only block the other window's Apply and Stop, A's own Start and A's closing are
    // all tried. Other calls return at once, so this happens just one time.
    fakedevice::script().during_call = [&](const std::string& call) {
      if (call != "Ravik_LC_FillTxPkt(1,1)") return;
      b->btnOkay->click();
      b->tlbtnStop->click();
      first->tlbtnStart->click();
      first->setAttribute(Qt::WA_DeleteOnClose);
      first->close();
      // Pending deletions are forced here, inside the call. If the close had already asked for the
      // window's deletion, it would now vanish while its Apply is still on the stack.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      closed_inside = watched.isNull();
    };
    first->btnOkay->click();
    fakedevice::script().during_call = nullptr;
    QVERIFY(!closed_inside);
    // One call in the list means that the clicks were ignored, not put off until later.
    QCOMPARE(fakedevice::TakeCalls(), std::vector<std::string>{"Ravik_LC_FillTxPkt(1,1)"});
    QTRY_VERIFY(watched.isNull());
    // The postponed close runs its Stop after Apply has returned, so the port is not left
    // transmitting without a window.
    QCOMPARE(fakedevice::TakeCalls(), std::vector<std::string>{"Ravik_LC_StopTxPkt(1)"});
    // A mode switch holds the sequence: a click is ignored, a close from it runs its Stop.
    {
      SequenceGuard mode_switch;
      b->btnOkay->click();
      QVERIFY(fakedevice::Calls().empty());
      // CloseInSequence is for a caller that already holds the guard, so its Stop runs although an
      // ordinary click has just been ignored.
      b->CloseInSequence();
      QCOMPARE(fakedevice::TakeCalls(), std::vector<std::string>{"Ravik_LC_StopTxPkt(2)"});
    }
  }

  void speedLabelFollowsTheLinkCode_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("label");
    // The codes tried here split on the bit of value 2: 5 is 101 in binary and reads 10M, while 6
    // is 110 and reads 100M. 255 has the bit set and reads 100M as well.
    for (int code : {0, 1, 4, 5}) QTest::addRow("%d", code) << code << "Speed Mode: 10M";
    for (int code : {2, 3, 6, 7, 255}) QTest::addRow("%d", code) << code << "Speed Mode: 100M";
  }
  void speedLabelFollowsTheLinkCode() {
    QFETCH(int, code);
    QFETCH(QString, label);
    auto w = MakeWindow('A', 0, Workspace());
    w->LinkCode = static_cast<uint32_t>(code);
    w->ShowSpeedMode();
    QCOMPARE(w->lblSpeed->text(), label);
  }

  // The rate box writes the converter's gap as it is, also where single precision would move it.
  void rateBoxWritesTheGapExactly_data() {
    QTest::addColumn<uint32_t>("gap");
    // Between 67108864 and 134217728 a float moves in steps of 8. 134217724 lies halfway between
    // two of them and would become 134217728, one more than the largest gap allowed.
    QTest::newRow("float rounds up") << uint32_t(134217724);
    // 67108868 also lies halfway, between 67108864 and 67108872, and a float would round it down
    // to the first.
    QTest::newRow("float rounds down") << uint32_t(67108868);
    QTest::newRow("smallest") << uint32_t(48);
  }
  void rateBoxWritesTheGapExactly() {
    QFETCH(uint32_t, gap);
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', 2, Workspace());
    w->model().SetBox(txgen::kColSelect, 2, true);
    w->ShowModel();
    SetMatrixModifiedBoth(0);
    w->LinkCode = 7;  // 100 Mbit/s, the converter's speed below
    // The converter in bit times holds the gap as it was given.
    w->VMIFGConverter1->SetGapDisplay(gap, 10, 1, 4);
    w->btnSet->click();
    QCOMPARE(w->VMIFGConverter1->GetIFGValue(), double(gap));
    // Row 1 is not selected, so it keeps its default gap; the button writes to selected rows only.
    QCOMPARE(Grid(*w).Cells(5, 1), QString("96"));
    QCOMPARE(Grid(*w).Cells(5, 2), QString::number(gap));
    // Writing the gap counts as an edit, so Start will know that the tester's settings are out of
    // date.
    QCOMPARE(txgen::MatrixModified(1), 1);
    QVERIFY(boxes.shown().empty());
  }

  // With no row selected there is no frame to calculate from, so the converter must keep the rate
  // it showed.
  void preCalculateDoesNothingWithoutSelection() {
    auto w = MakeWindow('A', 2, Workspace());
    const QString before = w->VMIFGConverter1->frmIFGCvt->cbRate->currentText();
    w->btnViewUtilization->click();
    QCOMPARE(w->VMIFGConverter1->frmIFGCvt->cbRate->currentText(), before);
  }

  void counterEditKeepsItsRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::newRow("zero") << "0"
                          << "1";
    QTest::newRow("empty") << ""
                           << "1";
    // The largest count is 2^32 - 1, the top of an unsigned 32-bit number; longer input is pulled
    // down to it.
    QTest::newRow("too large") << "9999999999"
                               << "4294967295";
    QTest::newRow("letters dropped") << "2a5"
                                     << "25";
  }
  void counterEditKeepsItsRange() {
    QFETCH(QString, typed);
    QFETCH(QString, left);
    auto w = MakeWindow('A', 0, Workspace());
    Activate(*w);
    // The counter's edit is enabled only in this mode, so the mode is chosen before the typing.
    w->rbSetCounter->click();
    w->edt_counter->setFocus();
    w->edt_counter->clear();
    QTest::keyClicks(w->edt_counter, typed);
    // The focus moves on before the text is read, so a correction made when editing ends has
    // already happened.
    w->btnOkay->setFocus();
    QCOMPARE(w->edt_counter->text(), left);
    // The model must hold the corrected text too, not just the edit.
    QCOMPARE(w->model().counter_text(), left.toStdString());
  }

  void matrixFilesRoundTripThroughTheWindow() {
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', 3, Workspace());
    w->model().SetBox(txgen::kColSelect, 3, true);
    w->ShowModel();
    // Mode, counter and BERT box are changed from their defaults, so that a file which lost them
    // would show.
    w->rbSetCounter->click();
    w->edt_counter->setText("25");
    w->chkTxBERT->setChecked(true);
    const std::string file =
        (std::filesystem::path(Workspace().toStdString()) / "saved.mtx").string();
    w->chooseFile = [&](const controls::FileDialogRequest& request) {
      // One function answers both dialogs. A request with two filters gets the second, the matrix
      // file, and a request with one filter gets the first.
      return std::optional<controls::FileDialogChoice>({file, request.filters.size() == 2 ? 2 : 1});
    };
    w->tlbtnMtx->trigger();
    auto back = MakeWindow('A', 0, Workspace());
    back->chooseFile = w->chooseFile;
    back->tlbtnOpen->trigger();
    QCOMPARE(back->CountMatrixRows(), 3);
    QVERIFY(back->rbSetCounter->isChecked());
    QVERIFY(back->edt_counter->isEnabled());
    QCOMPARE(back->edt_counter->text(), QString("25"));
    QVERIFY(back->chkTxBERT->isChecked());
    QVERIFY(Grid(*back).CellChecked(1, 3));
    // Row 2 was not selected. Checking it as well rules out a reader that sets the box in every
    // row.
    QVERIFY(!Grid(*back).CellChecked(1, 2));
    QCOMPARE(back->EdtSelected->text(), QString("1"));
    QVERIFY(boxes.shown().empty());
  }

  // A file that is refused names itself in a box, and the window keeps what it showed.
  void refusedFilesLeaveTheWindowAsItWas_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("filter");
    // The three files fail at different places: a mode line that cannot be split, a file without
    // any line, and one that starts like a zip archive but is no workbook.
    QTest::newRow("mode line without comma") << "bad.mtx" << QByteArray("C1\r\n") << 2;
    QTest::newRow("empty matrix file") << "empty.mtx" << QByteArray() << 2;
    QTest::newRow("no workbook") << "bad.xlsx" << QByteArray("PK\x03\x04 broken") << 1;
  }
  void refusedFilesLeaveTheWindowAsItWas() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, filter);
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', 4, Workspace());
    const std::string file =
        (std::filesystem::path(Workspace().toStdString()) / name.toStdString()).string();
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the window opens it.
    std::ofstream(file, std::ios::binary).write(content.constData(), content.size());
    w->chooseFile = [&](const controls::FileDialogRequest&) {
      return std::optional<controls::FileDialogChoice>({file, filter});
    };
    w->tlbtnOpen->trigger();
    QCOMPARE(boxes.shown().size(), size_t(1));
    QVERIFY(boxes.shown()[0].text.find(file) != std::string::npos);
    // Reading must not change the matrix before the file is accepted, so the four frames and their
    // lengths are still there.
    QCOMPARE(w->CountMatrixRows(), 4);
    QCOMPARE(Grid(*w).Cells(3, 4), QString("60"));
  }

  void cancelledOpenLeavesTheBoxes() {
    auto w = MakeWindow('A', 3, Workspace());
    w->model().SetBox(txgen::kColSelect, 2, true);
    w->model().SyncSelectAllBoxes();
    w->ShowModel();
    // An empty choice is what a cancelled dialog gives.
    w->chooseFile = [](const controls::FileDialogRequest&) {
      return std::optional<controls::FileDialogChoice>();
    };
    w->tlbtnOpen->trigger();
    // One row is checked and its neighbour is not, so the test notices boxes that were lost as
    // well as boxes that were added.
    QVERIFY(Grid(*w).CellChecked(1, 2));
    QVERIFY(!Grid(*w).CellChecked(1, 1));
    QCOMPARE(w->EdtSelected->text(), QString("1"));
    QCOMPARE(Grid(*w).RowHeight(129), 0);
  }

  // While the log is on, Apply's lines for each block reach it with the time in front.
  void applyWritesItsDebugLines() {
    testsupport::ScriptedBoxes boxes;
    // The spy listens to this object, so it is made before the window and before Apply sends its
    // lines.
    DeviceEvents events;
    QSignalSpy lines(&events, &DeviceEvents::logLineAdded);
    auto w = MakeWindow('A', 2, Workspace());
    w->model().SetBox(txgen::kColSelect, 2, true);
    DebugLogOn = 1;
    w->btnOkay->click();
    // The log switch is global and goes off again at once, so that later tests do not write lines.
    DebugLogOn = 0;
    // One selected row means one block and seven lines. The last is empty and stands without the
    // time, so it is compared as a whole, while the first two are compared by their ends.
    QCOMPARE(lines.count(), 7);
    QVERIFY(lines[0][0].toString().endsWith(": == [DEBUG] Block Num: 1"));
    QVERIFY(lines[1][0].toString().endsWith(": == [DEBUG] Tx_Frame_Ctrl: 00000080"));
    QCOMPARE(lines[6][0].toString(), QString());
  }

  void openNamesAMissingFile() {
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', 2, Workspace());
    w->chooseFile = [](const controls::FileDialogRequest&) {
      // The file is looked for before anything is read, so the two frames must still be in the
      // window.
      return std::optional<controls::FileDialogChoice>({"/nonexistent/x.mtx", 2});
    };
    w->tlbtnOpen->trigger();
    QCOMPARE(boxes.shown().at(0).text, std::string("File /nonexistent/x.mtx dose not exist!"));
    QCOMPARE(boxes.shown().at(0).title, std::string("Warnings"));
    QCOMPARE(w->CountMatrixRows(), 2);
  }

  // The workbook gets "Y"/"N" in the flag cells; the grid keeps its boxes without texts.
  void workbookExportWritesFlagsAndLeavesTheGrid() {
    testsupport::ScriptedBoxes boxes;
    auto w = MakeWindow('A', 3, Workspace());
    // Only row 3 is selected, so the exported column must show both letters.
    w->model().SetBox(txgen::kColSelect, 3, true);
    w->ShowModel();
    const std::string file =
        (std::filesystem::path(Workspace().toStdString()) / "matrix.xlsx").string();
    QStringList filters;
    w->chooseFile = [&](const controls::FileDialogRequest& request) {
      filters = request.filters;
      return std::optional<controls::FileDialogChoice>({file, 1});
    };
    w->tlbtnXls->trigger();
    QCOMPARE(filters, QStringList{"Microsoft (*.xlsx)"});
    // The letters are for the workbook only; a "Y" left in the grid's cell would stand there
    // beside its box.
    QVERIFY(Grid(*w).Cells(1, 3).isEmpty());
    QVERIFY(Grid(*w).CellChecked(1, 3));
    // A separate reader checks the workbook, as an error made alike by export and import would not
    // show in a round trip. The test needs Python 3 with openpyxl at this path.
    QProcess peer;
    peer.start(
        "/usr/bin/python3",
        {"-c",
         "import openpyxl,sys\n"
         "ws=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
         "print(ws['A1'].value, ws['B2'].value, ws['B4'].value, ws['G4'].value, ws['E2'].value[:6])",
         QString::fromStdString(file)});
    QVERIFY(peer.waitForFinished(30000));
    // The titles take sheet row 1, so frame 1 is in row 2 and frame 3 in row 4. B2 and B4 are the
    // Select flags of frames 1 and 3, G4 is "Append CRC" of frame 3, and E2 begins the pattern.
    QCOMPARE(QString(peer.readAllStandardOutput()).trimmed(), QString("No. N Y N FF FF"));
    // Our own import reads it back into boxes.
    auto back = MakeWindow('A', 0, Workspace());
    back->chooseFile = [&](const controls::FileDialogRequest&) {
      return std::optional<controls::FileDialogChoice>({file, 1});
    };
    back->tlbtnOpen->trigger();
    QCOMPARE(back->CountMatrixRows(), 3);
    QVERIFY(Grid(*back).CellChecked(1, 3));
    QVERIFY(!Grid(*back).CellChecked(1, 1));
    QVERIFY(boxes.shown().empty());
    // The title row of the sheet must come back as titles and not be counted as a frame.
    QCOMPARE(Grid(*back).Cells(0, 0), QString("No."));
  }
};

QTEST_MAIN(MatrixWindowTest)
#include "matrix_window_qtest.moc"
