#pragma once
// Which timers run: the report the log window adds to its memo before each hourly save. The
// windows that own reported timers list them here when they are created. GUI thread only.

#include <QPointer>
#include <QTimer>

#include <string>
#include <vector>

// The windows of the report, in the order it lists them.
enum class TimerReportWindow { LogWindow, TapCapture, PgCaptureA, PgCaptureB, Meters, Counter };

struct ReportedTimer {
  std::string name;  // as the report names it, e.g. "frmCounterPanel->TimerCheat"
  QPointer<QTimer> timer;
};

// Lists a window's timers, replacing what it listed before. A timer that is gone (its window was
// freed) drops out of the report by itself.
void ReportTimers(TimerReportWindow window, std::vector<ReportedTimer> timers);

// One line per listed timer that still exists: its name, then "=Active" or "=Inactive".
std::vector<std::string> TimerReportLines();
