#pragma once
// Which rate each meter value of the dashboard follows: per data-source index its names on
// receive and transmit groups, the group's rate slot, the chart it is drawn in.

#include "core/port_counters.h"
#include "platform/ui_text.h"

#include <array>
#include <cstdint>

namespace counters {

inline constexpr int kMeterGroups = 4;
inline constexpr int kRateSlots = 35;
inline constexpr int kGroupSources = 30;  // the last entry stays unused
inline constexpr int kChartsPerGroup = 5;
inline constexpr int kWiredSources = 29;

enum MeterChart : int { ChartNetwork, ChartFilters, ChartDetailErrors, ChartCollisions, ChartSize };
inline constexpr std::array<const char*, kChartsPerGroup> kChartPageNames{
    KORVEX_TEXT_NOOP("KorvexText", "Network"), KORVEX_TEXT_NOOP("KorvexText", "Filters"),
    KORVEX_TEXT_NOOP("KorvexText", "Detail Errors"), KORVEX_TEXT_NOOP("KorvexText", "Collisions"),
    KORVEX_TEXT_NOOP("KorvexText", "Size Distribution")};

// The group's own values that a slot can stand for instead of a port rate.
inline constexpr int kGroupUtilization = -1;
inline constexpr int kGroupErrorSum = -2;
inline constexpr int kNoSource = -3;

struct WiringSide {
  // In English as the monitor logs and alarms carry it; null: not wired on this side.
  const char* name;
  int slot;
  int field;  // a CounterField, kGroupUtilization or kGroupErrorSum
};

struct WiringEntry {
  WiringSide receive;
  WiringSide transmit;
  MeterChart chart;
};

extern const std::array<WiringEntry, kWiredSources> kMeterWiring;

// Groups 0 and 1 are receive groups, 2 and 3 transmit groups; 0 and 2 are port A's.
inline bool IsReceiveGroup(int group) { return group < 2; }
inline int GroupPort(int group) { return group % 2 == 0 ? 1 : 2; }
inline const WiringSide& WiringFor(int group, int index) {
  return IsReceiveGroup(group) ? kMeterWiring[static_cast<std::size_t>(index)].receive
                               : kMeterWiring[static_cast<std::size_t>(index)].transmit;
}
// Pie slices for the size distribution, lines for every other value.
inline int32_t SourceKind(int index) { return index >= 22 ? 1 : 0; }
// Whether a chart of the group has data: Network, Filters, Detail Errors and Size Distribution
// on receive groups, Network and Collisions on transmit groups.
bool ChartHasData(int group, int chart);
// Whether the chart keeps a history that Reset, close and the log save clear.
inline bool ChartHasHistory(int group, int chart) {
  return chart != ChartSize && ChartHasData(group, chart);
}
// The suffix of the chart's monitor log file, or null for a chart that is not saved.
const char* MonitorLogSuffix(int group, int chart);

}  // namespace counters
