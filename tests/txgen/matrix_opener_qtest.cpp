// The main window's PG > "Matrix Setup": one matrix window a port, only while connected, the
// port's file loaded at every opening, the tester's reports handed to it, and its close with the
// other tool windows (its Stop runs inside the sequence that closes it).
#include "tests/support/screen_checks.h"
#include "core/device_events.h"
#include "core/program_state.h"
#include "core/sequence_guard.h"
#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "controls/vm_grid.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/instant_waiter.h"
#include "tests/support/main_program.h"
#include "tests/support/scripted_boxes.h"
#include "txgen/matrix_window.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// Each test gets a newly started main program and deletes it afterwards, while the program folder
// and the waiter serve the whole run. Checks on the device read the call texts recorded by the
// fake library.
class MatrixOpenerTest : public QObject {
  Q_OBJECT

 private:
  MainController* controller = nullptr;
  testsupport::InstantWaiter* waiter = nullptr;
  fs::path dir;

  static bool Called(const std::string& call) {
    // The list is held in a local so that begin and end belong to the same container.
    const auto calls = fakedevice::Calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  // Takes up to nine frames, because the row number is made by putting "00" in front of one digit.
  // The file must be in place before the menu item is triggered, as the window reads it while
  // opening.
  static void WriteMatrixFile(char port, int frames) {
    const fs::path folder = fs::path(WorkSpaceDir.get()) / "Config" / "Matrix";
    fs::create_directories(folder);
    std::ofstream out(folder / (std::string("Matrix_Port") + port + ".mtx"), std::ios::binary);
    out << "S7,1\r\n";
    for (int i = 1; i <= frames; ++i)
      out << "00" << i << ",1,0,0,0,0,0,0,8,48,96,"
          << "FF FF FF FF FF FF 00 80 0C 01 02 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
             "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 \r\n";
  }

 private slots:
  void initTestCase() {
    dir = testsupport::MakeProgramFolder("korvex-matrix-opener-qtest", KORVEX_PROGRAM_FOLDER);
    // The program folder becomes the working directory for the run, so relative paths resolve
    // inside it.
    fs::current_path(dir);
    waiter = new testsupport::InstantWaiter();
  }
  void init() {
    fakedevice::Reset();
    controller = testsupport::StartMainProgram();
    QVERIFY(controller);
    CurrentMode = ModePg;
    // The second reset drops what the program did with the device while starting, so a test sees
    // only what it caused.
    fakedevice::Reset();
  }
  void cleanup() {
    delete controller;
    controller = nullptr;
  }
  void cleanupTestCase() {
    delete waiter;
    // The working directory is moved away first, since some platforms refuse to remove the current
    // one.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
  }

  void opensOnePerPortWithItsFile() {
    testsupport::ScriptedBoxes boxes;
    // Without a connection the menu item opens nothing and also shows no box, which the last check
    // of this test confirms.
    DeviceConnected = 0;
    controller->mainForm()->MatrixSetupPortA->trigger();
    QVERIFY(!controller->matrixWindow(1));
    DeviceConnected = 1;
    WriteMatrixFile('A', 3);
    // Link code 1 is set before the opening, so the new window must already show 10M without any
    // report from the tester.
    PortLinkCode[0] = 1;
    controller->mainForm()->MatrixSetupPortA->trigger();
    txgen::TfrmMatrix* a = controller->matrixWindow(1);
    QVERIFY(a);
    QCOMPARE(a->windowTitle(), QString("Matrix Setup_Port A"));
    QCOMPARE(a->CountMatrixRows(), 3);
    QCOMPARE(a->lblSpeed->text(), QString("Speed Mode: 10M"));
    // The matrix window sits inside an MDI frame, and it is the frame's size that has to leave
    // room for 796 by 440.
    auto* frame = qobject_cast<QMdiSubWindow*>(a->parentWidget());
    QVERIFY(frame);
    QVERIFY(frame->width() >= 796 && frame->height() >= 440);
    // Every opening reads the file again; the same window is shown.
    WriteMatrixFile('A', 5);
    // The port is marked as running before the second opening, so the window has to take its Start
    // button's state from the shared flag.
    TxRunning[0] = 1;
    controller->mainForm()->MatrixSetupPortA->trigger();
    QCOMPARE(controller->matrixWindow(1), a);
    QCOMPARE(a->CountMatrixRows(), 5);
    QVERIFY(a->tlbtnStart->isChecked());
    // The flag is global and would otherwise outlive this test.
    TxRunning[0] = 0;
    controller->mainForm()->MatrixSetupPortB->trigger();
    QVERIFY(controller->matrixWindow(2));
    QCOMPARE(controller->matrixWindow(2)->Port(), 2);
    QVERIFY(boxes.shown().empty());
  }

  void reportsReachTheWindow() {
    controller->OpenMatrixWindow(2);
    txgen::TfrmMatrix* b = controller->matrixWindow(2);
    QVERIFY(b);
    // Transmission is switched on by hand, so that a report for port 1 has a state it could
    // wrongly clear.
    b->model().SetTransmitting(true);
    emit DeviceEvents::current()->linkStatusChanged(2, 0);
    QCOMPARE(b->LinkCode, 0u);
    QCOMPARE(b->lblSpeed->text(), QString("Speed Mode: 10M"));
    // Code 7 would read 100M, so an unchanged label shows that the report was not taken from the
    // wrong port.
    emit DeviceEvents::current()->linkStatusChanged(1, 7);  // the other port's
    QCOMPARE(b->lblSpeed->text(), QString("Speed Mode: 10M"));
    emit DeviceEvents::current()->transmissionDone(1);
    QVERIFY(b->Transmitting());
    emit DeviceEvents::current()->transmissionDone(2);
    QVERIFY(!b->Transmitting());
  }

  void closedWithTheToolWindowsInsideTheSequence() {
    controller->OpenMatrixWindow(1);
    controller->OpenMatrixWindow(2);
    // A QPointer becomes null when its window is destroyed, which makes the deletion visible
    // without touching a dead object.
    QPointer<txgen::TfrmMatrix> a = controller->matrixWindow(1);
    fakedevice::Reset();
    {
      // The guard holds the sequence as a mode switch does. Commands clicked now would be ignored,
      // so the close has to run each window's Stop within the sequence already held.
      SequenceGuard mode_switch;
      controller->CloseToolWindows();
    }
    QVERIFY(Called("Ravik_LC_StopTxPkt(1)"));
    QVERIFY(Called("Ravik_LC_StopTxPkt(2)"));
    // The window is deleted from the event loop, so the check has to keep the loop running and
    // wait.
    QTRY_VERIFY(a.isNull());
    QVERIFY(!controller->matrixWindow(1));
    QVERIFY(!controller->matrixWindow(2));
    // The next opening makes a new window.
    controller->OpenMatrixWindow(1);
    QVERIFY(controller->matrixWindow(1));
  }
};

// The class with Q_OBJECT is declared in this source file, so its moc file is included after it.
QTEST_MAIN(MatrixOpenerTest)
#include "matrix_opener_qtest.moc"
