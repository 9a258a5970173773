/*
 * Renders an array of patterns as one text in memory and hands it to the file layer in a single
 * call, after every pattern has passed its check. Each pattern becomes a "##" header, two "$$"
 * settings, its data lines and a closing "@@", the layout that LoadQuintrel reads back. That
 * reader works by fixed columns, so the spacing in these strings matters.
 */
#include "util/VelmoraDLL.h"

#include "platform/file_open.h"
#include "util/hex_digit.h"
#include "util/number_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace {

constexpr std::string_view kEol = "\r\n";
constexpr size_t kBytesPerLine = 8;
constexpr size_t kLineWidth = kBytesPerLine * 3;

// A null FrameText counts as an empty frame: it passes the check and gets no data lines.
std::string_view frame_text(const VMPatternData_T& pattern) {
  return pattern.FrameText ? std::string_view(pattern.FrameText) : std::string_view();
}

// The file keeps two id digits and whole bytes of hex digits; anything else would not read back.
bool writable(const VMPatternData_T& pattern) {
  const std::string_view text = frame_text(pattern);
  return pattern.PatternId <= 99 && text.size() % 2 == 0 &&
         std::all_of(text.begin(), text.end(),
                     [](char c) { return hexdigit::StrictValue(c) >= 0; });
}

std::string number(size_t value, int base = 10) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
  return std::string(digits, end);
}

std::string zero_padded(size_t value, size_t width) {
  std::string text = number(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::string local_time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = "";
  if (!localtime_r(&now, &local) || !asctime_r(&local, text)) return {};
  std::string_view line(text);
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);  // the line ends with CR LF
  return std::string(line);
}

// What follows byte j (1-based) of n in a data line.
char separator_after(size_t j, size_t n, bool crc) {
  // The CRC marks are tested first since they can fall on another mark's place: with n = 10, byte
  // 6 is followed by "[" and not ",".
  if (crc && j + 4 == n) return '[';
  if (crc && j == n) return ']';
  if (j == 6 || j == 12) return ',';
  if (j % 8 == 4) return '-';
  return ' ';
}

void append_data_lines(std::string& out, std::string_view text, bool crc) {
  const size_t n = text.size() / 2;
  std::string bytes;
  bytes.reserve(n * 3);
  for (size_t j = 1; j <= n; ++j) {
    bytes.append(text.substr(2 * (j - 1), 2));
    bytes += separator_after(j, n, crc);
  }
  // Ten bytes make 30 characters, hence two lines; the second is noted as "(hex:8-f,dec:9-16)".
  for (size_t m = 0; m * kLineWidth < bytes.size(); ++m) {
    std::string piece = bytes.substr(m * kLineWidth, kLineWidth);
    piece.resize(kLineWidth, ' ');  // a short last line still gets a full line's note
    const size_t first = m * kBytesPerLine;
    out += piece;
    // The note starts at column 24, past the eight pairs the reader looks at.
    out += "- (hex:" + number(first, 16) + "-" + number(first + 7, 16) +
           ",dec:" + number(first + 1) + "-" + number(first + 8) + ")";
    out += kEol;
  }
}

void append_line(std::string& out, std::string_view line) {
  out += line;
  out += kEol;
}

std::string file_text(const VMPatternData_T* patterns, size_t count) {
  std::string out;
  append_line(out, "----  Brantic Technology  ----");
  // The reader skips everything before this banner, which also makes it treat "$$" lines as
  // settings.
  append_line(out, "----  Quintrel Ver 2.2.3  ----");
  append_line(out, "-- " + local_time_now());
  append_line(out, "--");
  append_line(out, "--T-LANE #00 Packet Pattern");
  for (int i = 0; i < 3; ++i) append_line(out, "--");
  for (size_t i = 0; i < count; ++i) {
    const VMPatternData_T& pattern = patterns[i];
    const std::string_view text = frame_text(pattern);
    append_line(out, "## " + zero_padded(pattern.PatternId, 2) + " [pkts No: " + zero_padded(i, 6) +
                         "] - " + number(text.size() / 2) + " bytes");
    // The reader expects the setting name at column 4 and its value at column 16.
    append_line(out, "$$ [Error Type] " + number(pattern.ErrorType));
    append_line(out, pattern.CrcAppend ? "$$ [CRC Append] 1" : "$$ [CRC Append] 0");
    append_data_lines(out, text, pattern.CrcAppend != 0);
    append_line(out, "@@");
    append_line(out, "--");
    append_line(out, "--");
  }
  append_line(out, "%%");
  return out;
}

}  // namespace

uint8_t Quintrel(const VMPatternData_T* patterns, uint16_t count, std::string file) {
  // Null is accepted with a count of zero, which yields a file with only header and trailer.
  if (count > 0 && !patterns) return 0;
  // One unwritable pattern refuses the whole call before the file is touched.
  if (!std::all_of(patterns, patterns + count, writable)) return 0;
  // A pipe or folder at the path is refused at once instead of waited on.
  return platform::write_whole_file(file, file_text(patterns, count));
}
