// The capture window in the main program with the real device library against the tester
// simulator over a veth pair, PG mode: 1,200 queued captured-frame reports of port A, Start,
// Stop, then pages of 500, 500 and 200 frames with their lengths.

#include "app/core/capture_store.h"
#include "app/core/program_state.h"
#include "app/ui/dockable_form.h"
#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "app/ui/qt_platform_hooks.h"
#include "capture/window/capture_window.h"
#include "controls/vm_grid.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/sim_process.h"
#include "tests/support/veth_pair.h"

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

enum Exit : int {
  NotConnected = 20,
  NotInPgMode,
  NoWindow,
  StartNotSent,
  FramesNotStored,
  StopNotSent,
  WrongPage,
  ShutDownReturned,
};

bool WaitFor(const std::function<bool()>& done, int ms) {
  for (int waited = 0; waited < ms; waited += 20) {
    if (done()) return true;
    QTest::qWait(20);
  }
  return done();
}

// Runs in the forked child: never returns, the program's shut-down ends the process.
[[noreturn]] void RunProgram(const std::string& adapter, const fs::path& folder,
                             testsupport::SimProcess& sim) {
  ::setenv("KORVEX_ADAPTER", adapter.c_str(), 1);
  fs::current_path(folder);
  int argc = 1;
  char name[] = "RavikAP";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  InstallQtPlatformHooks();
  testsupport::ScriptedBoxes boxes;
  MainController controller;
  controller.FormCreate();
  controller.mainForm()->show();
  if (!controller.FormShow()) std::_Exit(NotConnected);
  boxes.answer(platform::Answer::Ok);
  QTest::mouseClick(controller.controlWindow()->imgPG, Qt::LeftButton);
  if (CurrentMode != ModePg) std::_Exit(NotInPgMode);

  PortSettings[0].RxCaptureGUI.FilePath = (folder / "cap").string();
  PortSettings[0].RxCaptureGUI.FilePrefix = "e2e";
  fs::create_directories(folder / "cap");
  const size_t lengths[] = {100, 200, 300};
  const int counts[] = {500, 500, 200};
  for (int i = 0; i < 3; ++i)
    sim.must("capture 1 " + std::to_string(counts[i]) + " " + std::to_string(lengths[i]));

  controller.mainForm()->ViewCapturePortA->trigger();
  capture::TFrmShowCaptured* w = controller.captureWindow(ModePg, 1);
  if (!w) std::_Exit(NoWindow);
  const size_t starts = sim.received(0x8005).size();
  boxes.answer(platform::Answer::Ok);
  QTest::mouseClick(w->tlbtnStartCap, Qt::LeftButton);
  if (sim.received(0x8005).size() <= starts) std::_Exit(StartNotSent);
  if (!WaitFor([] { return ReadCaptureStatus(1).StoredFrames == 1200; }, 30000))
    std::_Exit(FramesNotStored);
  const size_t stops = sim.received(0x8004).size();
  QTest::mouseClick(w->tlbtnStopCap, Qt::LeftButton);
  if (sim.received(0x8004).size() <= stops) std::_Exit(StopNotSent);
  for (int page = 1; page <= 3; ++page) {
    if (page > 1) QTest::mouseClick(w->tbsNext, Qt::LeftButton);
    const controls::TVMGrid& g = *w->AdvStringGrid1;
    if (w->edtPage->text() != QString::number(page) || g.RowCount() != counts[page - 1] + 1)
      std::_Exit(WrongPage);
    for (int row = 1; row <= counts[page - 1]; ++row)
      if (g.Cells(3, row) != QString::number(lengths[page - 1])) std::_Exit(WrongPage);
  }
  if (w->tbsNext->isEnabled()) std::_Exit(WrongPage);
  controller.mainForm()->close();
  std::_Exit(ShutDownReturned);
}

}  // namespace

TEST(CaptureWindowEndToEnd, PgCaptureOf1200ReportsInThreePages) {
  if (auto why = testsupport::veth_unavailable()) GTEST_SKIP() << *why;
  testsupport::VethPair link;
  testsupport::SimProcess sim(link);
  const fs::path folder = fs::temp_directory_path() / ("korvex-capture-e2e-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy(fs::path(KORVEX_PROGRAM_FOLDER) / "WorkSpace", folder / "WorkSpace", fs::copy_options::recursive);
  EXPECT_EXIT(RunProgram(link.host_end(), folder, sim), ::testing::ExitedWithCode(1), "") << sim.log_tail();
  fs::remove_all(folder);
}
