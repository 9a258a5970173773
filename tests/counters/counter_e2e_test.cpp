// The counter window in the main program with the real device library against the tester
// simulator over a veth pair: opening starts both ports' counters, a counter set in the
// simulator shows at the next refresh, Clear (Two Ports) zeroes it and clears both ports in the
// tester, and closing stops both.

#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "core/program_state.h"
#include "counters/counter_panel.h"
#include "platform/message_box.h"
#include "tests/support/program_child.h"
#include "tests/support/sim_process.h"
#include "tests/support/veth_pair.h"

#include <QAction>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

enum Exit : int {
  NotConnected = 20,
  StartNotSent,
  CounterNotShown,
  ClearNotSent,
  NotZeroed,
  StopNotSent,
  ShutDownReturned,
  BoxesNotScripted,
};

// Runs in the forked child: never returns, the program's shut-down ends the process.
[[noreturn]] void RunProgram(const std::string& adapter, const fs::path& folder,
                             testsupport::SimProcess& sim) {
  testsupport::ChildProgram program(adapter, folder);
  MainController& controller = program.controller;
  // The scripted boxes are the ones in force: a box is recorded and answered, never shown.
  platform::message_box("probe", "probe", platform::Buttons::YesNo);
  if (program.boxes.shown().size() != 1) std::_Exit(BoxesNotScripted);
  program.boxes.clear();
  if (!controller.FormShow()) std::_Exit(NotConnected);
  counters::TfrmCounterPanel* counter = controller.counterWindow();
  const auto sent = [&sim](uint16_t code) { return sim.received(code).size(); };

  const size_t starts[2] = {sent(0x800D), sent(0x810D)};
  controller.mainForm()->ViewCounterWindow1->trigger();
  if (sent(0x800D) != starts[0] + 1 || sent(0x810D) != starts[1] + 1) std::_Exit(StartNotSent);

  sim.must("counter 1 0 4242");  // Rx of port A
  const auto cell = [counter](int col, int entry) {
    return counter->strGrid->Cells(col, counter->Rows.GridRow(entry));
  };
  if (!testsupport::WaitFor([&] { return cell(1, 14) == "4,242" && cell(3, 14) == "4,242"; }, 8000))
    std::_Exit(CounterNotShown);

  const size_t clears[2] = {sent(0x800E), sent(0x810E)};
  counter->ClearAllCounter1->trigger();
  if (cell(1, 14) != "0") std::_Exit(NotZeroed);
  if (sent(0x800E) != clears[0] + 1 || sent(0x810E) != clears[1] + 1) std::_Exit(ClearNotSent);
  // The tester's next reports carry its cleared counters.
  QTest::qWait(2500);
  counter->RefreshCounterGrid();
  if (cell(1, 14) != "0") std::_Exit(NotZeroed);

  const size_t stops[2] = {sent(0x800C), sent(0x810C)};
  counter->CloseWindow();
  if (sent(0x800C) != stops[0] + 1 || sent(0x810C) != stops[1] + 1) std::_Exit(StopNotSent);
  controller.mainForm()->close();
  std::_Exit(ShutDownReturned);
}

}  // namespace

TEST(CounterWindowEndToEnd, StartShowClearAndStopAgainstTheSimulator) {
  if (auto why = testsupport::veth_unavailable()) GTEST_SKIP() << *why;
  testsupport::VethPair link;
  testsupport::SimProcess sim(link);
  const fs::path folder =
      fs::temp_directory_path() / ("korvex-counter-e2e-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy(fs::path(KORVEX_PROGRAM_FOLDER) / "WorkSpace", folder / "WorkSpace",
           fs::copy_options::recursive);
  // Ravik_SYS_TerminateProcess ends the program with status 1.
  EXPECT_EXIT(RunProgram(link.host_end(), folder, sim), ::testing::ExitedWithCode(1), "")
      << sim.log_tail();
  fs::remove_all(folder);
}
