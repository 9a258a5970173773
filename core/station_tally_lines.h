#pragma once
// The one reader of the station tally files (MAC.txt, IP.txt): the tally itself and the capture
// setup's station wizard both read them through it. The file layer only fetches the bytes; the
// line parser takes any bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TallyLine {
  std::string key;       // the text before the first "=" (the whole line when it has none)
  int32_t count = 0;     // the decimal number after it; 0 when missing or not a number
  bool counted = false;  // an "=" and a decimal number followed the key
};

// Lines end in LF or CR LF; empty lines are skipped. Counts beyond the 32-bit range are held at
// its ends.
std::vector<TallyLine> ParseTallyLines(std::string_view text);

enum class TallyFileRead {
  Read,     // bytes hold the file
  Missing,  // no file: an empty tally
  Refused,  // a link, folder, device or pipe, too large, or unreadable: left alone
};

// Reads the tally file at path (never through a symbolic link) into bytes.
TallyFileRead ReadTallyFile(const std::string& path, std::string& bytes);
