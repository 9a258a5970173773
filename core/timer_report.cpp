/*
 * Keeps one timer list per window and reads each timer's state only when the lines are asked for.
 */
#include "core/timer_report.h"

#include <array>

namespace {
// Counter must stay the last enumerator, or later windows would index past the array.
constexpr size_t kWindows = static_cast<size_t>(TimerReportWindow::Counter) + 1;
std::array<std::vector<ReportedTimer>, kWindows> listed;
}  // namespace

void ReportTimers(TimerReportWindow window, std::vector<ReportedTimer> timers) {
  listed[static_cast<size_t>(window)] = std::move(timers);
}

std::vector<std::string> TimerReportLines() {
  std::vector<std::string> lines;
  for (const auto& timers : listed)
    for (const ReportedTimer& t : timers)
      if (t.timer) lines.push_back(t.name + (t.timer->isActive() ? "=Active" : "=Inactive"));
  return lines;
}
