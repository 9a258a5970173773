// The meter dashboard in the main program with the real device library against the tester
// simulator over a veth pair, in TAP mode: a counter raised each second moves the bars and the
// charts, a "Packet/s" threshold of 1 fills the alarm window and the day's alarm file, a save
// writes the three receive logs of both ports, and closing stops both ports' counters.

#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "core/program_state.h"
#include "counters/meter_alarm_log_form.h"
#include "counters/meter_dashboard.h"
#include "tests/support/main_program.h"
#include "tests/support/program_child.h"
#include "tests/support/sim_process.h"
#include "tests/support/veth_pair.h"

#include <QAction>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The values run from 20 to 28 and none is 1, the exit code the test expects, so a failed run
// names the step where it stopped.
enum Exit : int {
  NotConnected = 20,
  StartNotSent,
  NotSampling,
  MetersStill,
  NoAlarm,
  NoAlarmFile,
  LogsMissing,
  StopNotSent,
  ShutDownReturned,
};

// The error_code forms keep a missing folder from throwing: the iterator then equals end and the
// count is 0, so a wait can poll before the folder exists.
std::size_t FilesUnder(const fs::path& folder) {
  std::size_t files = 0;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; it != end; it.increment(error))
    files += it->is_regular_file();
  return files;
}

// Runs in the child process of EXPECT_EXIT and leaves through _Exit, with no destructors run, as
// soon as a step fails. Success is the process ending with code 1 inside close() near the end; if
// close() returns, the run has failed.
[[noreturn]] void RunProgram(const std::string& adapter, const fs::path& folder,
                             testsupport::SimProcess& sim) {
  testsupport::ChildProgram program(adapter, folder);
  MainController& controller = program.controller;
  if (!controller.FormShow()) std::_Exit(NotConnected);
  const auto sent = [&sim](uint16_t code) { return sim.received(code).size(); };
  const fs::path workspace(WorkSpaceDir.get());

  // Taken before the command, so the check below looks for one new start per port whatever was
  // sent while connecting. That check does not wait: both must have arrived when trigger()
  // returns.
  const size_t starts[2] = {sent(0x800D), sent(0x810D)};
  controller.mainForm()->DashBoard->trigger();
  counters::TfrmMeters* dashboard = counters::frmMeters;
  if (!dashboard || sent(0x800D) != starts[0] + 1 || sent(0x810D) != starts[1] + 1)
    std::_Exit(StartNotSent);
  if (!testsupport::WaitFor([&] { return dashboard->Timer1->isActive(); }, 3000))
    std::_Exit(NotSampling);

  // Port A's received frames grow by 1000 a second.
  uint64_t rx = 0;
  // A Qt timer fires from the event loop, so the counter rises during the waits below. The values
  // sent are running totals, 1000, 2000, 3000, not rates.
  QTimer raise;
  QObject::connect(&raise, &QTimer::timeout,
                   [&] { sim.must("counter 1 0 " + std::to_string(rx += 1000)); });
  raise.start(1000);
  const counters::TfrmMNTGraphTemplate& network = *dashboard->Graphs[0][0]->frmMNTGraph;
  const auto moved = [&] {
    return dashboard->Meters[0]->frmRavikMeter->Model().lengths[0] > 0 &&
           !network.Model().Points(0).empty() && network.Model().Points(0).back() > 0;
  };
  if (!testsupport::WaitFor(moved, 10000)) std::_Exit(MetersStill);

  const auto alarmed = [] {
    for (const counters::AlarmRow& row : counters::frmMeterAlarmLog->Model().Rows())
      if (row.message.rfind("Rx Packet/s: Current value=", 0) == 0 && row.label == "A->B")
        return true;
    return false;
  };
  if (!testsupport::WaitFor(alarmed, 5000)) std::_Exit(NoAlarm);
  if (FilesUnder(workspace / "Record/Alarm") != 1) std::_Exit(NoAlarmFile);

  // Sets the flag by hand instead of waiting for the save interval. Six files are two ports times
  // the network, filter and detail error charts.
  dashboard->SaveDue = true;
  if (!testsupport::WaitFor([&] { return FilesUnder(workspace / "Record/Monitor") == 6; }, 3000))
    std::_Exit(LogsMissing);

  raise.stop();
  const size_t stops[2] = {sent(0x800C), sent(0x810C)};
  dashboard->CloseWindow();
  if (sent(0x800C) != stops[0] + 1 || sent(0x810C) != stops[1] + 1) std::_Exit(StopNotSent);
  controller.mainForm()->close();
  std::_Exit(ShutDownReturned);
}

}  // namespace

TEST(DashboardEndToEnd, MetersAlarmsLogsAndStopAgainstTheSimulator) {
  if (auto why = testsupport::veth_unavailable()) GTEST_SKIP() << *why;
  testsupport::VethPair link;
  testsupport::SimProcess sim(link);
  const fs::path folder =
      testsupport::MakeProgramFolder("korvex-dashboard-e2e", KORVEX_PROGRAM_FOLDER);
  const fs::path user = folder / "WorkSpace/user";
  {
    // The inner block closes the stream, and so flushes it, before the child reads the file. The
    // 28 limits of 2000000000 still fit a signed 32-bit integer.
    std::ofstream thresholds(user / "Config/Monitor/threshold.trs",
                             std::ios::binary | std::ios::trunc);
    thresholds << "1\r\n";  // Packet/s
    for (int i = 1; i < 29; ++i) thresholds << "2000000000\r\n";
  }
  // Emptied so that the counts of 1 and 6 files can come from this run alone.
  for (const char* record : {"Record/Alarm", "Record/Monitor"}) {
    fs::remove_all(user / record);
    fs::create_directories(user / record);
  }
  EXPECT_EXIT(RunProgram(link.host_end(), folder, sim), ::testing::ExitedWithCode(1), "")
      << sim.log_tail();
  fs::remove_all(folder);
}
