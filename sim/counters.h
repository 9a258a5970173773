#pragma once
// The counter report of one port: 46 big-endian 64-bit counters from byte 16 and the tester
// clock at bytes 1160-1163, 1164 bytes in all.

#include "sim/frame.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace sim {

inline constexpr size_t kCounterCount = 46;
inline constexpr size_t kCounterReportBytes = 1164;
// The counters in report order, by the labels of the host's counter dump (the BERT error
// counter, which the dump leaves out, is "BERTErr").
inline constexpr std::array<const char*, kCounterCount> kCounterNames = {
    "Rx",        "RxCap",          "RxByte",     "RxBC",        "RxMC",      "RxUC",
    "Pause",     "VLAN",           "Short",      "Long",        "TCPchkErr", "IPchkErr",
    "AlignErr",  "Dribble",        "CRCErr",     "DIErr",       "SERErr",    "RxR0",
    "RxR1",      "RxP0",           "RxP1",       "RxEFM",       "BCByte",    "MCByte",
    "UCByte",    "Runt/Undersize", "Oversize",   "Fragment",    "Jabber",    "Rx64_127",
    "Rx128_255", "Rx256_511",      "Rx512_1023", "Rx1024_1518", "U1",        "U1_Byte",
    "U2",        "U2_Byte",        "BERTErr",    "Tx",          "TxByte",    "TotalCo",
    "SingleCo",  "MultiCo",        "EXCol",      "LateCol"};
// The index of the counter of that name; kCounterCount when there is none.
constexpr size_t counter_index(std::string_view name) {
  for (size_t n = 0; n < kCounterCount; ++n)
    if (name == kCounterNames[n]) return n;
  return kCounterCount;
}
inline constexpr size_t kTxFramesCounter = counter_index("Tx"),
                        kTxBytesCounter = counter_index("TxByte");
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
