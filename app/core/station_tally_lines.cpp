/*
 * Reads a tally file into memory within a size limit, and splits such text into keys and counts.
 * ReadTallyFile fills a byte string and reports read, missing or refused. ParseTallyLines cuts
 * text at each LF and gives what follows the first "=" to ParseCount. A line with a bad count
 * stays in the result with counted false, so bad text never ends the parse.
 */
#include "app/core/station_tally_lines.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far beyond the 2000 lines the program writes, and still cheap to hold.
constexpr off_t kMaxTallyFileBytes = 64 << 20;

// False when the text is no decimal number.
bool ParseCount(std::string_view text, int32_t& count) {
  int64_t value = 0;
  count = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size()) return false;
  // On overflow from_chars still moves the end past the last digit, so 99999999999999999999 passes
  // the whole-text check and becomes INT32_MAX here.
  if (ec == std::errc::result_out_of_range) {
    count = text.front() == '-' ? 0 : INT32_MAX;
    return true;
  }
  if (ec != std::errc()) return false;
  // A number that fits 64 bits but not 32 is cut to the nearest limit: 3000000000 gives
  // 2147483647.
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
    // Without "=" eq is npos, and substr then takes the whole line as the key.
    parsed.key = std::string(line.substr(0, eq));
    if (eq != std::string_view::npos) parsed.counted = ParseCount(line.substr(eq + 1), parsed.count);
    lines.push_back(std::move(parsed));
  }
  return lines;
}

TallyFileRead ReadTallyFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  // O_NOFOLLOW makes a symbolic link at the path fail to open, which counts as refused; O_NONBLOCK
  // keeps the open from waiting on a pipe without a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? TallyFileRead::Missing : TallyFileRead::Refused;
  struct stat st {};
  TallyFileRead result = TallyFileRead::Read;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxTallyFileBytes) {
    result = TallyFileRead::Refused;
  } else {
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      // The file can grow after fstat, so the size is checked again here. The check stands before
      // the end-of-file test so that a last block crossing the limit is refused too.
      if (n < 0 || bytes.size() > static_cast<size_t>(kMaxTallyFileBytes)) {
        result = TallyFileRead::Refused;
        break;
      }
      if (n == 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (result != TallyFileRead::Read) bytes.clear();
  return result;
}
