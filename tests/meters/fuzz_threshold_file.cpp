// The threshold file reader and the conversion of its lines, on any bytes.
#include "controls/convert_error.h"
#include "counters/threshold_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = counters::ParseThresholdLines(bytes);
  if (lines.size() > static_cast<std::size_t>(counters::kThresholdCount)) std::abort();
  std::size_t taken = 0;
  for (const std::string& line : lines) {
    taken += line.size();
    (void)controls::parse_decimal_int(line);
  }
  if (taken > size) std::abort();
  // The report of a line that is no number stays readable whatever the line.
  if (const auto damage =
          counters::ThresholdValueDamage("threshold.trs", lines, 1, static_cast<int>(lines.size())))
    if (damage->size() > 1000) std::abort();
  // Written back, the lines read the same.
  if (counters::ParseThresholdLines(counters::ThresholdFileText(lines)) != lines) std::abort();
  return 0;
}
