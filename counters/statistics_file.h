#pragma once
// The statistics file: every tick of the writer appends one line per shown port with the
// texts of the counter window's port column, less their thousands separators.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace counters {

// The header the writer puts first into a file it creates: 61 names over the 61 fields.
const std::string& StatisticsHeader();

// A data line without its line end: the record number as "%03d", the port cell and its three
// link cells, the 55 counter cells of entries 4 to 58 with every "," removed, then the date and
// time, ";" and the date and time again. cells holds the column's texts of entries 0 to 58.
std::string StatisticsLine(uint8_t record_no, const std::array<std::string, 59>& cells,
                           const std::string& time_text);

enum class AppendResult { Appended, Failed };

// Appends the lines, each ended by CR LF, to the regular file, made when missing (the header
// first when `with_header`); a last line without its end gets CR LF first. A link, pipe or
// folder at the path fails at once: never followed, never waited on.
AppendResult AppendStatistics(const std::filesystem::path& file,
                              const std::vector<std::string>& lines, bool with_header);

// The timer interval of a frequency in minutes: 0 (never) for 0 or less; a frequency whose
// interval lies beyond the timer's range gets 3600 minutes.
int StatisticsIntervalMs(long long minutes);

}  // namespace counters
