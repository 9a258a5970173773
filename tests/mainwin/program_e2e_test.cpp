// The main program with the real device library against the tester simulator over a veth pair:
// start-up into TAP, a switch to PG and back from the Control Window's pictures, and the close
// that shuts the tester down and ends the process.

#include "app/ui/dockable_form.h"
#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "core/program_state.h"
#include "tests/support/main_program.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/sim_process.h"
#include "tests/support/veth_pair.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Runs in the forked child: never returns, the program's shut-down ends the process.
[[noreturn]] void RunProgram(const std::string& adapter, const fs::path& folder) {
  testsupport::RunProgramInChild(adapter, folder, [] {
    testsupport::ScriptedBoxes boxes;  // answers every question with its first button
    MainController* controller = testsupport::StartMainProgram();
    if (!controller) std::_Exit(testsupport::kProgramNotConnected);
    if (CurrentMode != ModeTap) std::_Exit(11);
    QTest::mouseClick(controller->controlWindow()->imgPG, Qt::LeftButton);
    if (CurrentMode != ModePg) std::_Exit(12);
    QTest::mouseClick(controller->controlWindow()->imgTAP, Qt::LeftButton);
    if (CurrentMode != ModeTap) std::_Exit(13);
    controller->mainForm()->close();  // the shut-down should not return
  });
}

}  // namespace

TEST(ProgramEndToEnd, StartSwitchToPgAndBackThenClose) {
  if (auto why = testsupport::veth_unavailable()) GTEST_SKIP() << *why;
  testsupport::VethPair link;
  testsupport::SimProcess sim(link);
  const fs::path folder =
      testsupport::MakeProgramFolder("korvex-program-e2e", KORVEX_PROGRAM_FOLDER);

  // Ravik_SYS_TerminateProcess ends the program with status 1.
  EXPECT_EXIT(RunProgram(link.host_end(), folder), ::testing::ExitedWithCode(1), "")
      << sim.log_tail();

  // Mode byte of every system command: connect, the start-up TAP switch, PG, TAP again; the
  // shut-down in TAP mode changes no mode.
  std::vector<int> modes;
  for (const auto& frame : sim.received(0x8018))
    if (frame.bytes.size() > 16) modes.push_back(frame.bytes[16]);
  EXPECT_EQ(modes, (std::vector<int>{0x03, 0x03, 0x83, 0x03})) << sim.log_tail();
  // The shut-down ends by starting port B's capture, which sends its capture control.
  uint16_t last = 0;
  for (const auto& frame : sim.frames())
    if (!frame.sent && frame.code != 0x801F && frame.code != 0x811F) last = frame.code;
  EXPECT_EQ(last, 0x8105) << sim.log_tail();
  fs::remove_all(folder);
}
