#include "counters/threshold_file.h"

#include "app/settings/settings_file.h"
#include "platform/ui_text.h"

namespace counters {

const std::array<const char*, kThresholdCount> kThresholdRowLabels = {
    KORVEX_TEXT_NOOP("KorvexText", "Packet/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Utilization"),
    KORVEX_TEXT_NOOP("KorvexText", "Error/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Byte/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Broadcast/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Multicast/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Filter1 Packet/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Filter2 Byte/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Filter2 Packet/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Filter2 Byte Count/s"),
    KORVEX_TEXT_NOOP("KorvexText", "TCP Checksum Error/s"),
    KORVEX_TEXT_NOOP("KorvexText", "IP Checksum Error/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Alignment Error/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Dribble Error/s"),
    KORVEX_TEXT_NOOP("KorvexText", "CRC Error/s"),
    KORVEX_TEXT_NOOP("KorvexText", "DI Checksum Error/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Sequence Miss/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Total Collision/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Single Collision/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Multi Colliision/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Ex Collision/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Late Collision/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Undersize/s"),
    KORVEX_TEXT_NOOP("KorvexText", "64-127 Bytes/s"),
    KORVEX_TEXT_NOOP("KorvexText", "128-255 Bytes/s"),
    KORVEX_TEXT_NOOP("KorvexText", "256-511 Bytes/s"),
    KORVEX_TEXT_NOOP("KorvexText", "512-1023 Bytes/s"),
    KORVEX_TEXT_NOOP("KorvexText", "1024-1518 Bytes/s"),
    KORVEX_TEXT_NOOP("KorvexText", "Oversize/s")
};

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
  return platform::fill_text(
      KorvexText::tr("Cannot open file \"%1\". No such file or directory"), {file.string()});
}

std::string FileCreateErrorText(const std::filesystem::path& file) {
  return platform::fill_text(KorvexText::tr("Cannot create file \"%1\"."), {file.string()});
}

std::string ListIndexErrorText(int index) {
  return platform::fill_text(KorvexText::tr("List index out of bounds (%1)"),
                             {std::to_string(index)});
}

}  // namespace counters
