/*
 * Turns one snapshot of each port into the cell texts of the 60-row counter grid. A constant table
 * gives each entry its label, its colour and the source of its value. PortCellText looks an entry
 * up there and passes the number to the count or the utilization format, while TotalCellText adds
 * the same field of both ports. Nothing is kept between calls, so a cell depends on its arguments
 * and the table alone. The order of the table is a contract, because callers pass plain entry
 * numbers and the header's first and last total constants index it directly.
 */
#include "counters/counter_rows.h"

#include "platform/ui_text.h"

#include <cstdio>

namespace counters {
namespace {

// kFixed has the same value as kBlack but goes with the rows whose fixed_font_colour is true,
// where the label keeps the grid's own font colour instead.
constexpr Rgb kFixed{0, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kGreen{0, 128, 0},
    kBrown{128, 64, 0}, kRed{255, 0, 0}, kOlive{128, 128, 0}, kPurple{128, 0, 128},
    kOrange{255, 128, 0};

// Rx merely fills the field member here: PortCellText reads the field for Rate and Total rows, and
// label rows take their text from the port.
constexpr CounterRow Label(const char* name, RowSource source) {
  return {name, source, Rx, true, kFixed};
}
// The same CounterField that picks a total out of the totals record picks a rate out of the rates
// record, so Rx serves both "Receive Packet Rate" and "Receive Packet".
constexpr CounterRow Rate(const char* name, CounterField field) {
  return {name, RowSource::Rate, field, false, kBlue};
}
// A utilization needs two rates at once, so PortCellText chooses them by source and the Rx stored
// here is not read.
constexpr CounterRow Util(const char* name, RowSource source) {
  return {name, source, Rx, false, kBlue};
}
// The colour is an argument because the totals are shown in several colour groups, unlike the
// rates, which are all blue.
constexpr CounterRow Total(const char* name, CounterField field, Rgb colour) {
  return {name, RowSource::Total, field, false, colour};
}

// Labels keep their spelling as users know it; the window shows them translated.
constexpr std::array<CounterRow, kRowCount> kRows = {{
    Label(KORVEX_TEXT_NOOP("KorvexText", "Port #"), RowSource::PortName),
    Label(KORVEX_TEXT_NOOP("KorvexText", "Link Status"), RowSource::Link),
    Label(KORVEX_TEXT_NOOP("KorvexText", "Full/Half"), RowSource::Duplex),
    Label(KORVEX_TEXT_NOOP("KorvexText", "Speed"), RowSource::Speed),
    Rate(KORVEX_TEXT_NOOP("KorvexText", "Receive Packet Rate"), Rx),
    Rate(KORVEX_TEXT_NOOP("KorvexText", "Receive Byte Rate"), RxByte),
    Util(KORVEX_TEXT_NOOP("KorvexText", "Receive Utilization"), RowSource::RxUtilization),
    Rate(KORVEX_TEXT_NOOP("KorvexText", "Transmit Packet Rate"), Tx),
    Rate(KORVEX_TEXT_NOOP("KorvexText", "Transmit Byte Rate"), TxByte),
    Util(KORVEX_TEXT_NOOP("KorvexText", "Transmnit Utilization"), RowSource::TxUtilization),
    Rate(KORVEX_TEXT_NOOP("KorvexText", "Filter 1 Packet Rate"), U1),
    Rate(KORVEX_TEXT_NOOP("KorvexText", "Filter 1 Byte Rate"), U1_Byte),
    Rate(KORVEX_TEXT_NOOP("KorvexText", "Filter 2 Packet Rate"), U2),
    Rate(KORVEX_TEXT_NOOP("KorvexText", "Filter 2 Byte Rate"), U2_Byte),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Receive Packet"), Rx, kBlack),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Receive Byte"), RxByte, kBlack),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Transmit Packet"), Tx, kBlack),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Transmit Byte"), TxByte, kBlack),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Filter 1 Packet"), U1, kGreen),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Filter 1 Byte"), U1_Byte, kGreen),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Filter 2 Packet"), U2, kGreen),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Filter 2 Byte"), U2_Byte, kGreen),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Capture"), RxCap, kGreen),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Broadcast"), RxBC, kBrown),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Multicast"), RxMC, kBrown),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Unicast"), RxUC, kBrown),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Broadcast(bytes)"), BCByte, kBrown),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Multicast(bytes)"), MCByte, kBrown),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Unicast(bytes)"), UCByte, kBrown),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Pause"), Pause, kBrown),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Vlan"), VLAN, kBrown),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Sequence Miss"), SERErr, kRed),
    Total(KORVEX_TEXT_NOOP("KorvexText", "TCP Checksum Error"), TCPchkErr, kRed),
    Total(KORVEX_TEXT_NOOP("KorvexText", "IP Checksum Error"), IPchkErr, kRed),
    Total(KORVEX_TEXT_NOOP("KorvexText", "CRC Error"), CRCErr, kRed),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Alignment Error"), AlignErr, kRed),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Dribble Error"), Dribble, kRed),
    Total(KORVEX_TEXT_NOOP("KorvexText", "DI Checksum Error"), DIErr, kRed),
    Total(KORVEX_TEXT_NOOP("KorvexText", "BERT Error"), BERTErr, kRed),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Undersize"), Undersize, kOlive),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Oversize"), Oversize, kOlive),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Fragment"), Fragment, kOlive),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Jabber"), Jabber, kOlive),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Lower Bound"), Short, kOlive),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Upper Bound"), Long, kOlive),
    Total(KORVEX_TEXT_NOOP("KorvexText", "64-127 Bytes"), Rx64_127, kOlive),
    Total(KORVEX_TEXT_NOOP("KorvexText", "128-255 Bytes"), Rx128_255, kOlive),
    Total(KORVEX_TEXT_NOOP("KorvexText", "256-511 Bytes"), Rx256_511, kOlive),
    Total(KORVEX_TEXT_NOOP("KorvexText", "512-1023 Bytes"), Rx512_1023, kOlive),
    Total(KORVEX_TEXT_NOOP("KorvexText", "1024-1518 Bytes"), Rx1024_1518, kOlive),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Total Collision"), TotalCo, kPurple),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Single Collision"), SingleCo, kPurple),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Multi Colliision"), MultiCo, kPurple),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Excess Collision"), EXCol, kPurple),
    Total(KORVEX_TEXT_NOOP("KorvexText", "Late Collision"), LateCol, kPurple),
    Total(KORVEX_TEXT_NOOP("KorvexText", "ARP Reply"), RxR0, kOrange),
    Total(KORVEX_TEXT_NOOP("KorvexText", "ARP Request"), RxR1, kOrange),
    Total(KORVEX_TEXT_NOOP("KorvexText", "ICMP Reply"), RxP0, kOrange),
    Total(KORVEX_TEXT_NOOP("KorvexText", "ICMP Request"), RxP1, kOrange),
    {"", RowSource::Spare, Rx, true, kFixed},
}};

// Digits grouped by three from the right.
std::string Grouped(const std::string& digits) {
  // A comma goes in wherever the number of digits still to come is a multiple of three. For
  // "1234567" that is before index 1 (6 left) and index 4 (3 left), giving "1,234,567". The i > 0
  // test keeps "123" from becoming ",123". The input must be digits alone, since a sign would be
  // counted as one.
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

// The index into this array is the entry number that PortCellText and TotalCellText take. A row
// inserted or moved here shifts those numbers, so the entry constants in the header must change
// with it.
const std::array<CounterRow, kRowCount>& CounterRows() { return kRows; }

// The largest count written out in full is 999,999,999,999,999; one more gives
// "1.00000000000000E+15".
constexpr uint64_t kScientificFrom = 1'000'000'000'000'000ULL;

// Fourteen decimals make 15 significant digits, and the text stays well inside the 40 characters
// for every double.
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
  // The largest double has 309 digits before the point, so with sign and decimals it still fits.
  char text[400];
  std::snprintf(text, sizeof text, "%.2f", percent);
  const std::string s = text;
  const size_t point = s.find('.');
  // Infinity and NaN print without a point and are returned as they are. Negative values stay
  // ungrouped, because Grouped would count the sign and turn "-123456" into "-,123,456".
  if (point == std::string::npos || s.starts_with('-')) return s;
  // The whole part alone is grouped and the decimals are put back: 1234.5 prints as "1234.50" and
  // becomes "1,234.50".
  return Grouped(s.substr(0, point)) + s.substr(point);
}

double WireBitRate(uint8_t preamble, uint32_t bytes, uint32_t frames) {
  // Both are divisors below, bytes by way of the mean, so a zero has to leave here.
  if (bytes == 0 || frames == 0) return 0;
  const double mean = static_cast<double>(bytes) / frames;
  // The factor is the share of wire bytes to frame bytes. With 64000 bytes in 1000 frames the mean
  // is 64, so (8 + 64 + 12) / 64 * 64000 * 8 gives 672000 bits.
  return (preamble + mean + 12) / mean * bytes * 8;
}

double Utilization(uint64_t byte_rate, uint64_t packet_rate, int speed_mbps) {
  // A port without a link speed would otherwise divide by zero.
  if (speed_mbps < 1) return 0;
  const double bits =
      WireBitRate(8, static_cast<uint32_t>(byte_rate), static_cast<uint32_t>(packet_rate));
  // Bits become megabits, then a share of the speed, then percent. 1,488,095 frames of 64 bytes at
  // 1000 Mbps make 999,999,840 bits, which shows as 100.00.
  return bits / 1'000'000 / speed_mbps * 100;
}

std::string PortCellText(int entry, int port_index, const PortView& port) {
  // The range check has to come before the table access; entries outside 0 to 59 get the same
  // blank as the spare row.
  if (entry < 0 || entry >= kRowCount) return " ";
  const CounterRow& row = kRows[static_cast<size_t>(entry)];
  const uint64_t* rates = port.counters.rates.Counter;
  switch (row.source) {
    case RowSource::PortName:
      return port_index == 0 ? KORVEX_TEXT_NOOP("KorvexText", "Port A")
                             : KORVEX_TEXT_NOOP("KorvexText", "Port B");
    case RowSource::Link: return port.LinkText;
    case RowSource::Duplex: return port.DuplexText;
    case RowSource::Speed: return port.SpeedText;
    case RowSource::Rate: return FormatCount(rates[row.field]);
    case RowSource::RxUtilization:
      // Each direction needs its byte and packet rate from the same snapshot, since their quotient
      // is the mean frame length.
      return FormatUtilization(Utilization(rates[RxByte], rates[Rx], port.SpeedMbps));
    case RowSource::TxUtilization:
      return FormatUtilization(Utilization(rates[TxByte], rates[Tx], port.SpeedMbps));
    case RowSource::Total: return FormatCount(port.counters.totals.Counter[row.field]);
    case RowSource::Spare: break;
  }
  return " ";
}

std::string TotalCellText(int entry, const PortView& a, const PortView& b) {
  if (entry == 0) return KORVEX_TEXT_NOOP("KorvexText", "Total: 2 ports");
  // Names, link texts, rates and utilizations are not added up across ports, so entries 1 to 13
  // read "N/A".
  if (entry < kFirstTotalEntry) return entry < kRowCount ? "N/A" : " ";
  if (entry > kLastCounterEntry) return " ";
  // Entries 14 to 58 are all Total rows, which is what makes the field valid for the totals record
  // without a look at the source.
  const CounterField field = kRows[static_cast<size_t>(entry)].field;
  return FormatCountSum(a.counters.totals.Counter[field], b.counters.totals.Counter[field]);
}

// The test is on the shown text, so a utilization of 0.004, printed as "0.00", counts as zero,
// while "N/A" and the blank cell do not.
bool IsZeroCell(const std::string& text) { return text == "0" || text == "0.00"; }

}  // namespace counters
