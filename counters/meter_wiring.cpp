/*
 * Holds the table that ties each data source of a meter group to a rate slot, a field and a chart,
 * with one side for receive and one for transmit groups. WiringFor in the header picks the side;
 * the functions here answer, by the same split, which charts have data and which are logged. Table
 * and functions have to agree when a row is added or moved.
 */
#include "counters/meter_wiring.h"

#include "platform/ui_text.h"

namespace counters {

namespace {
// Fills the side a value is not wired on. The null name marks it, and -1 is no usable slot, so the
// name has to be tested first.
constexpr WiringSide kNone{nullptr, -1, kNoSource};
}  // namespace

// The row number is the data-source index, so the order matters: SourceKind makes the rows from
// 22, Undersize, pie slices. The slot is a separate number with gaps: row 6 has slot 7, row 22
// slot 26. WiringFor(2, 5) takes the transmit side of the Multicast row, which is kNone.
const std::array<WiringEntry, kWiredSources> kMeterWiring{{
    {{KORVEX_TEXT_NOOP("KorvexText", "Rx Packet/s"), 0, Rx},
     {KORVEX_TEXT_NOOP("KorvexText", "Tx Packet/s"), 0, Tx},
     ChartNetwork},
    {{KORVEX_TEXT_NOOP("KorvexText", "Rx Utilization"), 1, kGroupUtilization},
     {KORVEX_TEXT_NOOP("KorvexText", "Tx Utilization"), 1, kGroupUtilization},
     ChartNetwork},
    {{KORVEX_TEXT_NOOP("KorvexText", "Error/s"), 2, kGroupErrorSum},
     {KORVEX_TEXT_NOOP("KorvexText", "Collision/s"), 2, kGroupErrorSum},
     ChartNetwork},
    {{KORVEX_TEXT_NOOP("KorvexText", "Rx Byte/s"), 3, RxByte},
     {KORVEX_TEXT_NOOP("KorvexText", "Tx Byte/s"), 3, TxByte},
     ChartNetwork},
    {{KORVEX_TEXT_NOOP("KorvexText", "Broadcast/s"), 4, RxBC}, kNone, ChartNetwork},
    {{KORVEX_TEXT_NOOP("KorvexText", "Multicast/s"), 5, RxMC}, kNone, ChartNetwork},
    {{KORVEX_TEXT_NOOP("KorvexText", "Filter1 Packet/s"), 7, U1}, kNone, ChartFilters},
    {{KORVEX_TEXT_NOOP("KorvexText", "Filter1 Byte/s"), 8, U1_Byte}, kNone, ChartFilters},
    {{KORVEX_TEXT_NOOP("KorvexText", "Filter2 Packet/s"), 9, U2}, kNone, ChartFilters},
    {{KORVEX_TEXT_NOOP("KorvexText", "Filter2 Byte/s"), 10, U2_Byte}, kNone, ChartFilters},
    {{KORVEX_TEXT_NOOP("KorvexText", "TCP Checksum Error/s"), 14, TCPchkErr},
     kNone,
     ChartDetailErrors},
    {{KORVEX_TEXT_NOOP("KorvexText", "IP Checksum Error/s"), 15, IPchkErr},
     kNone,
     ChartDetailErrors},
    {{KORVEX_TEXT_NOOP("KorvexText", "Alignment Error/s"), 16, AlignErr}, kNone, ChartDetailErrors},
    {{KORVEX_TEXT_NOOP("KorvexText", "Dribble Error/s"), 17, Dribble}, kNone, ChartDetailErrors},
    {{KORVEX_TEXT_NOOP("KorvexText", "CRC Error/s"), 18, CRCErr}, kNone, ChartDetailErrors},
    {{KORVEX_TEXT_NOOP("KorvexText", "DI Error/s"), 19, DIErr}, kNone, ChartDetailErrors},
    {{KORVEX_TEXT_NOOP("KorvexText", "Sequence Miss/s"), 20, SERErr}, kNone, ChartDetailErrors},
    {kNone, {KORVEX_TEXT_NOOP("KorvexText", "Total Collision/s"), 21, TotalCo}, ChartCollisions},
    {kNone, {KORVEX_TEXT_NOOP("KorvexText", "Single Collision/s"), 22, SingleCo}, ChartCollisions},
    {kNone, {KORVEX_TEXT_NOOP("KorvexText", "Multi Collision/s"), 23, MultiCo}, ChartCollisions},
    {kNone, {KORVEX_TEXT_NOOP("KorvexText", "Ex Collision/s"), 24, EXCol}, ChartCollisions},
    {kNone, {KORVEX_TEXT_NOOP("KorvexText", "Late Collision/s"), 25, LateCol}, ChartCollisions},
    {{KORVEX_TEXT_NOOP("KorvexText", "Undersize/s"), 26, Undersize}, kNone, ChartSize},
    {{KORVEX_TEXT_NOOP("KorvexText", "64-127 Bytes/s"), 27, Rx64_127}, kNone, ChartSize},
    {{KORVEX_TEXT_NOOP("KorvexText", "128-255 Bytes/s"), 28, Rx128_255}, kNone, ChartSize},
    {{KORVEX_TEXT_NOOP("KorvexText", "256-511 Bytes/s"), 29, Rx256_511}, kNone, ChartSize},
    {{KORVEX_TEXT_NOOP("KorvexText", "512-1023 Bytes/s"), 30, Rx512_1023}, kNone, ChartSize},
    {{KORVEX_TEXT_NOOP("KorvexText", "1024-1518 Bytes/s"), 31, Rx1024_1518}, kNone, ChartSize},
    {{KORVEX_TEXT_NOOP("KorvexText", "Oversize/s"), 32, Oversize}, kNone, ChartSize},
}};

// Follows the table: no receive side is in the collisions chart, and transmit sides occur only in
// the network and collisions charts. `chart` has to be a MeterChart value, as a receive group
// answers true for other numbers too.
bool ChartHasData(int group, int chart) {
  if (IsReceiveGroup(group)) return chart != ChartCollisions;
  return chart == ChartNetwork || chart == ChartCollisions;
}

// Null for the same charts that ChartHasHistory denies, so the size distribution has data but no
// file. Both groups of a direction share a suffix; the part before it has to tell them apart.
const char* MonitorLogSuffix(int group, int chart) {
  if (IsReceiveGroup(group)) {
    switch (chart) {
      case ChartNetwork: return "_rxne.csv";
      case ChartFilters: return "_rxfi.csv";
      case ChartDetailErrors: return "_rxer.csv";
      default: return nullptr;
    }
  }
  switch (chart) {
    case ChartNetwork: return "_txne.csv";
    case ChartCollisions: return "_txco.csv";
    default: return nullptr;
  }
}

}  // namespace counters
