// The counter window's two periodic jobs, offscreen, one run:
// - RefreshCounterGrid of both ports' 60 rows with the window shown and painted, median and
//   worst of 1,000 with new counts each time, against the refresh period of 2,000 ms and
//   against a bare table of the same cells that only sets the same 180 value texts and paints;
// - a statistics tick on a 30-day file (86,400 lines): the longest gap a 1 ms probe timer on
//   the GUI thread sees, against reading and rewriting the whole file at every tick.
#include "core/port_counters.h"
#include "core/program_state.h"
#include "counters/counter_panel.h"
#include "counters/statistics_file.h"
#include "counters/write_statistics_form.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRefreshes = 1000;
constexpr double kPeriodMs = 2000;
constexpr int kThirtyDayLines = 30 * 24 * 60 * 2;

struct Spread {
  double median_ms, worst_ms;
};

Spread Measure(const std::function<void()>& run) {
  std::vector<double> ms;
  for (int i = 0; i < kRefreshes; ++i) {
    const auto t0 = Clock::now();
    run();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}

// The longest gap between two ticks of a 1 ms timer while `job` runs once on the GUI thread.
double LongestGapMs(const std::function<void()>& job) {
  QElapsedTimer since;
  double longest = 0;
  QTimer probe;
  probe.setInterval(1);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    longest = std::max(longest, static_cast<double>(since.nsecsElapsed()) / 1e6);
    since.restart();
  });
  // An event loop of its own: QTest::qWait sleeps between its passes.
  const auto run_for = [](int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  };
  since.start();
  probe.start();
  run_for(30);
  longest = 0;
  QTimer::singleShot(5, job);
  run_for(400);
  probe.stop();
  return longest;
}

void Counters(int port, uint64_t base) {
  uint8_t report[CounterReportMinLength] = {};
  for (int f = 0; f < CounterFieldCount; ++f)
    for (int b = 0; b < 8; ++b)
      report[CounterReportFirstCounter + 8 * f + b] =
          static_cast<uint8_t>((base * (f + 1)) >> (56 - 8 * b));
  ProcessCounterReport(report, port);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::set_message_box_hook([](const std::string&, const std::string&, platform::Buttons b,
                                    platform::Icon) { return platform::default_answer(b); });
  const fs::path folder =
      fs::temp_directory_path() / ("korvex-bench-counters-" + std::to_string(::getpid()));
  fs::create_directories(folder / "WorkSpace/bench/Config/CounterSet");
  AppDir.set(folder.string());
  WorkSpaceDir.set((folder / "WorkSpace/bench").string());
  std::ofstream(folder / "WorkSpace/bench/Config/CounterSet/counterset.cfg")
      << "Default\r\n#END#\r\n";
  std::ofstream(folder / "WorkSpace/bench/Config/CounterSet/counterrow.cwr") << "#END#\r\n";

  counters::TfrmCounterPanel panel;
  panel.resize(771, 1100);
  panel.LinkText[0] = panel.LinkText[1] = "Link Up";
  panel.SpeedText[0] = panel.SpeedText[1] = "100";
  panel.SpeedMbps[0] = panel.SpeedMbps[1] = 100;
  panel.show();
  if (!QTest::qWaitForWindowExposed(&panel)) return 1;
  Counters(1, 123456789);
  Counters(2, 987654321);
  QWidget* viewport = panel.strGrid->Table()->viewport();
  // New counts every time, so every cell changes as on a busy link.
  uint64_t base = 123456789;
  const Spread refresh = Measure([&] {
    Counters(1, ++base);
    Counters(2, base * 3);
    panel.RefreshCounterGrid();
    viewport->repaint();
  });

  // The same cells on screen: 60 rows of 16 pixels, the same column widths.
  QTableWidget bare(60, 4);
  bare.resize(771, 1100);
  bare.verticalHeader()->setDefaultSectionSize(16);
  bare.verticalHeader()->setMinimumSectionSize(1);
  for (int c = 0; c < 4; ++c) bare.setColumnWidth(c, panel.strGrid->ColWidth(c));
  for (int r = 0; r < 60; ++r)
    for (int c = 0; c < 4; ++c) bare.setItem(r, c, new QTableWidgetItem);
  bare.show();
  if (!QTest::qWaitForWindowExposed(&bare)) return 1;
  int round = 0;
  const Spread peer = Measure([&] {
    ++round;
    for (int r = 0; r < 60; ++r)
      for (int c = 1; c < 4; ++c) bare.item(r, c)->setText(QString::number(round * 1000 + r));
    bare.viewport()->repaint();
  });
  std::printf(
      "RefreshCounterGrid, 60 rows, shown and painted, %d runs: median %.3f ms, worst %.3f ms\n",
      kRefreshes, refresh.median_ms, refresh.worst_ms);
  std::printf("  of the %.0f ms period: median %.4f%%, worst %.4f%% (target <= 5 ms)\n", kPeriodMs,
              100 * refresh.median_ms / kPeriodMs, 100 * refresh.worst_ms / kPeriodMs);
  std::printf(
      "  peer, a bare table setting the same 180 value texts and painting: median %.3f ms, worst %.3f ms;"
      " ratio of medians %.2f\n",
      peer.median_ms, peer.worst_ms, refresh.median_ms / peer.median_ms);

  // The 30-day file, as the writer makes it.
  panel.RefreshCounterGrid();
  const fs::path file = folder / "Statistics.txt";
  {
    std::ofstream out(file, std::ios::binary);
    out << counters::StatisticsHeader() << "\r\n";
    const std::string line =
        counters::StatisticsLine(1, panel.PortColumnTexts(1), "2026/01/02 03:04:05");
    for (int i = 0; i < kThirtyDayLines; ++i) out << line << "\r\n";
  }
  const auto file_bytes = fs::file_size(file);
  panel.StartWriteStatisticstofile1Click();
  panel.frmWriteStatisticsToFile->edtFileName->setText(QString::fromStdString(file.string()));
  panel.frmWriteStatisticsToFile->btnOkayClick();
  const double idle_gap = LongestGapMs([] {});
  const double tick_gap = LongestGapMs([&] { panel.TimerWriteStatisticsToFileTimer(); });
  const double rewrite_gap = LongestGapMs([&] {
    std::ifstream in(file, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    in.close();
    std::string text = whole.str();
    for (int col = 1; col <= 2; ++col)
      text +=
          counters::StatisticsLine(2, panel.PortColumnTexts(col), "2026/01/02 03:05:05") + "\r\n";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  });
  panel.StopWriteStatisticstofile1Click();
  std::printf("Statistics tick on a 30-day file (%d lines, %.1f MB): longest GUI-thread gap %.2f ms"
              " (target <= 50 ms)\n",
              kThirtyDayLines, static_cast<double>(file_bytes) / 1e6, tick_gap);
  std::printf("  peer, reading and rewriting the whole file: longest gap %.2f ms; ratio %.3f;"
              " the probe's longest gap with nothing to do: %.2f ms\n",
              rewrite_gap, tick_gap / rewrite_gap, idle_gap);
  panel.hide();
  fs::remove_all(folder);
  return 0;
}
