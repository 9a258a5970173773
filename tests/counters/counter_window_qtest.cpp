// The counter window, its row selection and its statistics writer under the offscreen
// platform, with the recording stand-in of the device library, scripted boxes and inputs and a
// fixed clock.

#include "core/debug_log.h"
#include "core/device_events.h"
#include "core/local_time.h"
#include "core/port_counters.h"
#include "core/program_state.h"
#include "core/timer_report.h"
#include "controls/vm_grid.h"
#include "tests/support/screenshot.h"
#include "counters/counter_panel.h"
#include "counters/counter_panel_select.h"
#include "counters/dashboard_state.h"
#include "counters/statistics_file.h"
#include "counters/write_statistics_form.h"
#include "tests/core/appcore_support.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/scripted_inputs.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using counters::TfrmCounterPanel;
using testsupport::ScriptedBoxes;

namespace {

// Ticks of the report clock that the tests count as one second. A counter that grows by 148,809
// between reports this far apart must show a rate of 148,809.
constexpr uint32_t kOneSecond = 2500000;

// The entry's cell of a column.
QString Cell(const TfrmCounterPanel& w, int col, int entry) {
  // Rows.GridRow gives the grid row an entry occupies now, so a check written with entry numbers
  // keeps reading the same counter after rows have been moved.
  return w.strGrid->Cells(col, w.Rows.GridRow(entry));
}

// Grid row 0 is the table's horizontal header, so grid row n is table row n - 1: row 14 is looked
// up as table row 13. Row 0 has no table row and must not be passed. The point is in viewport
// coordinates, as QTest's mouse functions expect for the viewport widget.
QPoint CellCentre(const controls::TVMGrid& grid, int col, int row) {
  QTableWidget* t = grid.Table();
  return QPoint(t->columnViewportPosition(col) + t->columnWidth(col) / 2,
                t->rowViewportPosition(row - 1) + t->rowHeight(row - 1) / 2);
}

// Grid row 0 is drawn by the header view, a widget of its own with its own viewport, so a press
// there has to be sent to it and not to the table.
void Press(controls::TVMGrid& grid, int col, int row, Qt::MouseButton button = Qt::LeftButton) {
  if (row == 0) {
    QHeaderView* h = grid.Table()->horizontalHeader();
    QTest::mousePress(h->viewport(), button, {},
                      QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
    QTest::mouseRelease(h->viewport(), button, {},
                        QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
    return;
  }
  QTest::mouseClick(grid.Table()->viewport(), button, {}, CellCentre(grid, col, row));
}

// Picks the recorded device calls that start with the prefix, in the order they were made. The
// record is not emptied here, so a test that wants only later calls runs TakeCalls first.
std::vector<std::string> CallsNamed(const std::string& prefix) {
  std::vector<std::string> picked;
  for (const std::string& c : fakedevice::Calls())
    if (c.starts_with(prefix)) picked.push_back(c);
  return picked;
}

// Runs the script with -c, so args arrive as sys.argv[1] onwards. Error output is appended to the
// normal output, which puts a Python traceback into the text that a failed check prints.
std::string RunPython(const QString& script, const QStringList& args) {
  QProcess python;
  // Debian's own interpreter, whatever else is on PATH.
  python.start("/usr/bin/python3", QStringList{"-c", script} + args);
  python.waitForFinished(30000);
  return (python.readAllStandardOutput() + python.readAllStandardError()).toStdString();
}

}  // namespace

// Each test builds its own window, but the folder, the event object, the fixed clock and the
// program's global settings are shared by the whole run. A test that changes shared state beyond
// what init resets has to put it back itself.
class CounterWindowTest : public QObject {
  Q_OBJECT

 private:
  // Private copy of the workspace. The windows save files as part of the tests, and these must not
  // land in the program's own folder.
  fs::path folder_;
  // The row file as copied from the program folder, read once before any test has changed it and
  // written back by init.
  std::string factory_rows_;
  // Created in initTestCase and deleted in cleanupTestCase, so it outlives the windows of the
  // single tests. Its log signal is what statisticsFailureShowsOneBox listens to.
  DeviceEvents* events_ = nullptr;

  uint32_t report_time_ = 0;  // the tester's clock in the reports; each test starts it at 0

  // Totals without a rate: the same counts reported twice, a second apart.
  void Feed(int port, CounterField field, uint64_t value) {
    // A report carries all 46 counters, so every field except the given one is reported as 0. A
    // second Feed for the same port with another field therefore reports the first field as 0
    // again.
    uint64_t counters[46] = {};
    counters[field] = value;
    for (int report = 0; report < 2; ++report) {
      // The clock moves on before each report and keeps its value between calls. The first Feed of
      // a test reports at 2,500,000 and 5,000,000, the next one at 7,500,000 and 10,000,000,
      // whatever the port.
      report_time_ += kOneSecond;
      const appcoretest::Bytes bytes = appcoretest::CounterReport(port, counters, report_time_);
      ProcessCounterReport(bytes.data(), port);
    }
  }

  // The file the window names by CounterRowFile(), since WorkSpaceDir points at this copy.
  fs::path RowFile() const {
    return folder_ / "WorkSpace/default/Config/CounterSet/counterrow.cwr";
  }
  void WriteRowFile(const std::string& text) { appcoretest::WriteFile(RowFile(), text); }
  // The window reads the row file while it is constructed, so a test that needs another file
  // content must write or remove the file before calling this. The font chooser is replaced by one
  // that answers "cancelled", so that no real dialog can block the run.
  std::unique_ptr<TfrmCounterPanel> MakeWindow() {
    auto w = std::make_unique<TfrmCounterPanel>();
    w->chooseFont = [](const QFont&, QWidget*) { return std::optional<QFont>(); };
    return w;
  }

 private slots:
  // The time zone is fixed first because the statistics lines print local time. The workspace copy
  // must exist and the two directories must be set before a window is made or the row file is
  // read.
  void initTestCase() {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The process id keeps two runs on one machine out of each other's files.
    folder_ = fs::temp_directory_path() / ("korvex-counter-window-" + std::to_string(::getpid()));
    // A run that ended early may have left a folder under the same process id, and a recursive
    // copy without overwrite options would fail on files already there.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy(fs::path(KORVEX_PROGRAM_FOLDER) / "WorkSpace", folder_ / "WorkSpace",
             fs::copy_options::recursive);
    AppDir.set(folder_.string());
    WorkSpaceDir.set((folder_ / "WorkSpace/default").string());
    events_ = new DeviceEvents();
    factory_rows_ = appcoretest::ReadFile(RowFile());
    // With the clock standing still, the time stamps at the end of a statistics line can be
    // compared as plain text.
    SetWallClock([] { return std::time_t{1767323045}; });  // 2026/01/02 03:04:05 UTC
  }

  void cleanupTestCase() {
    SetWallClock(nullptr);
    delete events_;
    fs::remove_all(folder_);
  }

  // QTest runs this before each test function and before each row of a data-driven one. Port
  // counters live outside the window and the row file is rewritten when a window closes, so
  // without this step one test's values and row order would show up in the next.
  void init() {
    report_time_ = 0;
    fakedevice::Reset();
    ZeroAllPortCounters();
    WriteRowFile(factory_rows_);
  }

  void createdHiddenWithItsRowsAndTimers() {
    ScriptedBoxes boxes;
    auto w = MakeWindow();
    QVERIFY(!w->isVisible());
    QCOMPARE(w->windowTitle(), QString("Counter Window"));
    QCOMPARE(w->strGrid->RowCount(), 60);
    QCOMPARE(w->strGrid->ColCount(), 4);
    QCOMPARE(w->strGrid->ColWidth(0), 150);
    QCOMPARE(w->strGrid->ColWidth(1), 120);
    QCOMPARE(w->strGrid->Cells(0, 0), QString("Port #"));
    QCOMPARE(w->strGrid->Cells(0, 9), QString("Transmnit Utilization"));
    QCOMPARE(w->strGrid->Cells(0, 58), QString("ICMP Request"));
    QCOMPARE(w->strGrid->CellFontColor(0, 4), QColor(0, 0, 255));
    QCOMPARE(w->strGrid->CellFontColor(0, 23), QColor(128, 64, 0));
    QCOMPARE(w->strGrid->CellFontColor(0, 55), QColor(255, 128, 0));
    // An invalid QColor means that no font colour is set for the cell, unlike the coloured groups
    // checked above.
    QVERIFY(!w->strGrid->CellFontColor(0, 1).isValid());
    QCOMPARE(w->strGrid->CellColor(3, 14), QColor(255, 215, 193));
    QVERIFY(!w->TimerRefreshCounter->isActive());
    QVERIFY(!w->TimerWriteStatisticsToFile->isActive());
    QVERIFY(!w->TimerCheat->isActive());
    QCOMPARE(w->TimerRefreshCounter->interval(), 2000);
    // The switch is global. It is turned off again before the checks, because a failing QVERIFY
    // returns from the function at once and would leave logging on for later tests.
    DebugLogOn = 1;
    const auto lines = TimerReportLines();
    DebugLogOn = 0;
    QVERIFY(std::find(lines.begin(), lines.end(), "frmCounterPanel->TimerCheat=Inactive") !=
            lines.end());
    QVERIFY(std::find(lines.begin(), lines.end(),
                      "frmCounterPanel->TimerRefreshCounter=Inactive") != lines.end());
    QVERIFY(boxes.shown().empty());
    // Building the window sends nothing to the tester; the counters are started by Open.
    QVERIFY(fakedevice::Calls().empty());
  }

  void refreshBeforeAnyReportAndWhileHidden() {
    auto w = MakeWindow();
    w->RefreshCounterGrid();
    QCOMPARE(Cell(*w, 1, 0), QString("Port A"));
    QCOMPARE(Cell(*w, 2, 0), QString("Port B"));
    QCOMPARE(Cell(*w, 3, 0), QString("Total: 2 ports"));
    for (int e = 4; e <= 58; ++e) {
      // Entries 6 and 9 are the two utilizations, printed with two decimals, so their zero looks
      // different from a count's zero.
      const QString zero = e == 6 || e == 9 ? "0.00" : "0";
      QCOMPARE(Cell(*w, 1, e), zero);
      QCOMPARE(Cell(*w, 2, e), zero);
      // The total column adds up from entry 14 on. The entries before that are states, rates and
      // percentages and show N/A instead.
      QCOMPARE(Cell(*w, 3, e), e < 14 ? QString("N/A") : QString("0"));
    }
    QCOMPARE(Cell(*w, 3, 1), QString("N/A"));
    QCOMPARE(w->strGrid->Cells(1, 59), QString(" "));
    QCOMPARE(w->strGrid->RowHeight(59), 16);
    // Alignment follows the kind of value: the state in row 2 is centred and the count in row 20
    // is right-aligned. In the total column the change comes between 13, the last N/A, and 14, the
    // first sum.
    QCOMPARE(w->strGrid->CellAlignment(1, 2), Qt::AlignHCenter);
    QCOMPARE(w->strGrid->CellAlignment(1, 20), Qt::AlignRight);
    QCOMPARE(w->strGrid->CellAlignment(3, 13), Qt::AlignHCenter);
    QCOMPARE(w->strGrid->CellAlignment(3, 14), Qt::AlignRight);
  }

  void totalsAddTheRecords_data() {
    QTest::addColumn<quint64>("a");
    QTest::addColumn<quint64>("b");
    QTest::addColumn<QString>("total");
    // 1234 + 5678 = 6912, which is still short enough for digits grouped in threes.
    QTest::newRow("grouped") << quint64(1234) << quint64(5678) << "6,912";
    // From 10^15 on the total changes to scientific notation with 15 significant digits.
    QTest::newRow("a port at 10^15 counts")
        << quint64(1'000'000'000'000'000ULL) << quint64(0) << "1.00000000000000E+15";
    // The true sum is 36,893,488,147,419,103,230. Added in 64 bits it would wrap to
    // 18,446,744,073,709,551,614, so this row holds the total to arithmetic that goes beyond
    // uint64_t.
    QTest::newRow("past 2^64 - 1")
        << quint64(UINT64_MAX) << quint64(UINT64_MAX) << "3.68934881474191E+19";
  }
  void totalsAddTheRecords() {
    QFETCH(quint64, a);
    QFETCH(quint64, b);
    QFETCH(QString, total);
    auto w = MakeWindow();
    // Both ports get the same field, so entry 34 of the total column has to be a + b.
    Feed(1, CRCErr, a);
    Feed(2, CRCErr, b);
    w->RefreshCounterGrid();
    QCOMPARE(Cell(*w, 3, 34), total);
  }

  void utilizationFromTheRates() {
    auto w = MakeWindow();
    SetCounterSpeedText(1, "100");
    SetCounterSpeedText(2, "100");
    for (int port = 1; port <= 2; ++port) {
      uint64_t zero[46] = {};
      uint64_t full[46] = {};
      // 148,809 frames of 64 bytes make 9,523,776 bytes. On the wire an Ethernet frame takes 20
      // bytes more for preamble and gap, so the second carries (9,523,776 + 2,976,180) x 8 =
      // 99,999,648 bits, which is 100.00 % of 100 Mbit/s after rounding. Without the 20 bytes the
      // result would be about 76 %.
      full[Rx] = 148'809;
      full[RxByte] = 9'523'776;
      // The rate comes from the difference between two reports, so an all-zero report goes first
      // and the full one follows exactly one second later on the tester's clock.
      const auto first = appcoretest::CounterReport(port, zero, 1000);
      const auto second = appcoretest::CounterReport(port, full, 1000 + kOneSecond);
      ProcessCounterReport(first.data(), port);
      ProcessCounterReport(second.data(), port);
    }
    w->SpeedMbps[0] = 100;
    // A speed of 0 must give 0.00 and not a division by zero. The port's packet rate is still
    // shown as 148,809, so the zero comes from the speed and not from missing traffic.
    w->SpeedMbps[1] = 0;  // link down
    w->RefreshCounterGrid();
    QCOMPARE(Cell(*w, 1, 4), QString("148,809"));
    QCOMPARE(Cell(*w, 1, 6), QString("100.00"));
    QCOMPARE(Cell(*w, 2, 6), QString("0.00"));
    QCOMPARE(Cell(*w, 2, 4), QString("148,809"));
  }

  // Two rules compete for a row's height. Normally the row selection decides; while HideZeroRows
  // is set the value decides instead, and the selection is not consulted.
  void hideZeroRows() {
    auto w = MakeWindow();
    w->LinkText[0] = w->LinkText[1] = "Link Down";
    w->Rows.SetHeight(35, 0);  // hidden by the row selection
    // Entry 35 is deselected but not zero, and entry 34 is selected but zero, so the two modes
    // must show exactly opposite results for this pair.
    Feed(1, AlignErr, 3);      // entry 35, non-zero
    w->RefreshCounterGrid();
    QCOMPARE(w->strGrid->RowHeight(35), 0);
    QTest::mouseClick(w->tbHideZero, Qt::LeftButton);
    QVERIFY(w->HideZeroRows);
    QVERIFY(w->tbHideZero->isChecked());
    w->RefreshCounterGrid();
    // The non-zero value brings the row back even though the selection hides it.
    QCOMPARE(w->strGrid->RowHeight(35), 16);
    QCOMPARE(w->strGrid->RowHeight(34), 0);
    QCOMPARE(w->strGrid->RowHeight(6), 0);  // "0.00"
    // Rows 1 and 3 hold text or a blank state rather than a zero count, so the mode leaves them
    // visible.
    QCOMPARE(w->strGrid->RowHeight(1), 16);
    QCOMPARE(w->strGrid->RowHeight(3), 16);
    // Switching the mode off loses nothing: the selection is still stored in Rows, and the next
    // refresh applies it again.
    QTest::mouseClick(w->tbHideZero, Qt::LeftButton);
    w->RefreshCounterGrid();
    QCOMPARE(w->strGrid->RowHeight(35), 0);
    QCOMPARE(w->strGrid->RowHeight(34), 16);
  }

  void draggedRowKeepsItsLabelAndValues() {
    auto w = MakeWindow();
    // The window is made tall enough for the pressed rows to lie inside the viewport; a click
    // computed for a row scrolled out of view would miss it.
    w->resize(771, 1200);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    Feed(1, Rx, 77);
    w->RefreshCounterGrid();
    // Drag "Receive Packet" (row 14) by its label onto row 3.
    QTest::mousePress(w->strGrid->Table()->viewport(), Qt::LeftButton, {},
                      CellCentre(*w->strGrid, 0, 14));
    // The drop is just a release over another row, without mouse moves in between, so the drag has
    // to work from the press and release positions alone.
    QTest::mouseRelease(w->strGrid->Table()->viewport(), Qt::LeftButton, {},
                        CellCentre(*w->strGrid, 0, 3));
    QCOMPARE(w->strGrid->Cells(0, 3), QString("Receive Packet"));
    QCOMPARE(w->Rows.GridRow(14), 3);
    QCOMPARE(w->Rows.EntryAtGridRow(3), 14);
    // Moving entry 14 up to row 3 pushes the entries between down by one, so entry 3 is now in row
    // 4.
    QCOMPARE(w->Rows.GridRow(3), 4);
    // The two lookups have to stay inverse to each other over all 60 rows. A row missing or named
    // twice after the move would show here.
    for (int r = 0; r < 60; ++r) QCOMPARE(w->Rows.GridRow(w->Rows.EntryAtGridRow(r)), r);
    // The refresh writes values through the row table, so 77 must land beside the moved label in
    // row 3 and not in row 14.
    w->RefreshCounterGrid();
    QCOMPARE(w->strGrid->Cells(1, 3), QString("77"));
    QCOMPARE(w->strGrid->Cells(3, 3), QString("77"));
    QCOMPARE(w->strGrid->Cells(0, 4), QString("Speed"));
    // The current cell went with the row.
    QCOMPARE(w->strGrid->CurrentRow(), 3);
    // A press on a value cell drags nothing.
    QTest::mousePress(w->strGrid->Table()->viewport(), Qt::LeftButton, {},
                      CellCentre(*w->strGrid, 1, 20));
    QTest::mouseRelease(w->strGrid->Table()->viewport(), Qt::LeftButton, {},
                        CellCentre(*w->strGrid, 1, 22));
    // Row 20 lies below the range touched by the first drag, so it must still carry the label it
    // started with.
    QCOMPARE(w->strGrid->Cells(0, 20), QString("Filter 2 Packet"));
    w->close();
  }

  void rowFileRestoresPositionsAndShownStates() {
    ScriptedBoxes boxes;
    {
      auto w = MakeWindow();
      // Rows are moved through the grid, and the row table follows. That table is what the saved
      // file describes.
      w->strGrid->MoveRow(20, 5);
      w->strGrid->MoveRow(59, 10);
      w->frmCounterPanelSelect->PrepareTree();
      w->Rows.SetHeight(31, 0);
      w->frmCounterPanelSelect->SaveCounterRowConfig(w->CounterRowFile());
    }
    auto saved = appcoretest::ReadFile(RowFile());
    auto again = MakeWindow();
    QCOMPARE(again->Rows.GridRow(20), 5);
    QCOMPARE(again->Rows.EntryAtGridRow(10), 59);
    QCOMPARE(again->Rows.Entry(31).Height, 0);
    // The hidden state from the file reaches the grid during construction, before any refresh.
    QCOMPARE(again->strGrid->RowHeight(again->Rows.GridRow(31)), 0);
    QCOMPARE(again->strGrid->Cells(0, 5), QString("Filter 2 Packet"));
    // Saving what was just loaded has to give the same bytes, so that opening and closing the
    // window does not alter the file step by step.
    again->frmCounterPanelSelect->SaveCounterRowConfig(again->CounterRowFile());
    QCOMPARE(appcoretest::ReadFile(RowFile()), saved);
    QVERIFY(boxes.shown().empty());
  }

  // A line of the file is (entry,row,shown). Each case gives the file text, the entry to look at,
  // the row and height it must end up with, and part of the message expected in a box, empty for
  // no box.
  void rowFileCases_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("box");
    // The port names must stay on top, so a line that sends entry 0 elsewhere has no effect.
    QTest::newRow("entry 0 at row 5 ignored") << "(0,5,1)\r\n(5,5,1)\r\n#END#\r\n"
                                              << 0 << 0 << 16 << "";
    // Both lines claim row 10. Entry 5 does not get it and lands in row 4, which entry 4 has left,
    // but the 0 in its line still hides it.
    QTest::newRow("position named twice") << "(4,10,1)\r\n(5,10,0)\r\n#END#\r\n"
                                          << 5 << 4 << 0 << "";
    // Reading ends at #END#. The line after it would put entry 7 in row 1 and hide it, yet the
    // entry stays in row 7 with height 16.
    QTest::newRow("only comments") << "! x\r\n#END#\r\n(7,1,0)\r\n" << 7 << 7 << 16 << "";
    // Heights take effect line by line, positions only after the whole file has been read. Entry 8
    // is therefore hidden by the first line but stays in row 8 instead of row 1, because the
    // second line fails.
    QTest::newRow("bad field keeps heights, no reorder")
        << "(8,1,0)\r\n(9,x,1)\r\n"
        << 8 << 8 << 0 << "'x' is not a valid integer value";
  }
  void rowFileCases() {
    QFETCH(QString, text);
    QFETCH(int, entry);
    QFETCH(int, row);
    QFETCH(int, height);
    QFETCH(QString, box);
    ScriptedBoxes boxes;
    // Must come before MakeWindow, whose constructor reads the file.
    WriteRowFile(text.toStdString());
    auto w = MakeWindow();
    QCOMPARE(w->Rows.GridRow(entry), row);
    QCOMPARE(w->Rows.Entry(entry).Height, height);
    QCOMPARE(w->Rows.GridRow(0), 0);
    // Whatever the file says, the order must remain a permutation of the 60 rows.
    for (int r = 0; r < 60; ++r) QCOMPARE(w->Rows.GridRow(w->Rows.EntryAtGridRow(r)), r);
    if (box.isEmpty()) {
      QVERIFY(boxes.shown().empty());
    } else {
      QCOMPARE(boxes.shown().size(), size_t{1});
      QVERIFY(QString::fromStdString(boxes.shown()[0].text).contains(box));
    }
  }

  void missingRowFileShowsItsBox() {
    ScriptedBoxes boxes;
    fs::remove(RowFile());
    auto w = MakeWindow();
    QCOMPARE(boxes.shown().size(), size_t{1});
    QCOMPARE(boxes.shown()[0].text,
             "Load Counter Window Config file " + RowFile().string() + " fail!");
    // Without a file the window still opens, with the rows in table order.
    QCOMPARE(w->Rows.GridRow(30), 30);
  }

  void openAndCloseStartAndStopBothPorts() {
    ScriptedBoxes boxes;
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    auto w = MakeWindow();
    // Open places the window in an MDI frame and starts the counters, port 1 before port 2.
    w->Open(&area);
    QCOMPARE(CallsNamed("Ravik_LC_"),
             (std::vector<std::string>{"Ravik_LC_StartCounterStatistics(1)",
                                       "Ravik_LC_StartCounterStatistics(2)"}));
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(frame);
    QCOMPARE(frame->pos(), QPoint(25, 25));
    QVERIFY(w->isVisible());
    QVERIFY(w->TimerRefreshCounter->isActive());
    QCOMPARE(w->cboCounterSetTemplate->count(), 1);
    QCOMPARE(w->cboCounterSetTemplate->itemText(0), QString("Default"));
    // The file is removed so that its presence after the close shows that closing wrote it.
    fs::remove(RowFile());
    // Drops the two start calls, so the comparison below sees only what the close sends.
    fakedevice::TakeCalls();
    // Closing the frame, as a user does, must end in the same steps as CloseWindow: stop both
    // ports, stop the refresh timer, save the rows.
    frame->close();
    QCOMPARE(CallsNamed("Ravik_LC_"),
             (std::vector<std::string>{"Ravik_LC_StopCounterStatistics(1)",
                                       "Ravik_LC_StopCounterStatistics(2)"}));
    QVERIFY(!w->isVisible());
    QVERIFY(!w->TimerRefreshCounter->isActive());
    QVERIFY(fs::exists(RowFile()));
    // With the dashboard shown the tester's counters keep running; the close of a hidden
    // window runs too.
    counters::SetDashboardShownQuery([] { return true; });
    fakedevice::TakeCalls();
    fs::remove(RowFile());
    w->CloseWindow();
    // The query is global and is taken back before the checks, so a failing check cannot leave
    // later tests with a dashboard that seems to be shown.
    counters::SetDashboardShownQuery(nullptr);
    // No stop was sent because the dashboard still needs the counters, but the row file is saved
    // all the same.
    QVERIFY(CallsNamed("Ravik_LC_").empty());
    QVERIFY(fs::exists(RowFile()));
    QVERIFY(boxes.shown().empty());
  }

  void pressPicksTheColumnForTheMenuAndTheClear() {
    auto w = MakeWindow();
    w->resize(771, 1200);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Before any press: no clear.
    w->ClearCounterCurrentPort1->trigger();
    QVERIFY(CallsNamed("Ravik_LC_").empty());
    Feed(1, Rx, 5);
    Feed(2, Rx, 6);
    w->RefreshCounterGrid();
    // The presses build on each other. Columns 0 and 3 belong to no port: they take the menu away
    // and leave the caption as the press before set it, which is why both still say "Port B". A
    // press on the header row selects a port just like one on a cell.
    const struct {
      int col, row;
      int selected;
      const char* caption;
      bool own_menu;
    } presses[] = {
        {2, 20, 2, "Port B", true}, {0, 20, 0, "Port B", false}, {3, 20, 3, "Port B", false},
        {1, 0, 1, "Port A", true},  {2, 0, 2, "Port A", true},
    };
    for (const auto& p : presses) {
      Press(*w->strGrid, p.col, p.row);
      QCOMPARE(w->SelectedColumn, p.selected);
      QCOMPARE(w->mnuCaption->text(), QString(p.caption));
      QCOMPARE(w->strGrid->PopupMenu() != nullptr, p.own_menu);
    }
    // The total column is selected but is no port, so the clear has nothing to send.
    Press(*w->strGrid, 3, 20);
    w->ClearCounterCurrentPort1->trigger();
    QVERIFY(CallsNamed("Ravik_LC_").empty());
    Press(*w->strGrid, 2, 20);
    w->ClearCounterCurrentPort1->trigger();
    QCOMPARE(CallsNamed("Ravik_LC_"),
             (std::vector<std::string>{"Ravik_LC_ClearCounterStatistics(2)"}));
    // The cell shows 0 at once, without a new report from the tester, and the other port keeps its
    // count.
    QCOMPARE(Cell(*w, 2, 14), QString("0"));
    QCOMPARE(Cell(*w, 1, 14), QString("5"));
    fakedevice::TakeCalls();
    w->ClearAllCounter1->trigger();
    QCOMPARE(CallsNamed("Ravik_LC_"),
             (std::vector<std::string>{"Ravik_LC_ClearCounterStatistics(1)",
                                       "Ravik_LC_ClearCounterStatistics(2)"}));
    QCOMPARE(Cell(*w, 1, 14), QString("0"));
    // Start and stop go by the current cell.
    fakedevice::TakeCalls();
    // The buttons go by the grid's current cell and not by SelectedColumn. Columns 2 and 1 give
    // one call each, columns 3 and 0 give none, and the two "all" buttons add two each, which
    // makes the six calls below.
    w->strGrid->SetCurrentCell(2, 10);
    QTest::mouseClick(w->tbnStart, Qt::LeftButton);
    w->strGrid->SetCurrentCell(1, 10);
    QTest::mouseClick(w->tbnStop, Qt::LeftButton);
    w->strGrid->SetCurrentCell(3, 10);
    QTest::mouseClick(w->tbnStart, Qt::LeftButton);
    w->strGrid->SetCurrentCell(0, 10);
    QTest::mouseClick(w->tbnStop, Qt::LeftButton);
    QTest::mouseClick(w->tbnSendAll, Qt::LeftButton);
    QTest::mouseClick(w->tbnStopAll, Qt::LeftButton);
    QCOMPARE(CallsNamed("Ravik_LC_"),
             (std::vector<std::string>{
                 "Ravik_LC_StartCounterStatistics(2)", "Ravik_LC_StopCounterStatistics(1)",
                 "Ravik_LC_StartCounterStatistics(1)", "Ravik_LC_StartCounterStatistics(2)",
                 "Ravik_LC_StopCounterStatistics(1)", "Ravik_LC_StopCounterStatistics(2)"}));
    // The statistics items show the writer's state as of the last press.
    QVERIFY(w->StartWriteStatisticstofile1->isEnabled());
    QVERIFY(!w->StopWriteStatisticstofile1->isEnabled());
    w->close();
  }

  void selectionColours() {
    auto w = MakeWindow();
    const QColor blue(218, 236, 254), peach(255, 215, 193);
    w->RefreshCounterGrid();  // the header names the total column
    // The current cell colours its whole column and its whole row, like a cross.
    w->strGrid->SetCurrentCell(1, 10);
    QCOMPARE(w->strGrid->CellColor(1, 30), blue);
    QCOMPARE(w->strGrid->CellColor(2, 10), blue);
    // The total column keeps its own colour even when it is the current one, so only row 12 turns
    // blue. The column and row of the previous cell go back to white.
    w->strGrid->SetCurrentCell(3, 12);
    QCOMPARE(w->strGrid->CellColor(1, 30), QColor(Qt::white));
    QCOMPARE(w->strGrid->CellColor(3, 30), peach);
    QCOMPARE(w->strGrid->CellColor(1, 12), blue);
    QCOMPARE(w->strGrid->CellColor(1, 10), QColor(Qt::white));
  }

  void fontSetupChangesTheCellsOnly() {
    auto w = MakeWindow();
    // The header's font is noted first because a font set on a table can pass on to its child
    // widgets; the choice is meant for the cells.
    const QFont header = w->strGrid->Table()->horizontalHeader()->font();
    QFont chosen("DejaVu Serif", 11);
    bool asked = false;
    w->chooseFont = [&](const QFont&, QWidget*) {
      asked = true;
      return std::optional<QFont>(chosen);
    };
    QTest::mouseClick(w->tbnFont, Qt::LeftButton);
    QVERIFY(asked);
    QCOMPARE(w->strGrid->Table()->font().pointSize(), 11);
    QCOMPARE(w->strGrid->Table()->horizontalHeader()->font(), header);
    // Cancelled: nothing changes.
    w->chooseFont = [](const QFont&, QWidget*) { return std::optional<QFont>(); };
    QTest::mouseClick(w->tbnFont, Qt::LeftButton);
    QCOMPARE(w->strGrid->Table()->font().pointSize(), 11);
  }

  void columnWidthAndRowHeightBoxes() {
    ScriptedBoxes boxes;
    testsupport::ScriptedInputs inputs;
    auto w = MakeWindow();
    w->strGrid->SetColWidth(2, 60);
    // The grid column was set to 60 directly, but the box offers 120, the width the window
    // remembers. Cancel ignores the typed 999 and applies that remembered width again.
    inputs.answer(false, "999");  // cancelled: the current width again
    QTest::mouseClick(w->tbnAdjustColumnWidth, Qt::LeftButton);
    QCOMPARE(inputs.shown().back().title, "Please input the Width of Column:");
    QCOMPARE(inputs.shown().back().prompt, "Column Width");
    QCOMPARE(inputs.shown().back().text, "120");
    QCOMPARE(w->strGrid->ColWidth(2), 120);
    QCOMPARE(w->strGrid->ColWidth(0), 150);
    inputs.answer(true, "90");
    QTest::mouseClick(w->tbnAdjustColumnWidth, Qt::LeftButton);
    QCOMPARE(w->strGrid->ColWidth(3), 90);
    // The label column is not part of the adjustment and keeps its 150.
    QCOMPARE(w->strGrid->ColWidth(0), 150);
    // An empty text gets a message of its own, while text that is no number gets the conversion
    // error. Either way the last width, 90, stays.
    inputs.answer(true, "");
    QTest::mouseClick(w->tbnAdjustColumnWidth, Qt::LeftButton);
    QCOMPARE(boxes.shown().back().text, "invalid value");
    QCOMPARE(boxes.shown().back().title, "warning");
    inputs.answer(true, "wide");
    QTest::mouseClick(w->tbnAdjustColumnWidth, Qt::LeftButton);
    QCOMPARE(boxes.shown().back().text, "'wide' is not a valid integer value");
    QCOMPARE(w->strGrid->ColWidth(3), 90);
    // The new height goes to every grid row at first, including row 30, which the selection hides.
    // The next refresh applies the selection again: row 30 returns to 0 and row 31 keeps 22.
    w->Rows.SetHeight(30, 0);
    inputs.answer(true, "22");
    QTest::mouseClick(w->tbnAdjustRowHeight, Qt::LeftButton);
    QCOMPARE(inputs.shown().back().title, "Please input the Heigth of Row:");
    QCOMPARE(inputs.shown().back().text, "16");
    QCOMPARE(w->strGrid->RowHeight(30), 22);
    w->RefreshCounterGrid();
    QCOMPARE(w->strGrid->RowHeight(30), 0);
    QCOMPARE(w->strGrid->RowHeight(31), 22);
  }

  void exportWritesAWorkbookAndOpensIt() {
    ScriptedBoxes boxes;
    const fs::path out = folder_ / "export";
    fs::create_directories(out);
    const fs::path opener = out / "opener.sh";
    const fs::path argv_file = out / "argv.txt";
    // A script takes the place of the spreadsheet program and writes down its argument count and
    // arguments. It writes to a .part file and then renames it, so the waiting test never reads a
    // half-written file.
    appcoretest::WriteFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > " +
                                       argv_file.string() + ".part\nmv " + argv_file.string() +
                                       ".part " + argv_file.string() + "\n");
    fs::permissions(opener, fs::perms::owner_all);
    ::setenv("KORVEX_SPREADSHEET", opener.c_str(), 1);
    auto w = MakeWindow();
    Feed(1, Rx, 1234567);
    Feed(2, Rx, 1);
    // Entry 40 is hidden and entry 14 is moved, to show that the workbook takes both the order and
    // the hidden rows from the screen.
    w->Rows.SetHeight(40, 0);
    w->strGrid->MoveRow(14, 2);  // "Receive Packet" to grid row 2
    w->RefreshCounterGrid();
    controls::FileDialogRequest asked;
    w->chooseFile = [&](const controls::FileDialogRequest& r) {
      asked = r;
      // The chosen name has no extension; the export adds .xlsx before it writes or checks for an
      // existing file.
      return std::optional<controls::FileDialogChoice>({out / "report", 1});
    };
    boxes.answer(platform::Answer::Ok);
    QTest::mouseClick(w->tbnExcel, Qt::LeftButton);
    QCOMPARE(boxes.shown().size(), size_t{1});
    QCOMPARE(boxes.shown()[0].text, "Export to Excel file?");
    QCOMPARE(boxes.shown()[0].title, "Message");
    QCOMPARE(asked.title, QString("Save Couner Report..."));
    QCOMPARE(asked.filters, QStringList{"*.xlsx"});
    // The dialog must not ask about overwriting, because the window asks that question itself,
    // about the name with the extension added.
    QVERIFY(!asked.confirm_overwrite);
    const fs::path book = out / "report.xlsx";
    QVERIFY(fs::exists(book));
    // The spreadsheet program runs on its own beside the window, so the test waits for its output.
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(argv_file), 10000);
    QCOMPARE(appcoretest::ReadFile(argv_file), "1\n" + book.string() + "\n");
    // Workbook rows count from 1, so grid row r is workbook row r + 1: the moved "Receive Packet"
    // in grid row 2 is read from row 3, and the hidden entry 40 from row 41.
    const std::string read =
        RunPython("import openpyxl,sys\n"
                  "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                  "for r in (1,3,7,15,41):\n"
                  "  for c in (1,2,3,4):\n"
                  "    v=ws.cell(r,c)\n"
                  "    print(r,c,type(v.value).__name__,v.value,v.number_format)\n"
                  "print('hidden',[r for r in range(1,61) if ws.row_dimensions[r].hidden])\n",
                  {QString::fromStdString(book.string())});
    // Counts must arrive as numbers with a number format and not as the grouped text of the grid,
    // or the spreadsheet could not calculate with them.
    const char* expected[] = {
        "1 1 str Port # General",
        "1 2 str Port A General",
        "1 4 str Total: 2 ports General",
        "3 1 str Receive Packet General",
        "3 2 int 1234567 #,##0",
        "3 3 int 1 #,##0",
        "3 4 int 1234568 #,##0",
        "7 2 int 0 #,##0",
        "7 4 str N/A General",
        "15 2 int 0 #,##0",
        "8 2 int 0 #,##0.00",
        "hidden [41]",
    };
    // Row 8 of the workbook is grid row 7: entry 6 (Receive Utilization) after the move.
    const std::string utilization = RunPython(
        "import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\nv=ws.cell(8,2)\n"
        "print(8,2,type(v.value).__name__,v.value,v.number_format)\n",
        {QString::fromStdString(book.string())});
    for (const char* line : expected)
      QVERIFY2((read + utilization).find(line) != std::string::npos,
               (line + std::string("\n") + read).c_str());
    // The final name exists: one question naming it; Cancel keeps the file as it is.
    const auto before = appcoretest::ReadFile(book);
    boxes.clear();
    // The answers are used in order: Ok to the export question, Cancel to the overwrite question.
    boxes.answer(platform::Answer::Ok);
    boxes.answer(platform::Answer::Cancel);
    // With the old output gone, the file's absence at the end shows that no program was started
    // after the Cancel.
    fs::remove(argv_file);
    QTest::mouseClick(w->tbnExcel, Qt::LeftButton);
    QCOMPARE(boxes.shown().size(), size_t{2});
    QCOMPARE(boxes.shown()[1].text, "File " + book.string() + " already exists\nOk to overwrite ?");
    QCOMPARE(appcoretest::ReadFile(book), before);
    QVERIFY(!fs::exists(argv_file));
    // A folder that is not there: a box, and no file of any kind left behind.
    w->chooseFile = [&](const controls::FileDialogRequest&) {
      return std::optional<controls::FileDialogChoice>({out / "missing" / "r", 1});
    };
    boxes.clear();
    QTest::mouseClick(w->tbnExcel, Qt::LeftButton);
    QCOMPARE(boxes.shown().size(), size_t{2});
    QVERIFY(boxes.shown()[1].text.starts_with("Export to " + (out / "missing" / "r.xlsx").string() +
                                              " fail"));
    // A program that cannot start: a box naming it.
    ::setenv("KORVEX_SPREADSHEET", "/nonexistent/calc", 1);
    w->chooseFile = [&](const controls::FileDialogRequest&) {
      return std::optional<controls::FileDialogChoice>({out / "second.xlsx", 1});
    };
    boxes.clear();
    QTest::mouseClick(w->tbnExcel, Qt::LeftButton);
    // The workbook is finished before the program is started, so a failed start still leaves the
    // file in place.
    QVERIFY(fs::exists(out / "second.xlsx"));
    QCOMPARE(boxes.shown().size(), size_t{2});
    QVERIFY(boxes.shown()[1].text.find("/nonexistent/calc") != std::string::npos);
    ::unsetenv("KORVEX_SPREADSHEET");
    // xlsx2csv reads the same workbook.
    QProcess csv;
    // A second, independent reader has to see the same cells, without the digit grouping that the
    // number format adds.
    csv.start("xlsx2csv", {QString::fromStdString(book.string())});
    QVERIFY(csv.waitForFinished(30000));
    QVERIFY(QString(csv.readAllStandardOutput()).contains("Receive Packet,1234567,1,1234568"));
  }

  // A file name in any script is the file written: the edit's text is UTF-8 like the paths.
  void statisticsFileNameKeepsItsCharacters() {
    ScriptedBoxes boxes;
    auto w = MakeWindow();
    // The name is spelled as UTF-8 bytes, so the test does not depend on the encoding of the
    // source file.
    const fs::path file = folder_ / "\xe7\xb5\xb1\xe8\xa8\x88 caf\xc3\xa9.txt";
    fs::remove(file);
    w->StartWriteStatisticstofile1Click();
    counters::TfrmWriteStatisticsToFile* options = w->frmWriteStatisticsToFile;
    QVERIFY(options);
    options->edtFileName->setText(QString::fromStdString(file.string()));
    QCOMPARE(options->FileName(), file);
    QTest::mouseClick(options->btnOkay, Qt::LeftButton);
    boxes.answer(platform::Answer::Yes);
    // The tick is called directly, here and in the following tests, since the timer's shortest
    // useful interval is a whole minute.
    w->TimerWriteStatisticsToFileTimer();
    w->StopWriteStatisticstofile1Click();
    QVERIFY(fs::exists(file));
    fs::remove(file);
  }

  void statisticsWriterTicks() {
    ScriptedBoxes boxes;
    auto w = MakeWindow();
    const fs::path file = folder_ / "Statistics.txt";
    fs::remove(file);
    Feed(1, Rx, 1234567);
    w->LinkText[0] = "Link Up";
    w->RefreshCounterGrid();
    w->StartWriteStatisticstofile1Click();
    // The title changes as soon as the item is chosen, before the options are confirmed.
    QCOMPARE(w->windowTitle(), QString("Counter Window-Recording Statisctics..."));
    counters::TfrmWriteStatisticsToFile* options = w->frmWriteStatisticsToFile;
    QVERIFY(options && options->isVisible());
    QCOMPARE(options->windowTitle(), QString("Save Statistics To File"));
    QCOMPARE(options->edtFileName->text(), QString::fromStdString(file.string()));
    QCOMPARE(options->edtFrequency->text(), QString("1"));
    QTest::mouseClick(options->btnOkay, Qt::LeftButton);
    QVERIFY(!options->isVisible());
    QVERIFY(w->TimerWriteStatisticsToFile->isActive());
    // The frequency is given in minutes and the timer in milliseconds: 1 x 60,000.
    QCOMPARE(w->TimerWriteStatisticsToFile->interval(), 60000);
    // First tick: no file yet, so the question; No still makes the file, without the header.
    boxes.answer(platform::Answer::No);
    w->TimerWriteStatisticsToFileTimer();
    QCOMPARE(boxes.shown().size(), size_t{1});
    QCOMPARE(boxes.shown()[0].text, "Create File?");
    QCOMPARE(boxes.shown()[0].title, "Message");
    QVERIFY(w->TimerRefreshCounter->isActive());
    // The file exists now, so the second tick appends without asking.
    w->TimerWriteStatisticsToFileTimer();
    QCOMPARE(boxes.shown().size(), size_t{1});
    const auto lines = appcoretest::ReadCrLfLines(file);
    QCOMPARE(lines.size(), size_t{4});
    // After the record number come the entries in table order: the name, three link states, the
    // rates and percentages, then entry 14. The count is written as 1234567, because the commas of
    // the grid's 1,234,567 would split it into several fields.
    QVERIFY2(lines[0].starts_with("001,Port A,Link Up,,,0,0,0.00,0,0,0.00,0,0,0,0,1234567,"),
             lines[0].c_str());
    QVERIFY(lines[0].ends_with(",2026/01/02 03:04:05;2026/01/02 03:04:05"));
    QVERIFY(lines[1].starts_with("001,Port B,"));
    QVERIFY(lines[2].starts_with("002,Port A,"));
    QVERIFY(lines[3].starts_with("002,Port B,"));
    // Rows moved on screen: every field still holds its own row.
    w->strGrid->MoveRow(14, 30);
    w->RefreshCounterGrid();
    w->TimerWriteStatisticsToFileTimer();
    // Index 4 is Port A of the third tick. The clock stands still and no count has changed, so the
    // line may differ from the first one only in its number, even though entry 14 now sits in
    // another grid row.
    QCOMPARE(appcoretest::ReadCrLfLines(file)[4],
             lines[0].substr(0, 3) == "001" ? "003" + lines[0].substr(3) : std::string());
    // Stop and start: numbering from 001 again; a new file with the header on Yes.
    w->StopWriteStatisticstofile1Click();
    QCOMPARE(w->windowTitle(), QString("Counter Window"));
    QVERIFY(!w->TimerWriteStatisticsToFile->isActive());
    w->StartWriteStatisticstofile1Click();
    const fs::path second = folder_ / "second.txt";
    // The options window is kept from one start to the next, so the same pointer is still valid
    // here.
    options->edtFileName->setText(QString::fromStdString(second.string()));
    QTest::mouseClick(options->btnOkay, Qt::LeftButton);
    boxes.answer(platform::Answer::Yes);
    w->TimerWriteStatisticsToFileTimer();
    const auto fresh = appcoretest::ReadCrLfLines(second);
    // One header and one line for each of the two ports.
    QCOMPARE(fresh.size(), size_t{3});
    QCOMPARE(fresh[0], counters::StatisticsHeader());
    QVERIFY(fresh[1].starts_with("001,Port A,"));
    w->StopWriteStatisticstofile1Click();
  }

  void noTickStartsWhileTheQuestionIsOpen() {
    auto w = MakeWindow();
    const fs::path file = folder_ / "nested.txt";
    fs::remove(file);
    w->StartWriteStatisticstofile1Click();
    w->frmWriteStatisticsToFile->edtFileName->setText(QString::fromStdString(file.string()));
    w->frmWriteStatisticsToFile->btnOkayClick();
    int questions = 0;
    // The hook stands in for a message box that runs its own event loop, in which the timer can
    // fire again. Without a guard, the inner tick would ask a second time and write to the same
    // file.
    platform::set_message_box_hook(
        [&](const std::string&, const std::string&, platform::Buttons, platform::Icon) {
          // The timer fires again while the box waits for its answer.
          if (++questions == 1) w->TimerWriteStatisticsToFileTimer();
          return platform::Answer::Yes;
        });
    w->TimerWriteStatisticsToFileTimer();
    // Taken out before the checks, because the hook refers to local variables of this function and
    // would outlive them if a check returned early.
    platform::set_message_box_hook(nullptr);
    QCOMPARE(questions, 1);
    QCOMPARE(appcoretest::ReadCrLfLines(file).size(), size_t{1});  // the header; no port shown
    w->StopWriteStatisticstofile1Click();
  }

  void newFileNameWhileRunningKeepsTheNumbering() {
    ScriptedBoxes boxes;
    auto w = MakeWindow();
    w->RefreshCounterGrid();
    const fs::path first = folder_ / "first.txt", second = folder_ / "renamed.txt";
    fs::remove(first);
    fs::remove(second);
    w->StartWriteStatisticstofile1Click();
    w->frmWriteStatisticsToFile->edtFileName->setText(QString::fromStdString(first.string()));
    w->frmWriteStatisticsToFile->btnOkayClick();
    w->TimerWriteStatisticsToFileTimer();
    // Start is chosen again without a stop in between. The new name is taken over and the record
    // number goes on, so the first line of the second file is 002.
    w->StartWriteStatisticstofile1Click();
    w->frmWriteStatisticsToFile->edtFileName->setText(QString::fromStdString(second.string()));
    w->frmWriteStatisticsToFile->btnOkayClick();
    w->TimerWriteStatisticsToFileTimer();
    const auto lines = appcoretest::ReadCrLfLines(second);
    QCOMPARE(lines.size(), size_t{3});  // header (the first answer is Yes), then tick 2's lines
    QVERIFY(lines[1].starts_with("002,Port A,"));
    w->StopWriteStatisticstofile1Click();
  }

  void statisticsRecordNumberWraps() {
    auto w = MakeWindow();
    w->RefreshCounterGrid();
    const fs::path file = folder_ / "wrap.txt";
    // An empty file that already exists avoids the question, and no header is written to it.
    appcoretest::WriteFile(file, "");
    w->StartWriteStatisticstofile1Click();
    w->frmWriteStatisticsToFile->edtFileName->setText(QString::fromStdString(file.string()));
    QTest::mouseClick(w->frmWriteStatisticsToFile->btnOkay, Qt::LeftButton);
    for (int tick = 0; tick < 256; ++tick) w->TimerWriteStatisticsToFileTimer();
    const auto lines = appcoretest::ReadCrLfLines(file);
    // 256 ticks with two lines each. Tick n begins at index 2(n - 1), so tick 255 is at 508 and
    // tick 256 at 510, where the three-digit number starts over at 000 after 255.
    QCOMPARE(lines.size(), size_t{512});
    QVERIFY(lines[508].starts_with("255,"));
    QVERIFY(lines[510].starts_with("000,"));
    w->StopWriteStatisticstofile1Click();
  }

  void statisticsFrequencyZeroNeverTicks() {
    ScriptedBoxes boxes;
    auto w = MakeWindow();
    const fs::path file = folder_ / "zero.txt";
    fs::remove(file);
    w->StartWriteStatisticstofile1Click();
    auto* options = w->frmWriteStatisticsToFile;
    options->edtFileName->setText(QString::fromStdString(file.string()));
    options->edtFrequency->setText("0");
    QTest::mouseClick(options->btnOkay, Qt::LeftButton);
    QVERIFY(w->TimerWriteStatisticsToFile->isActive());
    // Zero must not turn into a zero interval, which Qt would fire on every pass of the event
    // loop. The timer counts as active but is set to more than a day.
    QVERIFY(w->TimerWriteStatisticsToFile->interval() > 24 * 3600 * 1000);
    // The tick checks the frequency as well: even when called directly it asks nothing and writes
    // nothing.
    w->TimerWriteStatisticsToFileTimer();
    QVERIFY(!fs::exists(file));
    QVERIFY(boxes.shown().empty());
    w->StopWriteStatisticstofile1Click();
  }

  void statisticsFailureShowsOneBox() {
    ScriptedBoxes boxes;
    auto w = MakeWindow();
    DebugLogOn = 1;
    QStringList log;
    connect(events_, &DeviceEvents::logLineAdded, this, [&log](const QString& l) { log << l; });
    const fs::path bad = folder_ / "no-such-folder" / "s.txt";
    w->StartWriteStatisticstofile1Click();
    auto* options = w->frmWriteStatisticsToFile;
    options->edtFileName->setText(QString::fromStdString(bad.string()));
    QTest::mouseClick(options->btnOkay, Qt::LeftButton);
    for (int tick = 0; tick < 3; ++tick) w->TimerWriteStatisticsToFileTimer();
    // The log lines are collected through a signal, so pending events are processed before they
    // are counted.
    QCoreApplication::processEvents();
    std::vector<std::string> warnings;
    // The "Create File?" question comes up for a file that does not exist, so it is filtered out
    // to leave the failure messages alone.
    for (const auto& b : boxes.shown())
      if (b.text != "Create File?") warnings.push_back(b.text);
    QCOMPARE(warnings,
             std::vector<std::string>{"Write Statistics to file " + bad.string() + " fail!"});
    // Each of the three failures is logged, while the box appears only for the first. A timer that
    // fails every minute would otherwise pile up boxes.
    QCOMPARE(log.count("Access violation: TimerWriteStatisticsToFileTimer"), 3);
    // A good write re-arms the box.
    const fs::path good = folder_ / "good.txt";
    // The name is changed without pressing the OK button, and the next tick uses it, so the writer
    // reads the edit at every tick.
    options->edtFileName->setText(QString::fromStdString(good.string()));
    w->TimerWriteStatisticsToFileTimer();
    options->edtFileName->setText(QString::fromStdString(bad.string()));
    w->TimerWriteStatisticsToFileTimer();
    warnings.clear();
    for (const auto& b : boxes.shown())
      if (b.text != "Create File?") warnings.push_back(b.text);
    // The list still holds the first failure, so two means that exactly one new box followed the
    // good write.
    QCOMPARE(warnings.size(), size_t{2});
    // Both the global log switch and the connection are undone; the lambda refers to a local list
    // that ends with this function.
    DebugLogOn = 0;
    disconnect(events_, nullptr, this, nullptr);
    w->StopWriteStatisticstofile1Click();
  }

  void statisticsOptions() {
    ScriptedBoxes boxes;
    auto w = MakeWindow();
    w->show();
    w->StartWriteStatisticstofile1Click();
    auto* options = w->frmWriteStatisticsToFile;
    QVERIFY(QTest::qWaitForWindowExposed(options));
    // Leaving the edit clamps it; the arrows stay within 0..360.
    const struct {
      const char* typed;
      // Leaving the edit turns an empty text into 1 and limits a number to 3600. The limit itself
      // and smaller values stay as typed.
      const char* left;
    } exits[] = {{"", "1"}, {"5000", "3600"}, {"3600", "3600"}, {"900", "900"}};
    for (const auto& e : exits) {
      options->edtFrequency->setFocus();
      options->edtFrequency->setText(e.typed);
      options->edtFrequencyExit();
      QCOMPARE(options->edtFrequency->text(), QString(e.left));
    }
    // The arrows stop at 360, a tighter limit than the 3600 that may be typed.
    QCOMPARE(options->upFrequency->maximum(), 360);
    options->edtFrequency->setText("1");
    options->upFrequency->setValue(1);
    options->upFrequency->stepBy(1);
    QCOMPARE(options->edtFrequency->text(), QString("2"));
    // 2 - 5 would be negative, so the value stops at 0.
    options->upFrequency->stepBy(-5);
    QCOMPARE(options->edtFrequency->text(), QString("0"));
    // Not a number: the conversion error, the writer keeps its state and the window stays.
    options->edtFrequency->setText("abc");
    QTest::mouseClick(options->btnOkay, Qt::LeftButton);
    QCOMPARE(boxes.shown().back().text, "'abc' is not a valid integer value");
    QVERIFY(!w->TimerWriteStatisticsToFile->isActive());
    QVERIFY(options->isVisible());
    // Enter starts the writer with the typed value unclamped.
    options->edtFrequency->setText("5000");
    options->edtFrequency->setFocus();
    QTest::keyClick(options->edtFrequency, Qt::Key_Return);
    // Enter skips the clamping done on leaving the edit. 5000 x 60,000 = 300,000,000 ms still fits
    // the timer's int.
    QCOMPARE(w->TimerWriteStatisticsToFile->interval(), 5000 * 60000);
    QVERIFY(!options->isVisible());
    // Browse: a cancelled dialog keeps the name.
    const QString name = options->edtFileName->text();
    options->chooseFile = [](const controls::FileDialogRequest&) {
      return std::optional<controls::FileDialogChoice>();
    };
    options->btnBrowseClick();
    QCOMPARE(options->edtFileName->text(), name);
    controls::FileDialogRequest asked;
    options->chooseFile = [&](const controls::FileDialogRequest& r) {
      asked = r;
      // The chosen name already has an extension and is taken over unchanged.
      return std::optional<controls::FileDialogChoice>({folder_ / "chosen.csv", 2});
    };
    options->btnBrowseClick();
    QCOMPARE(asked.title, QString("File to Write Statistics"));
    QCOMPARE(asked.filters, (QStringList{"*.txt", "*.csv", "*.tab"}));
    QCOMPARE(options->edtFileName->text(),
             QString::fromStdString((folder_ / "chosen.csv").string()));
    w->StopWriteStatisticstofile1Click();
    w->close();
  }

  void rowSelectionTree() {
    ScriptedBoxes boxes;
    auto w = MakeWindow();
    w->show();
    // Entry 32 is the second row of the "Errors" group. Hidden here, it must appear unchecked in
    // the tree and take the checks of its group and of the root with it.
    w->Rows.SetHeight(32, 0);
    w->RefreshCounterGrid();
    QTest::mouseClick(w->tbShowItem, Qt::LeftButton);
    counters::TfrmCounterPanelSelect* s = w->frmCounterPanelSelect;
    QVERIFY(QTest::qWaitForWindowExposed(s));
    QCOMPARE(s->windowTitle(), QString("Counter Window row selection"));
    QTreeWidget* tree = s->tvRowSelect;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    QCOMPARE(root->text(0), QString("Select All"));
    QCOMPARE(root->childCount(), 8);
    QTreeWidgetItem* errors = root->child(4);
    QCOMPARE(errors->text(0), QString("Errors"));
    QCOMPARE(errors->childCount(), 8);
    QCOMPARE(errors->child(1)->text(0), QString("TCP Checksum Error"));
    QCOMPARE(errors->checkState(0), Qt::Unchecked);
    QCOMPARE(root->checkState(0), Qt::Unchecked);
    QCOMPARE(errors->child(1)->checkState(0), Qt::Unchecked);
    QCOMPARE(errors->child(0)->checkState(0), Qt::Checked);

    // The click lands 10 pixels into the item, on its check box; click_label uses 60 pixels to hit
    // the text. The item is scrolled into view first, because an item outside the view has no
    // usable rectangle.
    const auto click_box = [tree](QTreeWidgetItem* node) {
      tree->scrollToItem(node);
      const QRect r = tree->visualItemRect(node);
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                        QPoint(r.left() + 10, r.center().y()));
    };
    const auto click_label = [tree](QTreeWidgetItem* node) {
      tree->scrollToItem(node);
      const QRect r = tree->visualItemRect(node);
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                        QPoint(r.left() + 60, r.center().y()));
    };
    // The box of the one unchecked row: its group and the root become checked.
    click_box(errors->child(1));
    QCOMPARE(errors->child(1)->checkState(0), Qt::Checked);
    QCOMPARE(errors->checkState(0), Qt::Checked);
    QCOMPARE(root->checkState(0), Qt::Checked);
    // A group's box: all its rows follow.
    click_box(errors);
    QCOMPARE(errors->checkState(0), Qt::Unchecked);
    for (int i = 0; i < errors->childCount(); ++i)
      QCOMPARE(errors->child(i)->checkState(0), Qt::Unchecked);
    QCOMPARE(root->checkState(0), Qt::Unchecked);
    // A group's label alone changes nothing.
    click_label(errors);
    QCOMPARE(errors->checkState(0), Qt::Unchecked);
    QCOMPARE(errors->child(0)->checkState(0), Qt::Unchecked);
    // The keyboard toggles the node alone.
    tree->setCurrentItem(errors);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Space);
    QCOMPARE(errors->checkState(0), Qt::Checked);
    // Only a mouse click on a group's box passes the state on to its rows. After the space key a
    // group can be checked while its rows are not.
    QCOMPARE(errors->child(0)->checkState(0), Qt::Unchecked);
    // The group filter.
    QTreeWidgetItem* packets = root->child(1);
    QTreeWidgetItem* arp = root->child(7);
    QVERIFY(packets && arp);
    s->cbGroupFilter->setCurrentText("Packets");
    QCOMPARE(packets->checkState(0), Qt::Checked);
    QCOMPARE(packets->child(3)->checkState(0), Qt::Checked);
    QCOMPARE(root->child(0)->checkState(0), Qt::Unchecked);
    // A filter for one group leaves the others unchecked, so the root cannot be checked.
    QCOMPARE(root->checkState(0), Qt::Unchecked);
    s->cbGroupFilter->setCurrentText("Nothing");
    QCOMPARE(root->child(1)->checkState(0), Qt::Unchecked);
    s->cbGroupFilter->setCurrentText("All");
    QCOMPARE(root->checkState(0), Qt::Checked);
    QCOMPARE(arp->child(3)->checkState(0), Qt::Checked);
    click_label(errors->child(2));
    // A click on a node ends the filter, because the tree may no longer match the group it names.
    QCOMPARE(s->cbGroupFilter->currentText(), QString("[None]"));
    // OK: every row as its node says, and the file written.
    click_box(root->child(6));  // "Collisions" off
    fs::remove(RowFile());
    QTest::mouseClick(s->btnOK, Qt::LeftButton);
    QVERIFY(!s->isVisible());
    QCOMPARE(w->Rows.Entry(50).Height, 0);
    QCOMPARE(w->Rows.Entry(32).Height, 16);
    QVERIFY(fs::exists(RowFile()));
    // Entry 50 in row 50 with 0 for hidden, the form the window reads back when it is constructed.
    QVERIFY(appcoretest::ReadFile(RowFile()).find("(50,50,0)\r\n") != std::string::npos);
    // Default: every row shown, table order at once, nothing written.
    w->strGrid->MoveRow(40, 2);
    QTest::mouseClick(w->tbShowItem, Qt::LeftButton);
    fs::remove(RowFile());
    // Unlike OK, Default works on the window at once and keeps the selection open, but writes no
    // file.
    QTest::mouseClick(s->btnDefault, Qt::LeftButton);
    QVERIFY(s->isVisible());
    QCOMPARE(w->Rows.Entry(50).Height, 16);
    for (int e = 0; e < 60; ++e) QCOMPARE(w->Rows.GridRow(e), e);
    QVERIFY(!fs::exists(RowFile()));
    QVERIFY(boxes.shown().empty());
    s->close();
    w->close();
  }

  void treeBuiltWhileZeroRowsAreHidden() {
    ScriptedBoxes boxes;
    auto w = MakeWindow();
    Feed(1, Rx, 9);
    w->HideZeroRows = true;
    w->RefreshCounterGrid();
    // The tree takes its checks from the rows as they are shown now, so a row hidden only for
    // being zero appears unchecked.
    w->tbShowItemClick();
    QTreeWidgetItem* packets = w->frmCounterPanelSelect->tvRowSelect->topLevelItem(0)->child(1);
    QVERIFY(packets);
    QCOMPARE(packets->child(0)->checkState(0), Qt::Checked);    // Receive Packet: 9
    QCOMPARE(packets->child(1)->checkState(0), Qt::Unchecked);  // Receive Byte: 0
    w->frmCounterPanelSelect->btnOKClick();
    QCOMPARE(w->Rows.Entry(14).Height, 16);
    // OK turns that momentary view into the stored selection: entry 15 stays hidden even when zero
    // rows are shown again.
    QCOMPARE(w->Rows.Entry(15).Height, 0);
  }

  void missingCounterSetListKeepsTheItems() {
    ScriptedBoxes boxes;
    auto w = MakeWindow();
    const fs::path sets = folder_ / "WorkSpace/default/Config/CounterSet/counterset.cfg";
    const std::string kept = appcoretest::ReadFile(sets);
    // Three items are expected: A, the empty line, which counts as an item, and B. C follows #END#
    // and is not read.
    appcoretest::WriteFile(sets, "A\r\n\r\nB\r\n#END#\r\nC\r\n");
    w->show();
    QCOMPARE(w->cboCounterSetTemplate->count(), 3);
    QCOMPARE(w->cboCounterSetTemplate->itemText(1), QString());
    w->hide();
    // The list is read each time the window is shown, so it can go missing between two openings.
    // The failed read shows one box and keeps the three items instead of emptying the list.
    fs::remove(sets);
    w->show();
    QCOMPARE(boxes.shown().size(), size_t{1});
    QVERIFY(boxes.shown()[0].text.find("counterset.cfg") != std::string::npos);
    QCOMPARE(w->cboCounterSetTemplate->count(), 3);
    // init restores only the row file, so this test has to put the counter set list back itself.
    appcoretest::WriteFile(sets, kept);
    w->close();
  }

  void screenshotsOfTheThreeWindows() {
    QMdiArea area;
    area.resize(1100, 900);
    area.show();
    auto w = MakeWindow();
    w->Open(&area);
    Feed(1, Rx, 1234567);
    Feed(2, Rx, 89);
    w->LinkText[0] = "Link Up";
    w->DuplexText[0] = "Full";
    w->SpeedText[0] = "100";
    w->LinkText[1] = "Link Down";
    w->DuplexText[1] = w->SpeedText[1] = "-";
    w->RefreshCounterGrid();
    w->strGrid->SetCurrentCell(1, 14);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The parent widget is the MDI frame, so the picture includes the title bar.
    QVERIFY(testsupport::SaveScreenshot(*w->parentWidget(), "counter_window"));
    w->tbShowItemClick();
    QVERIFY(testsupport::SaveScreenshot(*w->frmCounterPanelSelect->parentWidget(),
                                        "counter_row_selection"));
    w->StartWriteStatisticstofile1Click();
    QVERIFY(testsupport::SaveScreenshot(*w->frmWriteStatisticsToFile->parentWidget(),
                                        "statistics_options"));
    ScriptedBoxes boxes;
    w->CloseWindow();
  }
};

// Supplies main with a QApplication and runs the private slots as tests. The .moc file has to be
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(CounterWindowTest)
#include "counter_window_qtest.moc"
