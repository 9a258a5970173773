/*
 * Turns the bytes of a threshold file into text lines and back, and builds the messages for what
 * can go wrong on the way. Callers bring the bytes and take the text away. ThresholdFileRefusal
 * judges the path, ParseThresholdLines splits the content, ShortThresholdFileText reports a wanted
 * line that is missing, and ThresholdValueDamage one that is there but is no number. These three
 * reports fill a platform::FileDamage and leave the final wording to platform::damage_text. List
 * indexes count from 0, rows and file lines from 1.
 */
#include "counters/threshold_file.h"

#include "controls/convert_error.h"
#include "core/settings/settings_file.h"
#include "platform/damage_report.h"
#include "platform/ui_text.h"

namespace counters {

// The order is fixed by the file: line k + 1 belongs to entry k. The texts stay untranslated here
// and go through KorvexText::tr where they are used. Raising kThresholdCount without adding a
// label leaves a null pointer at the end.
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
    KORVEX_TEXT_NOOP("KorvexText", "Oversize/s")};

std::vector<std::string> ParseThresholdLines(std::string_view bytes) {
  std::vector<std::string> lines;
  for (const std::string_view line : settings::split_lines(bytes)) {
    // Tested before the append, so 29 lines is the most a caller gets. A shorter file gives a
    // shorter vector, without padding.
    if (lines.size() == static_cast<std::size_t>(kThresholdCount)) break;
    lines.emplace_back(line);
  }
  return lines;
}

std::string ThresholdFileText(const std::vector<std::string>& lines) {
  std::string text;
  // Whatever line ends the file had when read, it is written with CR LF, the last line included.
  // An empty vector gives an empty text.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string FileOpenErrorText(const std::filesystem::path& file) {
  return platform::fill_text(KorvexText::tr("Cannot open file \"%1\". No such file or directory"),
                             {file.string()});
}

std::string FileCreateErrorText(const std::filesystem::path& file) {
  return platform::fill_text(KorvexText::tr("Cannot create file \"%1\"."), {file.string()});
}

std::string ListIndexErrorText(int index) {
  return platform::fill_text(KorvexText::tr("List index out of bounds (%1)"),
                             {std::to_string(index)});
}

}  // namespace counters

namespace counters {

std::optional<std::string> ThresholdFileRefusal(const std::filesystem::path& file) {
  const std::optional<std::string> reason = platform::not_a_regular_file(file);
  if (!reason) return std::nullopt;
  platform::FileDamage damage;
  damage.file = file.string();
  damage.first_line = *reason;
  damage.action = KorvexText::tr("Nothing was read; the thresholds keep their values. The file was "
                                 "left as it was.");
  return platform::damage_text(damage);
}

std::string ShortThresholdFileText(const std::filesystem::path& file, int index, int first) {
  platform::FileDamage damage;
  damage.first_line = ListIndexErrorText(index);
  damage.file = file.string();
  damage.place = platform::fill_text(KorvexText::tr("line %1"), {std::to_string(index + 1)});
  // With index 4 and first 1 the text says that rows 1-4 were read. With index 0 and first 1 the
  // missing line is the first one wanted, so nothing was read.
  damage.action = index + 1 > first
                      ? platform::fill_text(KorvexText::tr("Rows %1-%2 were read; the others keep "
                                                           "their values. The file was left as it "
                                                           "was."),
                                            {std::to_string(first), std::to_string(index)})
                      : KorvexText::tr("Nothing was read; the thresholds keep their values. The "
                                       "file was left as it was.");
  return platform::damage_text(damage);
}

std::optional<std::string> ThresholdValueDamage(const std::filesystem::path& file,
                                                const std::vector<std::string>& lines, int first,
                                                int last) {
  // Rows start at 1: with first at 0, r - 1 becomes a huge index and the loop ends before it
  // checks a line. Lines missing at the end are passed over here; ShortThresholdFileText words
  // that case.
  for (int r = first; r <= last && static_cast<std::size_t>(r - 1) < lines.size(); ++r) {
    const std::string& line = lines[static_cast<std::size_t>(r - 1)];
    // The first bad line ends the search, so a second one shows up only after the first is
    // corrected.
    if (controls::parse_decimal_int(line)) continue;
    platform::FileDamage damage;
    damage.first_line = platform::not_an_integer_text(platform::readable_text(line));
    damage.file = file.string();
    damage.place = platform::fill_text(KorvexText::tr("line %1"), {std::to_string(r)});
    // The label has the same index as the line. The cap in ParseThresholdLines keeps that index
    // inside the label table.
    damage.key = KorvexText::tr(kThresholdRowLabels[static_cast<std::size_t>(r - 1)]);
    damage.value = line;
    damage.has_value = true;
    damage.action = KorvexText::tr("The text stands in its row as it was read; Apply takes only a "
                                   "number there. The file was left as it was.");
    return platform::damage_text(damage);
  }
  return std::nullopt;
}

}  // namespace counters
