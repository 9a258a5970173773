// The main window's Threshold command, in a program folder of the test's own against the
// recording stand-in of the device library.
#include "tests/support/screen_checks.h"
#include "core/program_state.h"
#include "app/ui/dockable_form.h"
#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "controls/vm_grid.h"
#include "counters/meter_threshold_form.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/instant_waiter.h"
#include "tests/support/main_program.h"
#include "tests/support/scripted_boxes.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;

// Qt Test calls initTestCase once, then init and cleanup around each test slot. The tests share
// one program folder, so a test that changes a file there has to put it back, while the main
// window is built anew for each.
class ThresholdCommandTest : public QObject {
  Q_OBJECT

 private:
  MainController* controller = nullptr;
  testsupport::InstantWaiter* waiter = nullptr;

  fs::path ThresholdFile() const {
    return fs::path(WorkSpaceDir.get()) / "Config/Monitor/threshold.trs";
  }

 private slots:
  void initTestCase() {
    // The working folder belongs to the whole process and is changed before the program starts, so
    // relative paths lead into the test's own folder.
    fs::current_path(
        testsupport::MakeProgramFolder("korvex-threshold-command", KORVEX_PROGRAM_FOLDER));
    waiter = new testsupport::InstantWaiter();
  }

  void init() {
    fakedevice::Reset();
    controller = testsupport::StartMainProgram();
    QVERIFY(controller);
  }

  // Leaves no threshold window behind, so the next test can start from a null pointer.
  void cleanup() {
    delete controller;
    controller = nullptr;
    QVERIFY(!counters::frmMeterThreshold);  // went with the main window
  }

  void cleanupTestCase() { delete waiter; }

  void opensTheWindowWithTheWorkspaceThresholds() {
    controller->mainForm()->Threshhold->trigger();
    counters::TfrmMeterThreshold* window = counters::frmMeterThreshold;
    QVERIFY(window && window->isVisible());
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    // At its place, at least its design's size, taller as far as the area lets it show rows.
    QVERIFY2(screenchecks::PlacedAtLeast(frame->geometry(), QRect(25, 25, 440, 491)),
             qPrintable(QString("%1x%2").arg(frame->width()).arg(frame->height())));
    // A subwindow's geometry is given in the viewport's coordinates, so the two rectangles can be
    // compared directly.
    QVERIFY(controller->mainForm()->mdiArea->viewport()->rect().contains(frame->geometry()));
    QCOMPARE(frame->windowTitle(), QString("Meter Threshold Config"));
    counters::TfrmThresholdConfig& config = *window->frmVIKThresholdConfig->frmThresholdConfig;
    QCOMPARE(config.sgThresholdSet->Cells(2, 1), QString("1000"));
    QCOMPARE(config.sgThresholdSet->Cells(2, 2), QString("50"));
    // isHidden asks for the widgets' own state; isVisible would also be false if just a parent
    // were hidden.
    QVERIFY(config.Label1->isHidden() && config.edtSampling->isHidden());
    QCOMPARE(config.edtSampling->text(), QString("1"));
    QVERIFY(frame->grab().save(KORVEX_SCREENSHOT_DIR "/threshold_command.png"));
  }

  void aModeSwitchHidesItAndTheNextOpeningShowsItAgain() {
    testsupport::ScriptedBoxes boxes;
    controller->mainForm()->Threshhold->trigger();
    counters::TfrmMeterThreshold* window = counters::frmMeterThreshold;
    window->frmVIKThresholdConfig->frmThresholdConfig->sgThresholdSet->SetCells(2, 4, "9");
    // Queued before the click, so a box raised while the click is handled finds its answer.
    boxes.answer(platform::Answer::Ok);
    QTest::mouseClick(controller->controlWindow()->imgPG, Qt::LeftButton);
    QVERIFY(!window->parentWidget()->isVisible());
    controller->mainForm()->Threshhold->trigger();
    // The same window object is used again, so the typed 9 would still be there if opening did not
    // load the texts anew.
    QCOMPARE(counters::frmMeterThreshold, window);
    QVERIFY(window->parentWidget()->isVisible());
    // The edit that was not applied is gone.
    QCOMPARE(window->frmVIKThresholdConfig->frmThresholdConfig->sgThresholdSet->Cells(2, 4),
             QString("1000"));
  }

  void aMissingFileShowsTheErrorAndNoWindow() {
    testsupport::ScriptedBoxes boxes;
    const fs::path saved = ThresholdFile().string() + ".saved";
    fs::rename(ThresholdFile(), saved);
    controller->mainForm()->Threshhold->trigger();
    // Put back before the checks, because a failed QCOMPARE or QVERIFY returns at once and would
    // leave the shared folder without its file.
    fs::rename(saved, ThresholdFile());
    QCOMPARE(boxes.shown().size(), std::size_t{1});
    QVERIFY(QString::fromStdString(boxes.shown()[0].text).startsWith("Cannot open file"));
    // The window object exists even after the failed load; it is its frame that stays hidden.
    QVERIFY(!counters::frmMeterThreshold->parentWidget()->isVisible());
  }

  void nothingWhileNotConnected() {
    DeviceConnected = 0;
    controller->mainForm()->Threshhold->trigger();
    // A null pointer means the command stopped before it created the window, not that it hid one.
    QVERIFY(!counters::frmMeterThreshold);
  }
};

QTEST_MAIN(ThresholdCommandTest)
#include "threshold_command_qtest.moc"
