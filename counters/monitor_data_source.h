#pragma once
// The records a host hands the monitor charts: the values to follow and the alarms they raise.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace counters {

// One value a chart follows. The host owns it and keeps it in place while a chart points at it.
struct VikCounterDataSource {
  int32_t kind = 0;                 // 0: a line of a line chart, 1: a slice of a pie chart
  const uint64_t* value = nullptr;  // read at every refresh; null reads as 0
  int32_t enabled = 0;              // set by the host; the chart does not read it
  std::string name;                 // series title, legend text, log heading, alarm text
  std::string label;                // the host's group caption, copied into every alarm
  const int32_t* threshold = nullptr;
  uint8_t alarm = 0;  // 1 from the value's first alarm on
};

struct VikCounterAlarmLog {
  std::string stamp;
  std::string label;
  std::string message;
};

// The host's alarm list: the charts append, the host takes the entries out.
using VikCounterAlarmList = std::vector<std::unique_ptr<VikCounterAlarmLog>>;

}  // namespace counters
