/*
 * Turns the tester's cumulative counter reports into totals and per-second rates for two ports.
 * ProcessCounterReport subtracts the stored totals from a new report, divides by the elapsed
 * device time, limits the rate by RateClassOf and the port's speed, and then replaces the totals.
 * The records are accessed under counters_mutex, so ReadPortCounters returns totals and rates that
 * belong together. The speed flag is a separate atomic, set by SetCounterSpeedText.
 */
#include "core/port_counters.h"

#include "util/big_endian.h"
#include "core/debug_log.h"
#include "core/program_state.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <string>

namespace {

std::mutex counters_mutex;
PortCounters_T PortCounters[2];
PortCounters_T PortRates[2];

// True while the port's counter window speed text is exactly "10".
std::atomic<bool> port_at_10[2] = {false, false};

// A minimum frame takes 64 bytes plus 20 of preamble and gap, 672 bits: 10,000,000 / 672 is
// 14880.95, rounded up to 14881. The byte limit is the bit rate over 8.
constexpr LineRateLimits kLimits10{14881, 1250000};
constexpr LineRateLimits kLimits100{148810, 12500000};

// Elapsed device ticks between two reports. The clock wraps at 2^32; a smaller stamp counts
// as wrapped (now - 1 - previous), and so does an equal one: a whole turn of the clock. The one
// pair that formula takes to zero (the last tick, then 0) counts as one tick.
uint32_t ElapsedTicks(uint32_t previous, uint32_t now) {
  if (now > previous) return now - previous;
  const uint32_t wrapped = now - 1u - previous;
  return wrapped == 0 ? 1u : wrapped;
}

// seconds must be above zero, which the one-tick minimum of ElapsedTicks ensures. Saturating is
// necessary because converting a double of 2^64 or more to uint64_t is undefined behaviour.
uint64_t RateOf(uint64_t increase, float seconds) {
  const double rate = std::floor(static_cast<double>(increase) / static_cast<double>(seconds));
  // 2^64 as a double: anything at or above it saturates.
  if (rate >= 18446744073709551616.0) return UINT64_MAX;
  return static_cast<uint64_t>(rate);
}

void AddDebugPortLines(const char* title, int port, uint64_t rxPackets) {
  AddTimedLogLine(": ====================++ ");
  AddTimedLogLine(title);
  AddTimedLogLine(": PortID: " + std::to_string(port));
  AddTimedLogLine(": RxPkt: " + std::to_string(rxPackets));
}

}  // namespace

// Fields not listed, such as RxCap and Pause, fall into None: their totals are kept but their
// rates stay 0.
RateClass RateClassOf(CounterField field) {
  switch (field) {
    case RxByte:
    case TxByte: return RateClass::Byte;
    case U1:
    case U1_Byte:
    case U2:
    case U2_Byte: return RateClass::Unlimited;
    case Rx:
    case RxBC:
    case RxMC:
    case TCPchkErr:
    case IPchkErr:
    case AlignErr:
    case Dribble:
    case CRCErr:
    case DIErr:
    case SERErr:
    case Undersize:
    case Oversize:
    case Rx64_127:
    case Rx128_255:
    case Rx256_511:
    case Rx512_1023:
    case Rx1024_1518:
    case Tx:
    case TotalCo:
    case SingleCo:
    case MultiCo:
    case EXCol:
    case LateCol: return RateClass::Packet;
    default: return RateClass::None;
  }
}

PortCounterSnapshot ReadPortCounters(int port) {
  if (!IsPort(port)) return {};
  std::lock_guard lock(counters_mutex);
  return {PortCounters[port - 1], PortRates[port - 1]};
}

void ZeroPortCounters(int port) {
  if (!IsPort(port)) return;
  std::lock_guard lock(counters_mutex);
  PortCounters[port - 1] = {};
  PortRates[port - 1] = {};
}

void ZeroAllPortCounters() {
  std::lock_guard lock(counters_mutex);
  for (int i = 0; i < 2; ++i) {
    PortCounters[i] = {};
    PortRates[i] = {};
  }
}

void SetCounterSpeedText(int port, std::string_view speedText) {
  if (!IsPort(port)) return;
  // Text other than "10", including "-" and empty, selects the 100 Mbit/s limits.
  port_at_10[port - 1].store(speedText == "10");
}

void ProcessCounterReport(const uint8_t* report, int port) {
  if (!IsPort(port)) return;
  const int i = port - 1;
  const BigEndianReader fields({report, static_cast<size_t>(CounterReportMinLength)});
  const LineRateLimits limits = port_at_10[i].load() ? kLimits10 : kLimits100;
  const uint32_t now = fields.U32(CounterReportDeviceTime);
  uint64_t rxRate = 0;
  uint64_t rxTotal = 0;
  {
    std::lock_guard lock(counters_mutex);
    PortCounters_T& totals = PortCounters[i];
    PortCounters_T& rates = PortRates[i];
    const uint32_t elapsed = ElapsedTicks(totals.DeviceTime, now);
    // At 0.4 us a tick, 2,500,000 ticks make one second; a gain of 30,000 frames in that time at
    // speed 10 is cut to 14,881.
    const float seconds = static_cast<float>(elapsed * 0.4 / 1000000.0);
    for (int f = 0; f < CounterFieldCount; ++f) {
      const RateClass rateClass = RateClassOf(static_cast<CounterField>(f));
      if (rateClass == RateClass::None) continue;
      const uint64_t fresh = fields.U64(CounterReportFirstCounter + 8 * f);
      const uint64_t old = totals.Counter[f];
      if (old > fresh) {
        // The tester's counters were cleared: the new count is all that is known.
        rates.Counter[f] = fresh;
        continue;
      }
      uint64_t rate = RateOf(fresh - old, seconds);
      if (rateClass == RateClass::Packet && rate > limits.frames) rate = limits.frames;
      if (rateClass == RateClass::Byte && rate > limits.bytes) rate = limits.bytes;
      rates.Counter[f] = rate;
    }
    rxRate = rates.Counter[Rx];
    totals.DeviceTime = now;
    // Must follow the rate loop, which needs the old totals; it also covers the fields without a
    // rate.
    for (int f = 0; f < CounterFieldCount; ++f) {
      totals.Counter[f] = fields.U64(CounterReportFirstCounter + 8 * f);
    }
    rxTotal = totals.Counter[Rx];
  }
  // Logging uses copies taken under the lock, so it does not hold up readers. The "Delta" lines
  // show the Rx rate, not the raw increase.
  if (!DebugLogOn.load()) return;
  AddTimedLogLine("");
  AddDebugPortLines(": [DEBUG]: Counter Delta", port, rxRate);
  AddDebugPortLines(": [DEBUG]: Counter sum after adding", port, rxTotal);
}
