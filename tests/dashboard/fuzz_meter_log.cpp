// The meter log viewer's reader on any bytes.
#include "counters/meter_log_reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const counters::MeterLog log =
      counters::ParseMeterLog(std::string_view(reinterpret_cast<const char*>(data), size));
  for (std::size_t v = 0; v < log.values.size(); ++v) {
    // A row whose length differs from times traps, which the fuzzer reports as a crash. For an
    // empty times, the legend index below is -1.
    if (log.values[v].size() != log.times.size()) __builtin_trap();
    (void)counters::LogLegendText(log, v, static_cast<int64_t>(log.times.size()) - 1, true);
  }
  return 0;
}
