/*
 * Sends log lines to the user interface as a DeviceEvents signal while DebugLogOn is set; with no
 * DeviceEvents object a line is dropped.
 */
#include "app/core/debug_log.h"

#include "app/core/device_events.h"
#include "app/core/local_time.h"
#include "app/core/program_state.h"

void AddLogLine(std::string_view line) {
  if (!DebugLogOn.load()) return;
  if (DeviceEvents* events = DeviceEvents::current()) {
    emit events->logLineAdded(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  }
}

std::string LogTimeText() { return LocalDateTimeText(WallClockNow()); }

void AddTimedLogLine(std::string_view text) {
  // Tested here as well, to spare formatting the time when logging is off.
  if (!DebugLogOn.load()) return;
  std::string line = LogTimeText();
  line += text;
  AddLogLine(line);
}

void LogTimerHandlerFailure(std::string_view handler_name) {
  AddLogLine("Access violation: " + std::string(handler_name));
}

// Exceptions thrown by work end here as a log line, so the caller carries on.
void RunGuardedTimerHandler(std::string_view handler_name, const std::function<void()>& work) {
  try {
    work();
  } catch (...) {
    LogTimerHandlerFailure(handler_name);
  }
}
