#pragma once
// The meter dashboard without widgets: the groups in use, the rate slots and data sources the
// meters and charts point at, the thresholds, and the one-second sampling of the rates.

#include "core/port_counters.h"
#include "counters/meter_wiring.h"
#include "counters/monitor_data_source.h"
#include "counters/threshold_file.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace counters {

inline constexpr int32_t kTickCountWrap = 100000;
inline constexpr int kMinRefreshRate = 1;
inline constexpr int kMaxRefreshRate = 10;

// 10 or 100 Mbit/s for the link-up codes 0..7, 0 for a link that is down.
int32_t LinkSpeedMbps(uint16_t link_code);
// Line utilization in percent, truncated, at most 100; 0 without speed or traffic.
uint64_t UtilizationPercent(uint32_t bytes, uint32_t packets, int32_t speed_mbps);
// Frames of the minimum size a second at the line rate.
int32_t MaxPacketRateFor(bool is100Mbit);
// The refresh rate a typed or stored text gives: 1..10, 1 for anything else.
int32_t RefreshRateFromText(const std::string& text);
// The sample's time for log lines, "hh:nn:ss".
std::string SampleTimeText(std::time_t moment);

struct MeterDashboardModel {
  MeterDashboardModel();
  // The model is pointed into; it stays where it was made.
  MeterDashboardModel(const MeterDashboardModel&) = delete;
  MeterDashboardModel& operator=(const MeterDashboardModel&) = delete;

  std::array<std::string, kMeterGroups> GroupCaption;
  uint8_t GroupKind = 0;
  int32_t MaxPacketRate = 148810;
  std::array<std::array<const uint64_t*, kRateSlots>, kMeterGroups> RateSource{};
  std::array<uint64_t, kMeterGroups> Utilization{};
  std::array<uint64_t, kMeterGroups> ErrorSum{};
  std::string TimeText;
  std::string StampText;
  int32_t GroupCount = 0;
  int32_t RefreshRate = 1;
  int32_t TickCount = 0;
  std::array<int32_t, 2> PortSpeedMbps{};
  std::array<std::array<VikCounterDataSource, kGroupSources>, kMeterGroups> DataSources;
  T_COUNTERTHRESHOLD_Ravik Thresholds{};
  // The sampler's copies of both ports' rates: the rate slots point here, never at the records
  // the receive thread writes.
  std::array<PortCounters_T, 2> Rates{};

  // The kind of the mode (6: two receive groups, 2: four groups, else none) and the line speed.
  void Start(uint8_t kind, bool is100Mbit);
  // Fills the rate slots, the captions and the data sources of the groups in use.
  void Wire();
  // The data sources of one chart, in wiring order; empty for a chart without data.
  std::vector<VikCounterDataSource*> ChartSources(int group, int chart);

  // Step one of a tick: the times, the line speeds and the rates of both ports.
  void TakeSample(std::time_t now, const std::array<uint16_t, 2>& link_codes,
                  const std::array<PortCounters_T, 2>& rates);
  // The group's utilization and error sum from the rates taken.
  void ComputeGroup(int group);
  bool ChartsDue() const { return TickCount % RefreshRate == 0; }
  void AdvanceTick() { TickCount = (TickCount + 1) % kTickCountWrap; }
};

}  // namespace counters
