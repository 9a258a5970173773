/*
 * Formats counter readings as comma-separated lines and appends them in batches to a file.
 * StatisticsLine yields a line without its end; AppendStatistics adds the line ends, puts the
 * header or a missing line end in front, and writes the batch through WriteAll. If a write stops
 * midway, the bytes already written stay, and the next append starts on a fresh line.
 */
#include "counters/statistics_file.h"

#include "platform/file_open.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace counters {
namespace {

// write() may take only part of the bytes, so the loop goes on from where it stopped. An
// interrupted call is repeated; a result of 0 counts as failure, or the loop might never end.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Whether a non-empty file ends without a line end.
bool EndsInsideLine(int fd, off_t size) {
  // An empty file has no last byte, and size - 1 would be a negative offset.
  if (size == 0) return false;
  char last = '\n';
  // A failed read counts as a finished line, so nothing is put in front.
  return ::pread(fd, &last, 1, size - 1) == 1 && last != '\n' && last != '\r';
}

}  // namespace

const std::string& StatisticsHeader() {
  static const std::string header =
      "(Items),(Post #),(Link Status),(Full/Half),(Speed),(Rx Packets Rate),(Rx Bytes Rate),"
      "(Rx Utilization),(Tx Packets Rate),(Tx Bytes Rate),(Tx Utilization),(Filter 1 Rate),"
      "(Filter 1 Bytes Rate),(Filter 2 Rate),(Filter 2 Bytes Rate),(Rx Packets),(Rx Bytes),"
      "(Tx Packets),(Tx Bytes),(Filter 1),(Filter 1 Bytes),(Filter 2),(Filter 2 Bytes),"
      "(Capture),(Broadcasts),(Multicasts),(Unicast),(Broadcasts(bytes)),(Multicasts(bytes)),"
      "(Unicast(bytes)),(Pause),(VLAN),(SerNum Error),(TCP Checksum Error),(IP Checksum Error),"
      "(CRC Error),(Alignments Error),(Dribble Error),(DIChksum Error),(BERT Error),(Undersize),"
      "(Oversize),(Fragment),(Jabber),(Short),(Long),(64-127 Bytes),(128-255 Bytes),"
      "(256-511 Bytes),(512-1023 Bytes),(1024-1518 Bytes),(Total Collision),(Single Collision),"
      "(Multi Colliision),(Excess Collision),(Late Collision),(ARP Reply),(ARP Request),"
      "(ICMP Reply),(ICMP Request),(Time Stamp)";
  return header;
}

// Record 7 starts the line with "007", and a counter cell "1,234,567" becomes "1234567", since its
// commas would otherwise split it into three fields.
std::string StatisticsLine(uint8_t record_no, const std::array<std::string, 59>& cells,
                           const std::string& time_text) {
  char number[8];
  std::snprintf(number, sizeof number, "%03d", record_no);
  std::string line = number;
  for (size_t i = 0; i < 4; ++i) line += "," + cells[i];
  for (size_t i = 4; i < cells.size(); ++i) {
    line += ',';
    for (const char c : cells[i])
      if (c != ',') line += c;
  }
  // The semicolon keeps both times in one field: number, 59 cells and this one make 61, as in the
  // header.
  return line + "," + time_text + ";" + time_text;
}

AppendResult AppendStatistics(const std::filesystem::path& file,
                              const std::vector<std::string>& lines, bool with_header) {
  if (file.empty()) return AppendResult::Failed;
  // A link, pipe or folder at the path is refused at once, never followed nor waited on.
  const int fd = platform::open_log_to_append(file.string());
  if (fd < 0) return AppendResult::Failed;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  std::string bytes;
  if (ok && EndsInsideLine(fd, st.st_size)) bytes += "\r\n";
  // Only an empty file gets the header, so this and the line end above never both apply.
  if (ok && st.st_size == 0 && with_header) bytes += StatisticsHeader() + "\r\n";
  for (const std::string& line : lines) bytes += line + "\r\n";
  ok = ok && WriteAll(fd, bytes);
  // close() stands first in the condition so that the descriptor is released after a failed write
  // too; its own error also fails the append.
  ok = ::close(fd) == 0 && ok;
  return ok ? AppendResult::Appended : AppendResult::Failed;
}

int StatisticsIntervalMs(long long minutes) {
  constexpr long long kMsPerMinute = 60000;
  constexpr long long kFallbackMinutes = 3600;
  if (minutes <= 0) return 0;
  // Tested before multiplying, so the product always fits an int: 35791 minutes is the largest
  // accepted value, and 35792 gives 3600 minutes, or 216000000 ms.
  if (minutes > INT_MAX / kMsPerMinute) return static_cast<int>(kFallbackMinutes * kMsPerMinute);
  return static_cast<int>(minutes * kMsPerMinute);
}

}  // namespace counters
