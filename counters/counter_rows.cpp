#include "counters/counter_rows.h"

#include <cstdio>

namespace counters {
namespace {

constexpr Rgb kFixed{0, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kGreen{0, 128, 0},
    kBrown{128, 64, 0}, kRed{255, 0, 0}, kOlive{128, 128, 0}, kPurple{128, 0, 128},
    kOrange{255, 128, 0};

constexpr CounterRow Label(const char* name, RowSource source) {
  return {name, source, Rx, true, kFixed};
}
constexpr CounterRow Rate(const char* name, CounterField field) {
  return {name, RowSource::Rate, field, false, kBlue};
}
constexpr CounterRow Util(const char* name, RowSource source) {
  return {name, source, Rx, false, kBlue};
}
constexpr CounterRow Total(const char* name, CounterField field, Rgb colour) {
  return {name, RowSource::Total, field, false, colour};
}

// Labels keep their spelling as users know it.
constexpr std::array<CounterRow, kRowCount> kRows = {{
    Label("Port #", RowSource::PortName),
    Label("Link Status", RowSource::Link),
    Label("Full/Half", RowSource::Duplex),
    Label("Speed", RowSource::Speed),
    Rate("Receive Packet Rate", Rx),
    Rate("Receive Byte Rate", RxByte),
    Util("Receive Utilization", RowSource::RxUtilization),
    Rate("Transmit Packet Rate", Tx),
    Rate("Transmit Byte Rate", TxByte),
    Util("Transmnit Utilization", RowSource::TxUtilization),
    Rate("Filter 1 Packet Rate", U1),
    Rate("Filter 1 Byte Rate", U1_Byte),
    Rate("Filter 2 Packet Rate", U2),
    Rate("Filter 2 Byte Rate", U2_Byte),
    Total("Receive Packet", Rx, kBlack),
    Total("Receive Byte", RxByte, kBlack),
    Total("Transmit Packet", Tx, kBlack),
    Total("Transmit Byte", TxByte, kBlack),
    Total("Filter 1 Packet", U1, kGreen),
    Total("Filter 1 Byte", U1_Byte, kGreen),
    Total("Filter 2 Packet", U2, kGreen),
    Total("Filter 2 Byte", U2_Byte, kGreen),
    Total("Capture", RxCap, kGreen),
    Total("Broadcast", RxBC, kBrown),
    Total("Multicast", RxMC, kBrown),
    Total("Unicast", RxUC, kBrown),
    Total("Broadcast(bytes)", BCByte, kBrown),
    Total("Multicast(bytes)", MCByte, kBrown),
    Total("Unicast(bytes)", UCByte, kBrown),
    Total("Pause", Pause, kBrown),
    Total("Vlan", VLAN, kBrown),
    Total("Sequence Miss", SERErr, kRed),
    Total("TCP Checksum Error", TCPchkErr, kRed),
    Total("IP Checksum Error", IPchkErr, kRed),
    Total("CRC Error", CRCErr, kRed),
    Total("Alignment Error", AlignErr, kRed),
    Total("Dribble Error", Dribble, kRed),
    Total("DI Checksum Error", DIErr, kRed),
    Total("BERT Error", BERTErr, kRed),
    Total("Undersize", Undersize, kOlive),
    Total("Oversize", Oversize, kOlive),
    Total("Fragment", Fragment, kOlive),
    Total("Jabber", Jabber, kOlive),
    Total("Lower Bound", Short, kOlive),
    Total("Upper Bound", Long, kOlive),
    Total("64-127 Bytes", Rx64_127, kOlive),
    Total("128-255 Bytes", Rx128_255, kOlive),
    Total("256-511 Bytes", Rx256_511, kOlive),
    Total("512-1023 Bytes", Rx512_1023, kOlive),
    Total("1024-1518 Bytes", Rx1024_1518, kOlive),
    Total("Total Collision", TotalCo, kPurple),
    Total("Single Collision", SingleCo, kPurple),
    Total("Multi Colliision", MultiCo, kPurple),
    Total("Excess Collision", EXCol, kPurple),
    Total("Late Collision", LateCol, kPurple),
    Total("ARP Reply", RxR0, kOrange),
    Total("ARP Request", RxR1, kOrange),
    Total("ICMP Reply", RxP0, kOrange),
    Total("ICMP Request", RxP1, kOrange),
    {"", RowSource::Spare, Rx, true, kFixed},
}};

// Digits grouped by three from the right.
std::string Grouped(const std::string& digits) {
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

const std::array<CounterRow, kRowCount>& CounterRows() { return kRows; }

constexpr uint64_t kScientificFrom = 1'000'000'000'000'000ULL;

std::string Scientific(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.14E", value);
  return text;
}

std::string FormatCount(uint64_t value) {
  if (value >= kScientificFrom) return Scientific(static_cast<double>(value));
  return Grouped(std::to_string(value));
}

std::string FormatCountSum(uint64_t a, uint64_t b) {
  // Below 10^15 the sum is exact; at or past it only the scientific form is shown.
  if (a >= kScientificFrom || b >= kScientificFrom || a + b >= kScientificFrom)
    return Scientific(static_cast<double>(a) + static_cast<double>(b));
  return FormatCount(a + b);
}

std::string FormatUtilization(double percent) {
  char text[400];
  std::snprintf(text, sizeof text, "%.2f", percent);
  const std::string s = text;
  const size_t point = s.find('.');
  if (point == std::string::npos || s.starts_with('-')) return s;
  return Grouped(s.substr(0, point)) + s.substr(point);
}

double WireBitRate(uint8_t preamble, uint32_t bytes, uint32_t frames) {
  if (bytes == 0 || frames == 0) return 0;
  const double mean = static_cast<double>(bytes) / frames;
  return (preamble + mean + 12) / mean * bytes * 8;
}

double Utilization(uint64_t byte_rate, uint64_t packet_rate, int speed_mbps) {
  if (speed_mbps < 1) return 0;
  const double bits = WireBitRate(8, static_cast<uint32_t>(byte_rate), static_cast<uint32_t>(packet_rate));
  return bits / 1'000'000 / speed_mbps * 100;
}

std::string PortCellText(int entry, int port_index, const PortView& port) {
  if (entry < 0 || entry >= kRowCount) return " ";
  const CounterRow& row = kRows[static_cast<size_t>(entry)];
  const uint64_t* rates = port.counters.rates.Counter;
  switch (row.source) {
    case RowSource::PortName: return port_index == 0 ? "Port A" : "Port B";
    case RowSource::Link: return port.LinkText;
    case RowSource::Duplex: return port.DuplexText;
    case RowSource::Speed: return port.SpeedText;
    case RowSource::Rate: return FormatCount(rates[row.field]);
    case RowSource::RxUtilization:
      return FormatUtilization(Utilization(rates[RxByte], rates[Rx], port.SpeedMbps));
    case RowSource::TxUtilization:
      return FormatUtilization(Utilization(rates[TxByte], rates[Tx], port.SpeedMbps));
    case RowSource::Total: return FormatCount(port.counters.totals.Counter[row.field]);
    case RowSource::Spare: break;
  }
  return " ";
}

std::string TotalCellText(int entry, const PortView& a, const PortView& b) {
  if (entry == 0) return "Total: 2 ports";
  if (entry < kFirstTotalEntry) return entry < kRowCount ? "N/A" : " ";
  if (entry > kLastCounterEntry) return " ";
  const CounterField field = kRows[static_cast<size_t>(entry)].field;
  return FormatCountSum(a.counters.totals.Counter[field], b.counters.totals.Counter[field]);
}

bool IsZeroCell(const std::string& text) { return text == "0" || text == "0.00"; }

}  // namespace counters
