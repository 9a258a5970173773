// Any bytes as a station tally file, through the one line parser into a tally, then one
// frame's two keys counted into it and the file's text made again.
#include "core/station_tally.h"
#include "core/station_tally_lines.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  StationTally tally;
  tally.Load(ParseTallyLines(bytes));
  const uint8_t mac[12] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  tally.Count(TallyKey(mac, 6).view(), TallyKey(mac + 6, 6).view());
  tally.Count(TallyKey(mac + 6, 6).view(), TallyKey(mac + 6, 6).view());
  // What the tally writes reads back as the same lines.
  const std::string text = tally.Text();
  StationTally again;
  again.Load(ParseTallyLines(text));
  if (again.Text() != text) std::abort();
  return 0;
}
