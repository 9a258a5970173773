#pragma once
// Each port's counter totals and per-second rates, made from the tester's counter reports.
// Written on the receive thread, read and zeroed on the GUI thread; one lock guards all four
// records, held for a whole report, so a reader sees the state before or after a report.

#include <cstdint>
#include <string_view>

// The counters in report order (the report holds counter n at byte 16 + 8 n), named as the
// counter dump names them.
// clang-format off
enum CounterField : int {
  Rx, RxCap, RxByte, RxBC, RxMC, RxUC, Pause, VLAN, Short, Long,
  TCPchkErr, IPchkErr, AlignErr, Dribble, CRCErr, DIErr, SERErr,
  RxR0, RxR1, RxP0, RxP1, RxEFM, BCByte, MCByte, UCByte,
  Undersize, Oversize, Fragment, Jabber,
  Rx64_127, Rx128_255, Rx256_511, Rx512_1023, Rx1024_1518,
  U1, U1_Byte, U2, U2_Byte, BERTErr, Tx, TxByte,
  TotalCo, SingleCo, MultiCo, EXCol, LateCol,
  CounterFieldCount
};
// clang-format on

struct PortCounters_T {
  uint64_t Counter[CounterFieldCount] = {};
  uint32_t DeviceTime = 0;  // ticks of 0.4 us of the tester's clock
};

// How a counter's rate is made: limited to the port's frame line rate, to its byte line rate,
// not limited, or no rate at all.
enum class RateClass : uint8_t { None, Packet, Byte, Unlimited };
RateClass RateClassOf(CounterField field);

// Report layout.
inline constexpr int CounterReportFirstCounter = 16;
inline constexpr int CounterReportDeviceTime = 1160;
inline constexpr int CounterReportMinLength = 1164;

struct PortCounterSnapshot {
  PortCounters_T totals;  // PortCounters of the port
  PortCounters_T rates;   // PortRates of the port
};

// Totals and rates of port 1 or 2, from the same report.
PortCounterSnapshot ReadPortCounters(int port);
// Zeroes the port's totals and rates as one step.
void ZeroPortCounters(int port);
void ZeroAllPortCounters();

// The speed text the counter window shows for the port ("10", "100", "-", or empty before the
// first link refresh). The window keeps this copy in step; the rate limits follow it.
void SetCounterSpeedText(int port, std::string_view speedText);

// Frame and byte line rates of a port's speed.
struct LineRateLimits {
  uint64_t frames;
  uint64_t bytes;
};

// One counter report (as received, big-endian, at least CounterReportMinLength bytes) of port
// 1 or 2: rates from the increase since the port's last report, then the new totals.
void ProcessCounterReport(const uint8_t* report, int port);
