/*
 * Holds the figures behind the dashboard and does its arithmetic without widgets. Start fixes the
 * mode, then Wire points rate slots and data sources at the model's own members. In each tick
 * TakeSample overwrites the rates in place and ComputeGroup derives utilization and error sum from
 * them, so readers of the pointers see new values without wiring again.
 */
#include "counters/meter_dashboard_model.h"

#include "controls/convert_error.h"
#include "core/local_time.h"
#include "counters/counter_rows.h"
#include "platform/ui_text.h"

namespace counters {

// An unknown code counts as no link, and its speed of 0 makes the utilization 0.
int32_t LinkSpeedMbps(uint16_t link_code) {
  switch (link_code) {
    case 0:
    case 1:
    case 4:
    case 5: return 10;
    case 2:
    case 3:
    case 6:
    case 7: return 100;
    default: return 0;
  }
}

// Without speed it returns early, which also avoids dividing by zero. A wire rate of 25900000
// bit/s on a 100 Mbit/s line is 25.9 percent and gives 25.
uint64_t UtilizationPercent(uint32_t bytes, uint32_t packets, int32_t speed_mbps) {
  if (speed_mbps <= 0) return 0;
  const double percent = WireBitRate(8, bytes, packets) / 1000000.0 / speed_mbps * 100.0;
  return percent >= 100.0 ? 100 : static_cast<uint64_t>(percent);
}

// Integer division cuts the result: 148809 at 100 Mbit/s, 14880 at 10.
int32_t MaxPacketRateFor(bool is100Mbit) { return (is100Mbit ? 100000000 : 10000000) / 672; }

// Values out of range are not moved to the nearer end: "12" gives 1, not 10.
int32_t RefreshRateFromText(const std::string& text) {
  const std::optional<int32_t> rate = controls::parse_decimal_int(text);
  if (!rate || *rate < kMinRefreshRate || *rate > kMaxRefreshRate) return kMinRefreshRate;
  return *rate;
}

// Drops the 11 characters before the time; substr would throw on a shorter text.
std::string SampleTimeText(std::time_t moment) { return LocalDateTimeText(moment).substr(11); }

MeterDashboardModel::MeterDashboardModel() = default;

void MeterDashboardModel::Start(uint8_t kind, bool is100Mbit) {
  GroupKind = kind;
  // Any other kind leaves no groups, so the loops over GroupCount do nothing.
  GroupCount = kind == 6 ? 2 : kind == 2 ? 4 : 0;
  MaxPacketRate = MaxPacketRateFor(is100Mbit);
}

void MeterDashboardModel::Wire() {
  if (GroupKind == 2) {
    // In English as the alarms carry them; the tabs show them translated.
    GroupCaption = {
        KORVEX_TEXT_NOOP("KorvexText", "Port A Rx"), KORVEX_TEXT_NOOP("KorvexText", "Port B Rx"),
        KORVEX_TEXT_NOOP("KorvexText", "Port A Tx"), KORVEX_TEXT_NOOP("KorvexText", "Port B Tx")};
  } else {
    GroupCaption[0] = "A->B";
    GroupCaption[1] = "B->A";
  }
  for (int g = 0; g < GroupCount; ++g) {
    auto& slots = RateSource[static_cast<std::size_t>(g)];
    const uint64_t* const port_rates = Rates[static_cast<std::size_t>(GroupPort(g) - 1)].Counter;
    for (int i = 0; i < kWiredSources; ++i) {
      const WiringSide& side = WiringFor(g, i);
      // A source without a name on this side is skipped, and ComputeGroup reads a null slot as 0.
      if (!side.name) continue;
      // Two special field values choose the group's computed figures; all others index the port's
      // counters.
      const uint64_t* source =
          side.field == kGroupUtilization ? &Utilization[static_cast<std::size_t>(g)]
          : side.field == kGroupErrorSum  ? &ErrorSum[static_cast<std::size_t>(g)]
                                          : &port_rates[side.field];
      slots[static_cast<std::size_t>(side.slot)] = source;
      DataSources[static_cast<std::size_t>(g)][static_cast<std::size_t>(i)] = VikCounterDataSource{
          SourceKind(i),        source, 1, side.name, GroupCaption[static_cast<std::size_t>(g)],
          &Thresholds.Value[i], 0};
    }
  }
}

// Returns pointers into DataSources, which are filled only after Wire.
std::vector<VikCounterDataSource*> MeterDashboardModel::ChartSources(int group, int chart) {
  std::vector<VikCounterDataSource*> sources;
  if (group >= GroupCount || !ChartHasData(group, chart)) return sources;
  for (int i = 0; i < kWiredSources; ++i)
    if (kMeterWiring[static_cast<std::size_t>(i)].chart == chart && WiringFor(group, i).name)
      sources.push_back(&DataSources[static_cast<std::size_t>(group)][static_cast<std::size_t>(i)]);
  return sources;
}

void MeterDashboardModel::TakeSample(std::time_t now, const std::array<uint16_t, 2>& link_codes,
                                     const std::array<PortCounters_T, 2>& rates) {
  TimeText = SampleTimeText(now);
  StampText = LocalDateTimeText(now);
  for (std::size_t p = 0; p < 2; ++p) PortSpeedMbps[p] = LinkSpeedMbps(link_codes[p]);
  Rates = rates;
}

// Needs the rates of TakeSample. Slot 3 holds the bytes and slot 0 the packets; errors are the sum
// of slots 14 to 20 for receive groups and 21 to 25 for the others.
void MeterDashboardModel::ComputeGroup(int group) {
  const auto g = static_cast<std::size_t>(group);
  const auto& slots = RateSource[g];
  auto rate = [&slots](int slot) {
    return slots[static_cast<std::size_t>(slot)] ? *slots[static_cast<std::size_t>(slot)] : 0;
  };
  // The utilization takes the low 32 bits of the rates, as the tester's rates always fit.
  Utilization[g] =
      UtilizationPercent(static_cast<uint32_t>(rate(3)), static_cast<uint32_t>(rate(0)),
                         PortSpeedMbps[static_cast<std::size_t>(GroupPort(group) - 1)]);
  const int first = IsReceiveGroup(group) ? 14 : 21;
  const int last = IsReceiveGroup(group) ? 20 : 25;
  uint64_t sum = 0;
  for (int slot = first; slot <= last; ++slot) sum += rate(slot);
  ErrorSum[g] = sum;
}

}  // namespace counters
