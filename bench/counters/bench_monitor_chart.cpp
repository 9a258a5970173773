// One refresh of a line chart as the dashboard's sampler runs it, with its repaint: 7 lines that
// already hold an hour of samples (3,600 points each, 3,600 history lines). Median and worst of
// 1,000 refreshes, against the 5 ms a refresh may take and the sampler's 1,000 ms period.
#include "controls/vm_grid.h"
#include "counters/monitor_chart_frame.h"

#include <QApplication>
#include <QChartView>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kLines = 7;
constexpr int kHour = 3600;
constexpr int kRuns = 1000;
constexpr double kBudgetMs = 5;
constexpr double kSamplerPeriodMs = 1000;
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::array<uint64_t, kLines> values{};
  std::array<int32_t, kLines> thresholds{};
  std::array<counters::VikCounterDataSource, kLines> sources;
  std::vector<counters::VikCounterDataSource*> list;
  // The list holds pointers into the fixed array, and each source points at its slot in values and
  // thresholds. These arrays are declared before the chart, so they outlive it.
  for (int i = 0; i < kLines; ++i) {
    // Sample values stay below 150,000, far under this limit of 1,073,741,824.
    thresholds[i] = 1 << 30;
    sources[i] = {0, &values[i], 1, "Value " + std::to_string(i), "Port A", &thresholds[i], 0};
    list.push_back(&sources[i]);
  }
  std::string time = "12:00:00", stamp = "2026/12/26 12:00:00";
  counters::VikCounterAlarmList alarms;
  counters::TMNTGraphTemplate chart;
  chart.resize(443, 277);
  chart.setEnvironment(&time, &stamp, &alarms);
  chart.SetDataSource(list);
  chart.SetSampleTime(10);
  chart.ResetHistory();
  chart.show();
  counters::TfrmMNTGraphTemplate& frame = *chart.frmMNTGraph;
  uint64_t tick = 0;
  // Writes new values through the shared array, then calls the timer handler directly, as no event
  // loop runs here to fire it.
  auto step = [&] {
    ++tick;
    for (int i = 0; i < kLines; ++i)
      values[i] = (tick * 7919 + static_cast<uint64_t>(i) * 104729) % 150000;
    frame.tmRefreshChartTimer();
  };
  // Fills the hour untimed, so the first measured refresh already works on full lines.
  for (int i = 0; i < kHour; ++i) step();
  std::vector<double> ms;
  for (int run = 0; run < kRuns; ++run) {
    const Clock::time_point start = Clock::now();
    step();
    // repaint() paints before it returns, so the drawing falls inside the measured time; update()
    // would only queue it.
    frame.chtGraphTemp->viewport()->repaint();
    frame.sgChartGrid->repaint();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  // With 1,000 sorted runs this is index 500, the upper of the two middle values.
  const double median = ms[ms.size() / 2], worst = ms.back();
  std::printf("monitor chart refresh, %d lines of %d+ points, %zu history lines, %d runs\n", kLines,
              kHour, frame.Model().HistoryLineCount(), kRuns);
  std::printf("  median %.3f ms = %.2f x the %.0f ms budget = %.4f x the %.0f ms sampler period\n",
              median, median / kBudgetMs, kBudgetMs, median / kSamplerPeriodMs, kSamplerPeriodMs);
  std::printf("  worst  %.3f ms = %.2f x the %.0f ms budget = %.4f x the %.0f ms sampler period\n",
              worst, worst / kBudgetMs, kBudgetMs, worst / kSamplerPeriodMs, kSamplerPeriodMs);
  std::printf("  target median <= %.0f ms: %s\n", kBudgetMs,
              median <= kBudgetMs ? "met" : "MISSED");
  // A missed target is only printed; the exit code stays 0.
  return 0;
}
