/*
 * Turns tally bytes into lines and fetches those bytes from disk. The two halves are independent:
 * the caller passes what ReadTallyFile filled in to ParseTallyLines, which keeps file order and
 * repeated keys. A line with a bad count is kept with count 0 and counted false.
 */
#include "core/station_tally_lines.h"

#include "platform/file_open.h"

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace {

// Far beyond the 2000 lines the program writes, and still cheap to hold.
constexpr size_t kMaxTallyFileBytes = 64u << 20;

// False when the text is no decimal number.
bool ParseCount(std::string_view text, int32_t& count) {
  int64_t value = 0;
  count = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text, so "12 " and "+5" are refused. This comes before the
  // range check, so an oversized number with trailing characters is refused too.
  if (text.empty() || end != text.data() + text.size()) return false;
  if (ec == std::errc::result_out_of_range) {
    count = text.front() == '-' ? 0 : INT32_MAX;
    return true;
  }
  if (ec != std::errc()) return false;
  // 3000000000 fits the 64-bit value and is held here at 2147483647.
  count = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
  return true;
}

}  // namespace

std::vector<TallyLine> ParseTallyLines(std::string_view text) {
  std::vector<TallyLine> lines;
  // One growth: a line ends in LF or at the end of the text.
  lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    TallyLine parsed;
    // Without "=", eq is npos and substr takes the whole line.
    parsed.key = std::string(line.substr(0, eq));
    if (eq != std::string_view::npos)
      parsed.counted = ParseCount(line.substr(eq + 1), parsed.count);
    lines.push_back(std::move(parsed));
  }
  return lines;
}

TallyFileRead ReadTallyFile(const std::string& path, std::string& bytes) {
  const platform::BoundedRead read =
      platform::read_bounded_file(path, kMaxTallyFileBytes, platform::Links::Refuse, bytes);
  if (read.status == platform::BoundedRead::Status::Read) return TallyFileRead::Read;
  // Only ENOENT counts as an empty tally; any other failure must not pass for one.
  const bool missing =
      read.status == platform::BoundedRead::Status::NotOpened && read.error == ENOENT;
  return missing ? TallyFileRead::Missing : TallyFileRead::Refused;
}
