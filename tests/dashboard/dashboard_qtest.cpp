// The meter dashboard, the alarm log window and the meter log viewer as the main window's
// commands open them, against the recording stand-in of the device library, with scripted boxes,
// inputs and file choices and a fixed clock.
#include "core/local_time.h"
#include "core/program_state.h"
#include "app/ui/dockable_form.h"
#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "controls/vm_grid.h"
#include "counters/counter_panel.h"
#include "counters/load_meter_log_form.h"
#include "counters/meter_alarm_log_form.h"
#include "counters/meter_dashboard.h"
#include "counters/meter_threshold_form.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_folder.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/instant_waiter.h"
#include "tests/support/main_program.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/scripted_inputs.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using counters::frmMeterAlarmLog;
using counters::frmMeters;

namespace {
constexpr std::time_t kNoon = 1798286400;  // 2026-12-26 12:00:00 UTC

// Takes the recorded calls, so a test that wants to see just the calls of one step first discards
// the earlier ones with TakeCalls. A call must begin with the prefix and also contain "Counter";
// the order of calls is kept.
std::vector<std::string> CallsNamed(const std::string& prefix) {
  std::vector<std::string> named;
  for (const std::string& call : fakedevice::TakeCalls())
    if (call.rfind(prefix, 0) == 0 && call.find("Counter") != std::string::npos)
      named.push_back(call);
  return named;
}

// The window's parent is the frame that holds it in the main window, so position, outer size and
// part of the visibility have to be checked there.
QWidget* Frame(QWidget* window) { return window->parentWidget(); }
}  // namespace

class DashboardTest : public QObject {
  Q_OBJECT

 private:
  MainController* controller = nullptr;
  testsupport::InstantWaiter* waiter = nullptr;

  fs::path Workspace() const { return fs::path(WorkSpaceDir.get()); }

  // The dashboard command and the set-up its timer runs a second later.
  counters::TfrmMeters* OpenDashboard() {
    controller->mainForm()->DashBoard->trigger();
    // Called directly to save the second of waiting. The pointer is still null when the command
    // was refused, for example without a connection.
    if (frmMeters) frmMeters->tmSetMeterDisplayTimer();
    return frmMeters;
  }

  // The answer is queued before the click because the box comes up while the click is being
  // handled. The scripted boxes go away at the end of this function.
  void SwitchToPg() {
    testsupport::ScriptedBoxes boxes;
    boxes.answer(platform::Answer::Ok);
    QTest::mouseClick(controller->controlWindow()->imgPG, Qt::LeftButton);
  }

  // With limits of 0 a rate of 0 already raises an alarm, so tests get alarms without any traffic.
  // It has to run before the dashboard is opened for the new limits to be in use.
  void ZeroThresholds() {
    std::string zeros;
    for (int i = 0; i < 29; ++i) zeros += "0\r\n";
    std::FILE* f = std::fopen((Workspace() / "Config/Monitor/threshold.trs").c_str(), "wb");
    std::fwrite(zeros.data(), 1, zeros.size(), f);
    std::fclose(f);
  }

  // Binary mode and an explicit length keep CRLF pairs and NUL bytes exactly as given, which the
  // tests of damaged files need.
  fs::path WriteLog(const std::string& name, const std::string& bytes) {
    const fs::path file = fs::path(WorkSpaceDir.get()) / name;
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return file;
  }

  // Answers the file dialog with the given file, runs the menu command and then finds the viewer
  // by its title, which is the full path. A null result means that no viewer is open for that
  // file.
  counters::TLoadMeterLogForm* LoadLog(const fs::path& file) {
    // The path is captured by value because the callback stays in the controller after this
    // function has returned.
    controller->chooseLogFile = [file](const controls::FileDialogRequest& request) {
      EXPECT_FILTER(request);
      return std::optional<controls::FileDialogChoice>(controls::FileDialogChoice{file, 1});
    };
    controller->mainForm()->mniLoadLog->trigger();
    for (counters::TLoadMeterLogForm* viewer : counters::MeterLogForms)
      if (viewer && viewer->windowTitle() == QString::fromStdString(file.string())) return viewer;
    return nullptr;
  }
  // A function of its own because QCOMPARE and QVERIFY leave with a plain return on failure, which
  // the lambda above, having to return a choice, could not compile. A failed check is recorded and
  // the dialog is still answered.
  static void EXPECT_FILTER(const controls::FileDialogRequest& request) {
    QCOMPARE(request.filters, QStringList{"csv (*.csv)"});
    QVERIFY(request.folder.string().find("WorkSpace/user/Record/Monitor") != std::string::npos);
  }

 private slots:
  // Runs once, before the first test. Fixing the zone and the clock at noon is what makes names
  // such as AlarmLog_20261226 and PortA_1200 predictable. The program folder is shared by the
  // tests, so files left by one are there for the next.
  void initTestCase() {
    setenv("TZ", "UTC", 1);
    tzset();
    fs::current_path(testsupport::MakeProgramFolder("korvex-dashboard", KORVEX_PROGRAM_FOLDER));
    waiter = new testsupport::InstantWaiter();
    SetWallClock([] { return kNoon; });
  }

  // Runs before each test and each data row. The recording is cleared again at the end, so the
  // calls made while starting the program do not count in the test.
  void init() {
    fakedevice::Reset();
    controller = testsupport::StartMainProgram();
    QVERIFY(controller);
    fakedevice::TakeCalls();
  }

  // The viewers are deleted ahead of the controller; deleting the null entries of the array does
  // nothing.
  void cleanup() {
    for (counters::TLoadMeterLogForm* viewer : counters::MeterLogForms) delete viewer;
    delete controller;
    controller = nullptr;
    QVERIFY(!frmMeters && !frmMeterAlarmLog);  // went with the main window
  }

  // The empty function takes away the fixed clock that initTestCase set.
  void cleanupTestCase() {
    SetWallClock({});
    delete waiter;
  }

  // The program starts in the mode with two receive groups, so this test switches nothing. Groups
  // 0 and 1 fill the first page of each port panel and the second page stays hidden.
  void tapDashboardShowsTwoReceiveGroups() {
    counters::TfrmMeters* dashboard = OpenDashboard();
    QVERIFY(dashboard && dashboard->isVisible());
    QCOMPARE(CallsNamed("Ravik_LC_"),
             (std::vector<std::string>{"Ravik_LC_StartCounterStatistics(1)",
                                       "Ravik_LC_StartCounterStatistics(2)"}));
    QCOMPARE(Frame(dashboard)->pos(), QPoint(25, 25));
    QCOMPARE(dashboard->windowTitle(), QString("Dashboard"));
    QCOMPARE(dashboard->pcPort1->tabText(0), QString("A->B"));
    QCOMPARE(dashboard->pcPort2->tabText(0), QString("B->A"));
    QVERIFY(!dashboard->pcPort1->isTabVisible(1) && !dashboard->pcPort2->isTabVisible(1));
    QVERIFY(!dashboard->pcGraph[0]->isTabVisible(3));  // no Collisions page
    QVERIFY(dashboard->pcGraph[0]->isTabVisible(4));
    QVERIFY(dashboard->Timer1->isActive());
    // 148809 is the highest rate of 64-byte frames on a 100 Mbit/s link, used as full scale for
    // the packet meter.
    QCOMPARE(dashboard->Meters[0]->frmRavikMeter->Model().maxima[0], 148809);
    QTest::mouseClick(dashboard->tbnShowGraph, Qt::LeftButton);
    QVERIFY(dashboard->ShowGraph && dashboard->pcGraph[0]->isVisible());
    QCOMPARE(dashboard->tbnShowGraph->toolTip(), QString("Close Diagram"));
    dashboard->Timer1Timer();
    QVERIFY(testsupport::SaveScreenshot(*Frame(dashboard), "dashboard_tap"));
  }

  // Groups 2 and 3, the transmit side, are the second pages of the two port panels. They have no
  // data for charts 1, 2 and 4, so those pages are hidden, while page 3 shows the collisions.
  void pgDashboardShowsFourGroups() {
    SwitchToPg();
    counters::TfrmMeters* dashboard = OpenDashboard();
    QVERIFY(dashboard);
    QCOMPARE(dashboard->pcPort1->tabText(0), QString("Port A Rx"));
    QCOMPARE(dashboard->pcPort1->tabText(1), QString("Port A Tx"));
    QCOMPARE(dashboard->pcPort2->tabText(1), QString("Port B Tx"));
    QVERIFY(dashboard->pcPort1->isTabVisible(1));
    for (int c : {1, 2, 4}) QVERIFY(!dashboard->pcGraph[2]->isTabVisible(c));
    QVERIFY(dashboard->pcGraph[3]->isTabVisible(3));
    QCOMPARE(dashboard->Meters[2]->frmRavikMeter->Label3->text(), QString("Collisions/s"));
    QVERIFY(dashboard->Meters[0]->frmRavikMeter->Label3->text() != QString("Collisions/s"));
    QTest::mouseClick(dashboard->tbnShowGraph, Qt::LeftButton);
    dashboard->pcPort1->setCurrentIndex(1);
    dashboard->Timer1Timer();
    QVERIFY(testsupport::SaveScreenshot(*Frame(dashboard), "dashboard_pg"));
  }

  // Floating a panel must shrink the frame and leave a strip 5 pixels high. Docking it again has
  // to restore the area and the exact height, so the height is taken before the first change.
  void eachPanelDocksBackIntoItsOwnPlace() {
    counters::TfrmMeters* dashboard = OpenDashboard();
    QCOMPARE(dashboard->plPort1->allowedAreas(), Qt::DockWidgetAreas(Qt::TopDockWidgetArea));
    QCOMPARE(dashboard->plPort2->allowedAreas(), Qt::DockWidgetAreas(Qt::BottomDockWidgetArea));
    QCOMPARE(dashboard->plMainMeters->dockWidgetArea(dashboard->plPort2), Qt::BottomDockWidgetArea);
    const int docked_height = Frame(dashboard)->height();
    dashboard->plPort2->setFloating(true);
    QVERIFY(dashboard->plPort2Base->isVisible());  // the light green strip marks its place
    QCOMPARE(dashboard->plPort2Base->height(), 5);
    QVERIFY(Frame(dashboard)->height() < docked_height);
    dashboard->plPort2->setFloating(false);
    QVERIFY(!dashboard->plPort2Base->isVisible());
    QCOMPARE(dashboard->plMainMeters->dockWidgetArea(dashboard->plPort2), Qt::BottomDockWidgetArea);
    QCOMPARE(Frame(dashboard)->height(), docked_height);
  }

  // Both panels change together: opening the diagram adds 160 pixels, from 110 to 270, and closing
  // it takes them away again.
  void showDiagramSetsThePanelHeights() {
    counters::TfrmMeters* dashboard = OpenDashboard();
    QCOMPARE(dashboard->pcPort1->height(), 110);
    QVERIFY(!dashboard->pcGraph[0]->isVisible());
    dashboard->tbnShowGraph->click();
    QCOMPARE(dashboard->pcPort1->height(), 270);
    QCOMPARE(dashboard->pcPort2->height(), 270);
    dashboard->tbnShowGraph->click();
    QCOMPARE(dashboard->pcPort1->height(), 110);
    QCOMPARE(dashboard->tbnShowGraph->toolTip(), QString("Show Diagram"));
  }

  // A line count of 1 is the heading alone; the two ticks before the reset would have left three
  // lines. The size chart at index 4 keeps its slices, and sampling goes on.
  void resetClearsTheLineHistoriesButNotThePie() {
    counters::TfrmMeters* dashboard = OpenDashboard();
    dashboard->Timer1Timer();
    dashboard->Timer1Timer();
    dashboard->tbnReset->click();
    QCOMPARE(dashboard->Graphs[0][0]->frmMNTGraph->Model().HistoryLineCount(), std::size_t{1});
    QCOMPARE(dashboard->Graphs[1][2]->frmMNTGraph->Model().HistoryLineCount(), std::size_t{1});
    QVERIFY(dashboard->Graphs[0][4]->frmMNTGraph->Model().HasSlices());
    QVERIFY(dashboard->Timer1->isActive());
  }

  // Follows one tick's alarms to three places that have to agree: the model's rows, the grid and
  // the day's file.
  void alarmsFillTheWindowAndTheDaysFile() {
    ZeroThresholds();
    fs::create_directories(Workspace() / "Record/Alarm");
    // A file left from an earlier run would be appended to, and the line count below, one header
    // plus the alarms, would be too high.
    fs::remove(Workspace() / "Record/Alarm/AlarmLog_20261226.alg");
    counters::TfrmMeters* dashboard = OpenDashboard();
    dashboard->Timer1Timer();
    QVERIFY(frmMeterAlarmLog);
    const int alarms = static_cast<int>(frmMeterAlarmLog->Model().Rows().size());
    QVERIFY(alarms > 0);
    controls::TVMGrid* grid = frmMeterAlarmLog->sgAlarmLog;
    QCOMPARE(grid->RowCount(), alarms + 2);  // the header, the alarms and one empty row
    QCOMPARE(grid->Cells(0, 1), QString("1"));
    QCOMPARE(grid->Cells(1, 1), QString("2026/12/26 12:00:00"));
    QCOMPARE(grid->Cells(2, 1), QString("A->B"));
    QVERIFY(grid->Cells(3, 1).startsWith("Rx Packet/s: Current value=0, Threshold=0"));
    const std::string file =
        testsupport::ReadFile(Workspace() / "Record/Alarm/AlarmLog_20261226.alg");
    QVERIFY(
        file.rfind("#\tTimeStamp\tStatus\tInformation\r\n1\t2026/12/26 12:00:00\tA->B\tRx Packet/s",
                   0) == 0);
    QCOMPARE(std::count(file.begin(), file.end(), '\n'), alarms + 1);

    controller->mainForm()->AlarmInfo->trigger();
    QVERIFY(frmMeterAlarmLog->isVisible());
    QCOMPARE(Frame(frmMeterAlarmLog)->geometry(), QRect(25, 25, 720, 480));
    QCOMPARE(frmMeterAlarmLog->cboType->count(), 33);
    // 14 is the position in the alarm type list, where 0 stands for all types.
    frmMeterAlarmLog->cboType->setCurrentIndex(14);  // "TCP Checksum Error/s"
    frmMeterAlarmLog->cboTypeChange();
    // A row is hidden by giving it height 0. The comparison works both ways: matching rows must
    // have a height and the others must not. The header and the empty last row lie outside the
    // loop.
    for (int r = 1; r < grid->RowCount() - 1; ++r)
      QCOMPARE(grid->RowHeight(r) > 0, grid->Cells(3, r).startsWith("TCP Checksum Error/s"));
    QVERIFY(grid->RowHeight(grid->RowCount() - 1) > 0);
    QVERIFY(testsupport::SaveScreenshot(*Frame(frmMeterAlarmLog), "alarm_log"));
    // The filter keeps applying to the rows of later ticks, and closing keeps type and rows.
    frmMeterAlarmLog->CloseWindow();
    // The alarm window is closed during this tick, yet it must take the new alarms. The tick adds
    // as many as the first one, so the last number is twice the count, and that row is hidden
    // because it is of another type.
    dashboard->Timer1Timer();
    controller->mainForm()->tbAlarmInfo->click();
    QCOMPARE(frmMeterAlarmLog->cboType->currentIndex(), 14);
    QCOMPARE(grid->Cells(0, grid->RowCount() - 2), QString::number(2 * alarms));
    QCOMPARE(grid->RowHeight(grid->RowCount() - 2), 0);
  }

  // Grid row 0 is the header and one empty row follows the alarms, so an empty log has 2 rows and
  // a full one 10002. After 10001 alarms, grid row 1 holds number 2 and grid row 10000 holds
  // number 10001.
  void theAlarmGridKeepsTheNewestTenThousandRows() {
    counters::TfrmMeterAlarmLog window;
    const auto alarms = [](int count) {
      counters::VikCounterAlarmList list;
      for (int i = 0; i < count; ++i)
        list.push_back(std::make_unique<counters::VikCounterAlarmLog>(counters::VikCounterAlarmLog{
            "2026/12/26 12:00:00", "A->B", "Rx Packet/s: Current value=1, Threshold=0"}));
      return list;
    };
    QCOMPARE(window.sgAlarmLog->RowCount(), 2);
    auto first = alarms(10000);
    window.TakeAlarms(first);
    auto second = alarms(1);
    window.TakeAlarms(second);
    controls::TVMGrid* grid = window.sgAlarmLog;
    QCOMPARE(grid->RowCount(), 10002);
    QCOMPARE(grid->Cells(0, 1), QString("2"));
    QCOMPARE(grid->Cells(0, 10000), QString("10001"));
    QCOMPARE(grid->Cells(3, 10001), QString());
    QCOMPARE(window.NextAlarmRow(), 10002);
  }

  // Uses the mode with four groups to cover the ten log files: three for each receive group and
  // two for each transmit group. The size chart writes none.
  void aSaveWritesTheChartHistories() {
    SwitchToPg();
    const fs::path day = Workspace() / "Record/Monitor/20261226";
    // The save makes the day's folder itself but needs its parent to exist, as the next test
    // shows.
    fs::create_directories(day.parent_path());
    fs::remove_all(day);
    counters::TfrmMeters* dashboard = OpenDashboard();
    dashboard->Timer1Timer();
    dashboard->Timer1Timer();
    // The flag is acted on by the next tick, which first adds its own sample. The file therefore
    // has four lines, the heading and three samples, and the history starts again with its heading
    // alone.
    dashboard->SaveDue = true;
    dashboard->Timer1Timer();
    QVERIFY(!dashboard->SaveDue);
    for (const char* name : {"PortA_1200_rxne.csv", "PortA_1200_rxfi.csv", "PortA_1200_rxer.csv",
                             "PortB_1200_rxne.csv", "PortB_1200_rxfi.csv", "PortB_1200_rxer.csv",
                             "PortA_1200_txne.csv", "PortA_1200_txco.csv", "PortB_1200_txne.csv",
                             "PortB_1200_txco.csv"})
      QVERIFY2(fs::exists(day / name), name);
    const std::string network = testsupport::ReadFile(day / "PortA_1200_rxne.csv");
    QVERIFY(
        network.rfind(
            "Time,Rx Packet/s,Rx Utilization,Error/s,Rx Byte/s,Broadcast/s,Multicast/s\r\n\"12:00:00\",0,",
            0) == 0);
    QCOMPARE(std::count(network.begin(), network.end(), '\n'), 4);
    QCOMPARE(dashboard->Graphs[0][0]->frmMNTGraph->Model().HistoryLineCount(), std::size_t{1});
  }

  // When the day's folder cannot be made, one box covers the whole save instead of one box per
  // chart. The history keeps its heading and two samples, so nothing is lost for a later save.
  void aMissingMonitorFolderShowsTheMessage() {
    testsupport::ScriptedBoxes boxes;
    fs::remove_all(Workspace() / "Record/Monitor");
    counters::TfrmMeters* dashboard = OpenDashboard();
    dashboard->Timer1Timer();
    dashboard->SaveDue = true;
    dashboard->Timer1Timer();
    QCOMPARE(boxes.shown().size(), std::size_t{1});
    QCOMPARE(boxes.shown()[0].text,
             "Cannot create " + (Workspace() / "Record/Monitor/20261226").string() + " directory.");
    QCOMPARE(dashboard->Graphs[0][0]->frmMNTGraph->Model().HistoryLineCount(), std::size_t{3});
  }

  // Charts are saved independently. The filter chart cannot be written and keeps its three lines,
  // the network chart is written and cleared, and the detail error chart after it is still
  // written.
  void aChartLogThatCannotBeWrittenKeepsItsHistory() {
    testsupport::ScriptedBoxes boxes;
    const fs::path day = Workspace() / "Record/Monitor/20261226";
    fs::remove_all(day);
    fs::create_directories(day / "PortA_1200_rxfi.csv");  // a folder where the file goes
    counters::TfrmMeters* dashboard = OpenDashboard();
    dashboard->Timer1Timer();
    dashboard->SaveDue = true;
    dashboard->Timer1Timer();
    QCOMPARE(boxes.shown().size(), std::size_t{1});
    QVERIFY(boxes.shown()[0].text.find("PortA_1200_rxfi.csv") != std::string::npos);
    QCOMPARE(dashboard->Graphs[0][1]->frmMNTGraph->Model().HistoryLineCount(), std::size_t{3});
    QCOMPARE(dashboard->Graphs[0][0]->frmMNTGraph->Model().HistoryLineCount(), std::size_t{1});
    QVERIFY(fs::is_regular_file(day / "PortA_1200_rxer.csv"));
    // Removes the folder that blocks the file name, since later tests use the same workspace.
    fs::remove_all(day);
  }

  // Both the window and its frame are checked, because hiding just the inner window would leave an
  // empty frame behind.
  void showingTheDashboardHidesTheAlarmWindow() {
    controller->mainForm()->AlarmInfo->trigger();
    QVERIFY(frmMeterAlarmLog->isVisible());
    OpenDashboard();
    QVERIFY(!frmMeterAlarmLog->isVisible() && !Frame(frmMeterAlarmLog)->isVisible());
  }

  // The text is in minutes: "5" gives 300000 ms. Text that is no number gives 60 minutes, and zero
  // or less stops the timer. 100000 minutes would be 6000000000 ms, more than an int holds, so the
  // interval is capped at INT_MAX.
  void saveIntervalBox() {
    counters::TfrmMeters* dashboard = OpenDashboard();
    const struct {
      const char* text;
      bool active;
      int interval;
    } cases[] = {{"5", true, 300000},
                 {"abc", true, 3600000},
                 {"0", false, 0},
                 {"-2", false, 0},
                 {"100000", true, INT_MAX}};
    for (const auto& c : cases) {
      testsupport::ScriptedInputs inputs;
      inputs.answer(true, c.text);
      QTest::mouseClick(dashboard->tbnSaveChart, Qt::LeftButton);
      QCOMPARE(inputs.shown().at(0).title, std::string("Save to Chart Files Interval"));
      QCOMPARE(dashboard->tmSaveChart->isActive(), c.active);
      if (c.active) QCOMPARE(dashboard->tmSaveChart->interval(), c.interval);
    }
  }

  // The order of the cases matters: "3" comes last and is the rate the file must hold at the end.
  // For "x" the rate was already 1 from the case before, so that case mainly shows the tick count
  // being left alone.
  void refreshRateBox() {
    counters::TfrmMeters* dashboard = OpenDashboard();
    const struct {
      const char* text;
      int rate;
    } cases[] = {{"10", 10}, {"", 1}, {"0", 1}, {"11", 1}, {"x", 1}, {"3", 3}};
    for (const auto& c : cases) {
      testsupport::ScriptedInputs inputs;
      inputs.answer(true, c.text);
      // A value other than 0 makes it visible whether the box set the tick count back. A reset
      // starts the new interval at once.
      dashboard->Model().TickCount = 7;
      QTest::mouseClick(dashboard->tbnTimeSetup, Qt::LeftButton);
      QCOMPARE(inputs.shown().at(0).prompt, std::string("Refresh Interval (1 ~ 10 seconds): "));
      QCOMPARE(dashboard->Model().RefreshRate, c.rate);
      QCOMPARE(dashboard->lbInterval->text(), QString("Refresh Rate: %1 (sec)").arg(c.rate));
      QCOMPARE(dashboard->Model().TickCount, std::string(c.text) == "x" ? 7 : 0);
    }
    QCOMPARE(testsupport::ReadFile(Workspace() / "Config/System/MeterRefresh.cfg"),
             std::string("RefreshRate=3\r\n##end##\r\n"));
  }

  // The dashboard and the counter window share the device's counters, so closing one must not stop
  // them while the other still shows them. The stop calls, one per port, come from whichever
  // window closes last.
  void closingStopsTheCountersOnlyWhileTheCounterWindowIsHidden() {
    controller->CreateCounterWindow();
    counters::TfrmMeters* dashboard = OpenDashboard();
    fakedevice::TakeCalls();
    controller->mainForm()->ViewCounterWindow1->trigger();
    // Drops the calls made by opening the counter window, so what is taken next belongs to the
    // closing of the dashboard.
    fakedevice::TakeCalls();
    dashboard->CloseWindow();
    QVERIFY(CallsNamed("Ravik_LC_Stop").empty());
    QVERIFY(!dashboard->isVisible() && !dashboard->Timer1->isActive());
    controller->counterWindow()->CloseWindow();  // the dashboard is hidden: the counters stop
    QCOMPARE(CallsNamed("Ravik_LC_Stop").size(), std::size_t{2});
    OpenDashboard();
    fakedevice::TakeCalls();
    dashboard->CloseWindow();
    QCOMPARE(CallsNamed("Ravik_LC_Stop"),
             (std::vector<std::string>{"Ravik_LC_StopCounterStatistics(1)",
                                       "Ravik_LC_StopCounterStatistics(2)"}));
  }

  // The windows are hidden, not destroyed: the global pointer still names the same dashboard, and
  // its timer has to be stopped because it would go on sampling while hidden.
  void aModeSwitchHidesTheMeterWindows() {
    counters::TfrmMeters* dashboard = OpenDashboard();
    controller->mainForm()->AlarmInfo->trigger();
    SwitchToPg();
    QVERIFY(!dashboard->isVisible() && !frmMeterAlarmLog->isVisible());
    QVERIFY(!dashboard->Timer1->isActive());
    QCOMPARE(frmMeters, dashboard);
  }

  // Opening the threshold window does not make a dashboard, but applying needs one to hold the
  // limits. Column 2 of grid row 1 is the first limit, since row 0 is the header, and so arrives
  // in Value[0].
  void applyWithoutDashboardMakesOneHidden() {
    controller->mainForm()->Threshhold->trigger();
    QVERIFY(!frmMeters);
    counters::frmMeterThreshold->frmVIKThresholdConfig->frmThresholdConfig->sgThresholdSet
        ->SetCells(2, 1, "77");
    counters::frmMeterThreshold->btnApplyClick();
    QVERIFY(frmMeters && !frmMeters->isVisible());
    QCOMPARE(frmMeters->Model().Thresholds.Value[0], 77);
  }

  // The connection flag is cleared after the start, so the refusal comes from the commands
  // themselves.
  void nothingWhileNotConnected() {
    DeviceConnected = 0;
    controller->mainForm()->DashBoard->trigger();
    controller->mainForm()->AlarmInfo->trigger();
    QVERIFY(!frmMeters && !frmMeterAlarmLog);
  }

  // Nine columns of 30 samples show the limit of eight values. The second column rises by 10 per
  // sample, so a legend value tells which sample is marked: 100 at the start means sample 10.
  void viewerShowsALog() {
    std::string log = "Time,1,2,3,4,5,6,7,8,9\r\n";
    for (int i = 0; i < 30; ++i)
      log += "\"12:00:" + std::to_string(10 + i) + "\",0.01," + std::to_string(i * 10) +
             ",3,4,5,6,7,8,9\r\n";
    const fs::path file = WriteLog("wide.csv", log);
    counters::TLoadMeterLogForm* viewer = LoadLog(file);
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(Frame(viewer)->geometry(), QRect(25, 25, 714, 280));
    QCOMPARE(viewer->ValueCount, 8u);
    QCOMPARE(viewer->SampleCount, 30u);
    QCOMPARE(viewer->sgChartGrid->RowCount(), 9);
    QCOMPARE(viewer->sgChartGrid->Cells(2, 7), QString("8"));
    QCOMPARE(viewer->sgChartGrid->Cells(3, 1), QString("100"));  // sample 10
    QCOMPARE(viewer->sgChartGrid->Cells(3, 0), QString("0"));
    // A value of 0.01 lies below the chart's lower edge, so it is drawn at 0.1, while the legend
    // cuts the real value to 0.
    QCOMPARE(viewer->LogSeries[0]->at(0).y(), 0.1);  // drawn on the bottom edge
    // One pixel inside the left edge of the plot marks the first visible sample: 0 here, and 100
    // after panning by 100. Sample 100 is past the 30 in the file, hence the dashes.
    viewer->LogChartMouseDown(viewer->PlotLeft() + 1);
    QCOMPARE(viewer->MarkerSample(), 0);
    viewer->PanBy(100);
    viewer->LogChartMouseDown(viewer->PlotLeft() + 1);
    QCOMPARE(viewer->MarkerSample(), 100);
    QCOMPARE(viewer->sgChartGrid->Cells(3, 1), QString(" ---- "));
    viewer->PanBy(-100);
    viewer->sgChartGrid->SetCellChecked(0, 1, false);
    // The tick is set in code, so the signal that a user's click would send is emitted by hand to
    // let the viewer hide the series.
    emit viewer->sgChartGrid->CheckBoxClick(0, 1, false);
    QVERIFY(!viewer->LogSeries[1]->isVisible());
    // The grid row selects the series: the current one is drawn 3 wide and goes back to 2 when
    // another row becomes current.
    viewer->sgChartGrid->SetCurrentCell(2, 3);
    QCOMPARE(viewer->LogSeries[3]->pen().width(), 3);
    viewer->sgChartGrid->SetCurrentCell(2, 4);
    QCOMPARE(viewer->LogSeries[3]->pen().width(), 2);
    QCOMPARE(viewer->LogSeries[4]->pen().width(), 3);
    viewer->LogChartMouseDown(viewer->PlotLeft() + 1);
    QCOMPARE(viewer->sgChartGrid->Cells(3, 1), QString(" ---- "));
    QCOMPARE(viewer->sgChartGrid->Cells(3, 2), QString("3"));
    QVERIFY(testsupport::SaveScreenshot(*Frame(viewer), "meter_log_viewer"));
    QCOMPARE(LoadLog(file), viewer);  // the same file shows the open viewer
    QCOMPARE(std::count_if(counters::MeterLogForms.begin(), counters::MeterLogForms.end(),
                           [](auto* v) { return v; }),
             1);
    // The viewer is deleted later, not inside the click. Sending the pending delete events here
    // makes that happen now, after which its place in the array must be null.
    viewer->btnClose->click();
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(std::all_of(counters::MeterLogForms.begin(), counters::MeterLogForms.end(),
                        [](auto* v) { return !v; }));
  }

  // A file with just a heading is valid: the viewer opens without grid rows or series, and no box
  // is shown. An empty file, in contrast, is refused.
  void headerOnlyLogShowsAnEmptyChart() {
    testsupport::ScriptedBoxes boxes;
    counters::TLoadMeterLogForm* viewer = LoadLog(WriteLog("reset.csv", "Time,1,2,3\r\n"));
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->SampleCount, 0u);
    QCOMPARE(viewer->sgChartGrid->RowCount(), 0);
    for (auto* series : viewer->LogSeries) QVERIFY(!series);
    QCOMPARE(boxes.shown().size(), std::size_t{0});
  }

  void emptyAndBadFilesLeaveNoHiddenViewer() {
    testsupport::ScriptedBoxes boxes;
    const fs::path empty = WriteLog("empty.csv", "");
    QVERIFY(!LoadLog(empty));
    QCOMPARE(boxes.shown().size(), std::size_t{1});
    QVERIFY(boxes.shown()[0].text.find(empty.string()) != std::string::npos);
    QVERIFY(std::all_of(counters::MeterLogForms.begin(), counters::MeterLogForms.end(),
                        [](auto* v) { return !v; }));
    const fs::path bad = WriteLog("bad.csv", "Time,A\r\n\"t0\",1\r\n\"t1\",2\r\n\"t2\",oops\r\n");
    counters::TLoadMeterLogForm* viewer = LoadLog(bad);
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(boxes.shown().size(), std::size_t{2});
    const std::string& text = boxes.shown()[1].text;
    QCOMPARE(text.substr(0, text.find('\n')),
             std::string("'oops' is not a valid floating point value"));
    QVERIFY(text.find("Place: line 4\nKey: A\nValue: 'oops'") != std::string::npos);
    QCOMPARE(viewer->SampleCount, 2u);
    // The marker starts at sample 10, past the two samples read, so the legend shows dashes.
    QCOMPARE(viewer->sgChartGrid->Cells(3, 0), QString(" ---- "));
  }

  // One log damaged each way: the one box, the file as it was, and what the viewer shows.
  void damagedLogFiles_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("samples");  // -1: no viewer
    QTest::addColumn<QString>("box");  // a part of the one box; empty: no box
    const QString rx = "Rx Packet/s";
    QTest::newRow("truncated") << "truncated" << 2 << "Key: A";
    QTest::newRow("garbage") << "garbage" << -1 << "names no value";
    QTest::newRow("binary") << "binary" << -1 << "not text";
    QTest::newRow("empty") << "empty" << -1 << "is empty";
    QTest::newRow("no last line end") << "no end" << 3 << "";
    QTest::newRow("over-long value") << "long" << 1 << "bytes in all";
    QTest::newRow("NUL in a field") << "nul" << 1 << "Value: '1\\x002'";
    QTest::newRow("folder") << "folder" << -1 << "folder";
    QTest::newRow("fifo") << "fifo" << -1 << "not a regular file";
    QTest::newRow("link") << "link" << -1 << "link";
  }

  void damagedLogFiles() {
    QFETCH(QString, damage);
    QFETCH(int, samples);
    QFETCH(QString, box);
    const std::string sound = "Time,A,B\r\n\"t0\",1,2\r\n\"t1\",3,4\r\n\"t2\",5,6\r\n";
    const fs::path file = fs::path(WorkSpaceDir.get()) / "damaged.csv";
    // Clears what the previous row left under this name, which may be a folder, a pipe or a link.
    fs::remove_all(file);
    // The last line is 10 bytes long, so cutting 8 leaves an opening quote and a t. Its first
    // value is missing, which is reported for key A, and two samples stay.
    if (damage == "truncated") WriteLog(file.filename(), sound.substr(0, sound.size() - 8));
    if (damage == "garbage")
      WriteLog(file.filename(), "Lorem ipsum dolor sit amet\r\nconsectetur\r\n");
    // The literal is split after \x7F because the E would otherwise be read as another hex digit.
    // The explicit length keeps the bytes after the NUL.
    if (damage == "binary")
      WriteLog(file.filename(), std::string("\x7F"
                                            "ELF\x02\x01,\x00\xFF\xFE",
                                            10));
    if (damage == "empty") WriteLog(file.filename(), "");
    // Cutting just the final CRLF loses no data, so the three samples load without a box.
    if (damage == "no end") WriteLog(file.filename(), sound.substr(0, sound.size() - 2));
    if (damage == "long")
      WriteLog(file.filename(),
               "Time,A,B\r\n\"t0\",1,2\r\n\"t1\"," + std::string(2'000'000, '7') + ",4\r\n");
    // The split after \0 keeps the 2 from joining the octal escape, and 32 is the length of the
    // whole text with the NUL counted.
    if (damage == "nul")
      WriteLog(file.filename(), std::string("Time,A,B\r\n\"t0\",1,2\r\n\"t1\",1\0"
                                            "2,4\r\n",
                                            32));
    if (damage == "folder") fs::create_directory(file);
    // Opening a pipe that has no writer for reading would block, so the viewer must look at the
    // file type before it reads.
    if (damage == "fifo") QCOMPARE(::mkfifo(file.c_str(), 0600), 0);
    if (damage == "link") fs::create_symlink(WriteLog("elsewhere.csv", sound), file);
    // symlink_status does not follow a link, so a link is reported as one even though its target
    // is a sound log. For a regular file the state is its bytes, which shows whether loading
    // changed it.
    const auto state = [&] {
      const fs::file_status st = fs::symlink_status(file);
      if (!fs::is_regular_file(st))
        return std::string(fs::is_symlink(st) ? "link" : fs::is_directory(st) ? "folder" : "fifo");
      return testsupport::ReadFile(file);
    };
    const std::string before = state();
    testsupport::ScriptedBoxes boxes;
    counters::TLoadMeterLogForm* viewer = LoadLog(file);
    if (samples < 0) {
      QVERIFY(!viewer);
      QVERIFY(std::all_of(counters::MeterLogForms.begin(), counters::MeterLogForms.end(),
                          [](auto* v) { return !v; }));
    } else {
      QVERIFY(viewer);
      QCOMPARE(viewer->SampleCount, static_cast<uint32_t>(samples));
    }
    if (box.isEmpty()) {
      QVERIFY2(boxes.shown().empty(), boxes.shown().empty() ? "" : boxes.shown()[0].text.c_str());
    } else {
      QCOMPARE(boxes.shown().size(), std::size_t{1});
      const std::string& text = boxes.shown()[0].text;
      QVERIFY2(QString::fromStdString(text).contains(box), text.c_str());
      QVERIFY2(text.find(file.string()) != std::string::npos, text.c_str());
      // The two million digits of the over-long value must not end up in the box, so its text has
      // to be shortened.
      QVERIFY2(text.size() < 1000, std::to_string(text.size()).c_str());
    }
    QCOMPARE(state(), before);
    // Iterates by reference to null the slots after deleting, since cleanup deletes the array's
    // entries again after each data row.
    for (counters::TLoadMeterLogForm*& v : counters::MeterLogForms) {
      delete v;
      v = nullptr;
    }
  }

  // The files need different names because loading an open file again returns its viewer and would
  // not use up another of the 20 places.
  void aTwentyFirstViewerIsRefused() {
    testsupport::ScriptedBoxes boxes;
    for (int i = 0; i < 20; ++i)
      QVERIFY(LoadLog(WriteLog("log" + std::to_string(i) + ".csv", "Time,A\r\n\"t\",1\r\n")));
    QVERIFY(!LoadLog(WriteLog("log20.csv", "Time,A\r\n\"t\",1\r\n")));
    QCOMPARE(boxes.shown().size(), std::size_t{1});
    QCOMPARE(boxes.shown()[0].text,
             std::string("The number of Meter Log Form exceeds 20, please close some of them"));
    QCOMPARE(boxes.shown()[0].title, std::string("message"));
  }

  // Unlike the dashboard and the alarm window, a viewer shows a file and not the live device, so a
  // mode switch leaves it open.
  void viewersStayOverModeSwitches() {
    counters::TLoadMeterLogForm* viewer = LoadLog(WriteLog("stay.csv", "Time,A\r\n\"t\",1\r\n"));
    SwitchToPg();
    QVERIFY(viewer->isVisible() && Frame(viewer)->isVisible());
  }
};

QTEST_MAIN(DashboardTest)
#include "dashboard_qtest.moc"
