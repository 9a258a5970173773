#include "app/core/debug_log.h"

#include "app/core/device_events.h"
#include "app/core/program_state.h"

#include <ctime>

void AddLogLine(std::string_view line) {
  if (!DebugLogOn.load()) return;
  if (DeviceEvents* events = DeviceEvents::current()) {
    emit events->logLineAdded(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  }
}

std::string LogTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  const size_t n = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  return std::string(text, n);
}

void AddTimedLogLine(std::string_view text) {
  if (!DebugLogOn.load()) return;
  std::string line = LogTimeText();
  line += text;
  AddLogLine(line);
}
