#pragma once
// The counter report of one port: 46 big-endian 64-bit counters from byte 16 and the tester
// clock at bytes 1160-1163, 1164 bytes in all.

#include "sim/frame.h"

#include <array>
#include <cstdint>

namespace sim {

inline constexpr size_t kCounterCount = 46;
inline constexpr size_t kCounterReportBytes = 1164;
inline constexpr size_t kTxFramesCounter = 40, kTxBytesCounter = 41;
using Counters = std::array<uint64_t, kCounterCount>;

Bytes counter_report(int port_index, const Counters& counters, uint32_t clock_ticks);

// The tester's clock: 2,500,000 ticks a second (0.4 us) from a settable value, wrapping at 32 bits.
class TesterClock {
 public:
  void set(uint32_t ticks, uint64_t now_us) {
    base_ticks_ = ticks;
    base_us_ = now_us;
  }
  uint32_t ticks(uint64_t now_us) const {
    return static_cast<uint32_t>(base_ticks_ + (now_us - base_us_) * 5 / 2);
  }

 private:
  uint64_t base_ticks_ = 0;
  uint64_t base_us_ = 0;
};

}  // namespace sim
