#include "counters/meter_wiring.h"

namespace counters {

namespace {
constexpr WiringSide kNone{nullptr, -1, kNoSource};
}  // namespace

const std::array<WiringEntry, kWiredSources> kMeterWiring{{
    {{"Rx Packet/s", 0, Rx}, {"Tx Packet/s", 0, Tx}, ChartNetwork},
    {{"Rx Utilization", 1, kGroupUtilization}, {"Tx Utilization", 1, kGroupUtilization}, ChartNetwork},
    {{"Error/s", 2, kGroupErrorSum}, {"Collision/s", 2, kGroupErrorSum}, ChartNetwork},
    {{"Rx Byte/s", 3, RxByte}, {"Tx Byte/s", 3, TxByte}, ChartNetwork},
    {{"Broadcast/s", 4, RxBC}, kNone, ChartNetwork},
    {{"Multicast/s", 5, RxMC}, kNone, ChartNetwork},
    {{"Filter1 Packet/s", 7, U1}, kNone, ChartFilters},
    {{"Filter1 Byte/s", 8, U1_Byte}, kNone, ChartFilters},
    {{"Filter2 Packet/s", 9, U2}, kNone, ChartFilters},
    {{"Filter2 Byte/s", 10, U2_Byte}, kNone, ChartFilters},
    {{"TCP Checksum Error/s", 14, TCPchkErr}, kNone, ChartDetailErrors},
    {{"IP Checksum Error/s", 15, IPchkErr}, kNone, ChartDetailErrors},
    {{"Alignment Error/s", 16, AlignErr}, kNone, ChartDetailErrors},
    {{"Dribble Error/s", 17, Dribble}, kNone, ChartDetailErrors},
    {{"CRC Error/s", 18, CRCErr}, kNone, ChartDetailErrors},
    {{"DI Error/s", 19, DIErr}, kNone, ChartDetailErrors},
    {{"Sequence Miss/s", 20, SERErr}, kNone, ChartDetailErrors},
    {kNone, {"Total Collision/s", 21, TotalCo}, ChartCollisions},
    {kNone, {"Single Collision/s", 22, SingleCo}, ChartCollisions},
    {kNone, {"Multi Collision/s", 23, MultiCo}, ChartCollisions},
    {kNone, {"Ex Collision/s", 24, EXCol}, ChartCollisions},
    {kNone, {"Late Collision/s", 25, LateCol}, ChartCollisions},
    {{"Undersize/s", 26, Undersize}, kNone, ChartSize},
    {{"64-127 Bytes/s", 27, Rx64_127}, kNone, ChartSize},
    {{"128-255 Bytes/s", 28, Rx128_255}, kNone, ChartSize},
    {{"256-511 Bytes/s", 29, Rx256_511}, kNone, ChartSize},
    {{"512-1023 Bytes/s", 30, Rx512_1023}, kNone, ChartSize},
    {{"1024-1518 Bytes/s", 31, Rx1024_1518}, kNone, ChartSize},
    {{"Oversize/s", 32, Oversize}, kNone, ChartSize},
}};

bool ChartHasData(int group, int chart) {
  if (IsReceiveGroup(group)) return chart != ChartCollisions;
  return chart == ChartNetwork || chart == ChartCollisions;
}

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
