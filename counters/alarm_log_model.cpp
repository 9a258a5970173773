#include "counters/alarm_log_model.h"

#include "counters/threshold_file.h"
#include "platform/file_open.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace counters {

namespace {

// The alarm types before the threshold rows: "All", then the four network rates of the receive
// groups and three of the transmit groups (the transmit error sum raises no alarm of its own).
constexpr std::array<const char*, 8> kNetworkAlarmNames = {
    KORVEX_TEXT_NOOP("KorvexText", "All"),
    KORVEX_TEXT_NOOP("KorvexText", "Rx Packet/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Rx Utilization"),
    KORVEX_TEXT_NOOP("KorvexText", "Error/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Rx Byte/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Tx Packet/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Tx Utilization"),
    KORVEX_TEXT_NOOP("KorvexText", "Tx Byte/s"),
};

// The threshold rows from "Broadcast/s" on follow under their rows' labels, except where the
// list names a rate as the meters do.
constexpr int kFirstSharedRow = 4;
struct AlarmName {
  int threshold_row;  // entry of kThresholdRowLabels
  const char* name;
};
constexpr AlarmName kAlarmNamesOtherThanRowLabels[] = {
    {7, KORVEX_TEXT_NOOP("KorvexText", "Filter1 Byte/s")},  // the row: "Filter2 Byte/s"
    {9, KORVEX_TEXT_NOOP("KorvexText", "Filter2 Byte/s")},  // the row: "Filter2 Byte Count/s"
    {15, KORVEX_TEXT_NOOP("KorvexText", "DI Error/s")},     // the row: "DI Checksum Error/s"
};
static_assert(kNetworkAlarmNames.size() + (kThresholdCount - kFirstSharedRow) == kAlarmTypeCount);

}  // namespace

const std::array<const char*, kAlarmTypeCount> AlarmTypeNames = [] {
  std::array<const char*, kAlarmTypeCount> names{};
  std::copy(kNetworkAlarmNames.begin(), kNetworkAlarmNames.end(), names.begin());
  constexpr int kOffset = static_cast<int>(kNetworkAlarmNames.size()) - kFirstSharedRow;
  for (int row = kFirstSharedRow; row < kThresholdCount; ++row)
    names[static_cast<std::size_t>(row + kOffset)] =
        kThresholdRowLabels[static_cast<std::size_t>(row)];
  for (const AlarmName& other : kAlarmNamesOtherThanRowLabels)
    names[static_cast<std::size_t>(other.threshold_row + kOffset)] = other.name;
  return names;
}();

std::string AlarmTypePrefix(int type_index) {
  if (type_index <= 0 || type_index >= kAlarmTypeCount) return {};
  const std::string name = AlarmTypeNames[static_cast<std::size_t>(type_index)];
  // The list keeps its misspelt entry; the alarms carry the value's own name.
  return name == "Multi Colliision/s" ? "Multi Collision/s" : name;
}

bool AlarmRowShown(const std::string& information, const std::string& prefix) {
  return information.empty() || information.compare(0, prefix.size(), prefix) == 0;
}

std::vector<AlarmRow> AlarmLogModel::Intake(VikCounterAlarmList& alarms) {
  std::vector<AlarmRow> added;
  added.reserve(alarms.size());
  for (const auto& alarm : alarms) {
    if (!alarm) continue;
    added.push_back(AlarmRow{next_row_++, alarm->stamp, alarm->label, alarm->message});
  }
  alarms.clear();
  const std::size_t keep_from = added.size() > kAlarmRowLimit ? added.size() - kAlarmRowLimit : 0;
  rows_.insert(rows_.end(), added.begin() + static_cast<std::ptrdiff_t>(keep_from), added.end());
  while (rows_.size() > kAlarmRowLimit) rows_.pop_front();
  return added;
}

std::string AlarmFileName(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  char name[32];
  const std::size_t n = std::strftime(name, sizeof name, "AlarmLog_%Y%m%d.alg", &local);
  return std::string(name, n);
}

std::string AlarmFileLine(const AlarmRow& row) {
  return std::to_string(row.number) + '\t' + row.stamp + '\t' + row.label + '\t' + row.message +
         "\r\n";
}

namespace {
constexpr char kHeaderLine[] = "#\tTimeStamp\tStatus\tInformation\r\n";

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

bool AlarmFileWriter::Append(const std::filesystem::path& workspace, std::time_t moment,
                             const std::vector<AlarmRow>& rows) {
  if (rows.empty()) return true;
  const std::filesystem::path file = workspace / "Record" / "Alarm" / AlarmFileName(moment);
  // A link, pipe or folder at the path is refused at once, never followed nor waited on.
  const int fd = platform::open_log_to_append(file.string());
  bool written = false;
  if (fd >= 0) {
    struct stat info {};
    std::string bytes;
    if (::fstat(fd, &info) == 0) {
      if (info.st_size == 0) bytes = kHeaderLine;
      for (const AlarmRow& row : rows) bytes += AlarmFileLine(row);
      written = WriteAll(fd, bytes);
    }
    written = ::close(fd) == 0 && written;
  }
  if (!written && !failing_)
    platform::message_box(FileCreateErrorText(file), KorvexText::tr("Error"), platform::Buttons::Ok,
                          platform::Icon::Error);
  failing_ = !written;
  return written;
}

}  // namespace counters
