#pragma once
// The threshold file (threshold.trs, and the factory default.trs of the same form): one line per
// threshold row, 8-bit text, each line ended by CR LF. Reading takes the lines as they stand; only
// the conversion into numbers judges them.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace counters {

inline constexpr int kThresholdCount = 29;

// The thresholds the meters compare their rates with; entry k belongs to grid row k + 1.
struct T_COUNTERTHRESHOLD_Ravik {
  int32_t Value[kThresholdCount];
};
static_assert(sizeof(T_COUNTERTHRESHOLD_Ravik) == kThresholdCount * sizeof(int32_t));

// The row labels of the threshold grid, entry order.
extern const std::array<const char*, kThresholdCount> kThresholdRowLabels;

// The lines of a threshold file: at most kThresholdCount, split at CR LF, LF or CR. Lines past
// the last one wanted are ignored; a text after the last line end is a line too.
std::vector<std::string> ParseThresholdLines(std::string_view bytes);

// The file's text: every line followed by CR LF.
std::string ThresholdFileText(const std::vector<std::string>& lines);

// The errors the class library's lists raise, in its wording, in the program's language.
std::string FileOpenErrorText(const std::filesystem::path& file);
std::string FileCreateErrorText(const std::filesystem::path& file);
std::string ListIndexErrorText(int index);

// The refusal of a threshold file that is a link, a folder, a pipe or a device, naming the file;
// nothing for a regular or missing file.
std::optional<std::string> ThresholdFileRefusal(const std::filesystem::path& file);
// The list-index error of a file whose line `index` (from 0) is missing while rows from `first`
// were read, with the file, the line and what was done.
std::string ShortThresholdFileText(const std::filesystem::path& file, int index, int first);
// The report of the first of lines first-1..last-1 that is no decimal integer, or nothing.
std::optional<std::string> ThresholdValueDamage(const std::filesystem::path& file,
                                                const std::vector<std::string>& lines, int first,
                                                int last);

}  // namespace counters
