#pragma once
// The alarms of the program's run as the alarm log window lists them: numbered rows, the newest
// kAlarmRowLimit of them kept, the type filter, and the day files they are appended to.

#include "counters/monitor_data_source.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace counters {

inline constexpr std::size_t kAlarmRowLimit = 10000;
inline constexpr int kAlarmTypeCount = 33;
extern const std::array<const char*, kAlarmTypeCount> AlarmTypeNames;

struct AlarmRow {
  int64_t number = 0;
  std::string stamp;
  std::string label;
  std::string message;
};

// The text an Information cell must begin with for the type chosen; empty for "All".
std::string AlarmTypePrefix(int type_index);
// Empty Information cells are always shown; others when they begin with the prefix.
bool AlarmRowShown(const std::string& information, const std::string& prefix);

class AlarmLogModel {
 public:
  // Moves every entry of the list into new rows, in order; the oldest rows beyond the limit go.
  // Returns the rows added.
  std::vector<AlarmRow> Intake(VikCounterAlarmList& alarms);
  const std::deque<AlarmRow>& Rows() const { return rows_; }
  int64_t NextAlarmRow() const { return next_row_; }

 private:
  std::deque<AlarmRow> rows_;
  int64_t next_row_ = 1;
};

// "AlarmLog_<yyyymmdd>.alg" of the moment's local date.
std::string AlarmFileName(std::time_t moment);
// One file line: the four cells joined by a tab, CR LF.
std::string AlarmFileLine(const AlarmRow& row);

// Appends each tick's new rows to the day's file in <workspace>/Record/Alarm, which it does not
// create; a new file starts with the header row. A failed write is shown once until one succeeds.
class AlarmFileWriter {
 public:
  // False when the file could not be written.
  bool Append(const std::filesystem::path& workspace, std::time_t moment,
              const std::vector<AlarmRow>& rows);

 private:
  bool failing_ = false;
};

}  // namespace counters
