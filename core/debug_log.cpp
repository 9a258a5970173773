/*
 * Passes log lines to the GUI through the DeviceEvents signal, with or without a time prefix.
 * While DebugLogOn is clear or no DeviceEvents object lives, a line is dropped.
 */
#include "core/debug_log.h"

#include "core/device_events.h"
#include "core/local_time.h"
#include "core/program_state.h"
#include "platform/debug_log.h"

void AddLogLine(std::string_view line) {
  if (!DebugLogOn.load()) return;
  if (DeviceEvents* events = DeviceEvents::current()) {
    emit events->logLineAdded(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  }
}

std::string LogTimeText() { return LocalDateTimeText(WallClockNow()); }

void AddTimedLogLine(std::string_view text) {
  // Tested here as well as in AddLogLine, so that no time is formatted while the log is off.
  if (!DebugLogOn.load()) return;
  std::string line = LogTimeText();
  line += text;
  AddLogLine(line);
}

void LogTimerHandlerFailure(std::string_view handler_name) {
  AddLogLine("Access violation: " + std::string(handler_name));
}

void RouteLibraryLog() {
  // Called on the receive thread too: the line is queued to the GUI thread, never waited for.
  platform::set_debug_log_hook([](const std::string& line) {
    std::string text(LibraryLogTag);
    text += line;
    AddTimedLogLine(text);
  });
}

// Whatever work throws ends here; what it changed before the throw stays changed.
void RunGuardedTimerHandler(std::string_view handler_name, const std::function<void()>& work) {
  try {
    work();
  } catch (...) {
    LogTimerHandlerFailure(handler_name);
  }
}
