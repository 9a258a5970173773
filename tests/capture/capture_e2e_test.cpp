// The capture window in the main program with the real device library against the tester
// simulator over a veth pair, PG mode: 1,200 queued captured-frame reports of port A, Start,
// Stop, then pages of 500, 500 and 200 frames with their lengths.

#include "app/ui/dockable_form.h"
#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "capture/capture_window.h"
#include "controls/vm_grid.h"
#include "core/capture_store.h"
#include "core/program_state.h"
#include "tests/support/main_program.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/sim_process.h"
#include "tests/support/veth_pair.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Runs the real main program in a forked child against the simulator and clicks through one
// capture: enter PG mode, queue reports, Start, wait for storage, Stop, page through. The parent
// owns the simulator, the veth pair and the program folder, and it sees nothing of the child but
// its exit status. These codes therefore name the step that failed, and they start at 20 to stay
// clear of status 1, which is the normal end of the program.
enum Exit : int {
  NotInPgMode = 20,
  NoWindow,
  StartNotSent,
  FramesNotStored,
  StopNotSent,
  WrongPage,
};

// In the forked child, with the program connected; the program's shut-down ends the process.
void CaptureThreePages(MainController& controller, const fs::path& folder,
                       testsupport::SimProcess& sim) {
  testsupport::ScriptedBoxes boxes;
  boxes.answer(platform::Answer::Ok);
  QTest::mouseClick(controller.controlWindow()->imgPG, Qt::LeftButton);
  if (CurrentMode != ModePg) std::_Exit(NotInPgMode);

  PortSettings[0].RxCaptureGUI.FilePath = (folder / "cap").string();
  PortSettings[0].RxCaptureGUI.FilePrefix = "e2e";
  fs::create_directories(folder / "cap");
  // A different length per batch, with batches as large as the pages, means a frame that lands on
  // a wrong page shows up in the Length column.
  const size_t lengths[] = {100, 200, 300};
  const int counts[] = {500, 500, 200};
  for (int i = 0; i < 3; ++i)
    sim.must("capture 1 " + std::to_string(counts[i]) + " " + std::to_string(lengths[i]));

  controller.mainForm()->ViewCapturePortA->trigger();
  capture::TFrmShowCaptured* w = controller.captureWindow(ModePg, 1);
  if (!w) std::_Exit(NoWindow);
  // Messages of this kind may already have arrived, so the count before the click is the baseline
  // and the test looks for growth.
  const size_t starts = sim.received(0x8005).size();
  boxes.answer(platform::Answer::Ok);
  QTest::mouseClick(w->tlbtnStartCap, Qt::LeftButton);
  if (sim.received(0x8005).size() <= starts) std::_Exit(StartNotSent);
  // Waiting with qWait keeps the event loop running while the frames are stored. After about 30
  // seconds without the full count the child gives up.
  for (int waited = 0; ReadCaptureStatus(1).StoredFrames != 1200; waited += 20) {
    if (waited > 30000) std::_Exit(FramesNotStored);
    QTest::qWait(20);
  }
  const size_t stops = sim.received(0x8004).size();
  QTest::mouseClick(w->tlbtnStopCap, Qt::LeftButton);
  if (sim.received(0x8004).size() <= stops) std::_Exit(StopNotSent);
  for (int page = 1; page <= 3; ++page) {
    if (page > 1) QTest::mouseClick(w->tbsNext, Qt::LeftButton);
    const controls::TVMGrid& g = *w->AdvStringGrid1;
    if (w->edtPage->text() != QString::number(page) || g.RowCount() != counts[page - 1] + 1)
      std::_Exit(WrongPage);
    // Row 0 holds the headers, so frame rows run from 1 to the page's count.
    for (int row = 1; row <= counts[page - 1]; ++row)
      if (g.Cells(3, row) != QString::number(lengths[page - 1])) std::_Exit(WrongPage);
  }
  if (w->tbsNext->isEnabled()) std::_Exit(WrongPage);
  controller.mainForm()->close();
}

}  // namespace

TEST(CaptureWindowEndToEnd, PgCaptureOf1200ReportsInThreePages) {
  if (auto why = testsupport::veth_unavailable()) GTEST_SKIP() << *why;
  testsupport::VethPair link;
  testsupport::SimProcess sim(link);
  const fs::path folder =
      testsupport::MakeProgramFolder("korvex-capture-e2e", KORVEX_PROGRAM_FOLDER);
  // The work sits in a lambda because EXPECT_EXIT runs its statement in a child process, while the
  // folder is removed afterwards in the parent.
  const auto run = [&] {
    testsupport::RunProgramInChild(link.host_end(), folder, [&] {
      MainController* controller = testsupport::StartMainProgram();
      if (!controller) std::_Exit(testsupport::kProgramNotConnected);
      CaptureThreePages(*controller, folder, sim);
    });
  };
  // Ravik_SYS_TerminateProcess ends the program with status 1.
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), "") << sim.log_tail();
  fs::remove_all(folder);
}
