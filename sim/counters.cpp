/*
 * Writes the counters and clock into a zeroed frame; bytes 384 to 1159, between them, stay zero.
 */
#include "sim/counters.h"

namespace sim {

Bytes counter_report(int port_index, const Counters& counters, uint32_t clock_ticks) {
  Bytes frame = make_frame(port_code(0x2010, port_index), kCounterReportBytes);
  for (size_t n = 0; n < kCounterCount; ++n) put64(frame, 16 + 8 * n, counters[n]);
  put32(frame, 1160, clock_ticks);
  return frame;
}

}  // namespace sim
