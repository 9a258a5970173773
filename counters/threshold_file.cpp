#include "counters/threshold_file.h"

#include "app/settings/settings_file.h"

namespace counters {

const std::array<const char*, kThresholdCount> kThresholdRowLabels = {
    "Packet/s",           "Utilization",         "Error/s",
    "Byte/s",             "Broadcast/s",         "Multicast/s",
    "Filter1 Packet/s",   "Filter2 Byte/s",      "Filter2 Packet/s",
    "Filter2 Byte Count/s", "TCP Checksum Error/s", "IP Checksum Error/s",
    "Alignment Error/s",  "Dribble Error/s",     "CRC Error/s",
    "DI Checksum Error/s", "Sequence Miss/s",    "Total Collision/s",
    "Single Collision/s", "Multi Colliision/s",  "Ex Collision/s",
    "Late Collision/s",   "Undersize/s",         "64-127 Bytes/s",
    "128-255 Bytes/s",    "256-511 Bytes/s",     "512-1023 Bytes/s",
    "1024-1518 Bytes/s",  "Oversize/s"};

std::vector<std::string> ParseThresholdLines(std::string_view bytes) {
  std::vector<std::string> lines;
  for (const std::string_view line : settings::split_lines(bytes)) {
    if (lines.size() == static_cast<std::size_t>(kThresholdCount)) break;
    lines.emplace_back(line);
  }
  return lines;
}

std::string ThresholdFileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string FileOpenErrorText(const std::filesystem::path& file) {
  return "Cannot open file \"" + file.string() + "\". No such file or directory";
}

std::string FileCreateErrorText(const std::filesystem::path& file) {
  return "Cannot create file \"" + file.string() + "\".";
}

std::string ListIndexErrorText(int index) {
  return "List index out of bounds (" + std::to_string(index) + ")";
}

}  // namespace counters
