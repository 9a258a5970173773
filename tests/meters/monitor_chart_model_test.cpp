/*
 * Drives the chart model from numbers the test owns and reads back what the model shows of them.
 * Host hands the model pointers to its arrays, so a test writes a number and calls Refresh, which
 * takes one sample. Indices start at 0 after a reset, so n refreshes end at index n - 1.
 * MarkerOffset is a global that outlives a test, and building a chart puts it back to 10, so
 * another offset has to be set after the Host is built.
 */
#include "counters/monitor_chart_model.h"

#include "counters/axis_labels.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace {
using counters::MonitorChartModel;
using counters::VikCounterAlarmList;
using counters::VikCounterDataSource;

// A host with n line sources (or pie slices) over values it owns.
struct Host {
  // n may be at most 12, the size of the arrays. The reset comes last and leaves a single heading
  // line in the history.
  explicit Host(int n, int32_t kind = 0, int32_t threshold = 1000) {
    for (int i = 0; i < n; ++i) {
      thresholds[i] = threshold;
      sources[i].kind = kind;
      // The addresses lie inside this Host, so a copied Host would have sources that still read
      // the old one's arrays.
      sources[i].value = &values[i];
      sources[i].threshold = &thresholds[i];
      sources[i].name = "V" + std::to_string(i);
      sources[i].label = "Port A";
      list.push_back(&sources[i]);
    }
    chart.SetEnvironment(&time, &stamp, &alarms);
    chart.SetDataSource(list);
    chart.SetSampleTime(1);
    chart.ResetHistory();
  }
  void Refreshes(int count) {
    for (int i = 0; i < count; ++i) chart.Refresh();
  }

  std::array<uint64_t, 12> values{};
  std::array<int32_t, 12> thresholds{};
  std::array<VikCounterDataSource, 12> sources;
  std::vector<VikCounterDataSource*> list;
  std::string time = "14:03:25";
  std::string stamp = "2026/12/26 14:03:25";
  VikCounterAlarmList alarms;
  // Declared last and so destroyed first, while the strings, sources and alarm list it was pointed
  // at still exist.
  MonitorChartModel chart;
};

TEST(MonitorChart, HistoryHeadingAndSampleLines) {
  Host host(2);
  host.sources[0].name = "Rx Packet/s";
  host.sources[1].name = "Rx Byte/s";
  // Host already made a heading with V0 and V1. Setting the sources again makes one with the new
  // names, and the reset drops the earlier lines.
  host.chart.SetDataSource(host.list);
  host.chart.ResetHistory();
  EXPECT_EQ(host.chart.HistoryText(), "Time,Rx Packet/s,Rx Byte/s\r\n");
  host.values[0] = 1488;
  host.values[1] = 95232;
  host.chart.Refresh();
  EXPECT_EQ(host.chart.HistoryText(), "Time,Rx Packet/s,Rx Byte/s\r\n\"14:03:25\",1488,95232\r\n");
}

TEST(MonitorChart, HistoryValuesHaveFifteenSignificantDigits) {
  // 1000000000000000 has 16 digits, one too many, so it turns to exponent form. The largest 64-bit
  // number is rounded up at its fifteenth digit, from 5 to 6.
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0"},
      {999999999999999ULL, "999999999999999"},
      {1000000000000000ULL, "1E15"},
      {18446744073709551615ULL, "1.84467440737096E19"},
      {3000000000ULL, "3000000000"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(counters::HistoryValueText(value), text);
}

TEST(MonitorChart, AlarmsAtEverySampleTimeWhileAtOrAboveTheThreshold) {
  struct Case {
    int32_t sample_time;
    uint64_t value;
    int32_t threshold;
    int refreshes;
    std::size_t alarms;
  };
  // In the ~0ULL row, -1 converted to unsigned 64 bits would equal the value and raise an alarm,
  // so the threshold's sign has to count before the two are compared.
  const Case cases[] = {
      {10, 5000, 1000, 21, 3},                         // sample indices 0, 10 and 20
      {10, 5000, 1000, 20, 2}, {1, 1000, 1000, 5, 5},  // equal raises
      {1, 999, 1000, 5, 0},    {1, 5000, -1, 5, 0},    // a negative threshold never raises
      {1, ~0ULL, -1, 5, 0},    {0, 5000, 1000, 3, 3},  // a sample time below 1 counts as 1
      {-4, 5000, 1000, 3, 3},
  };
  for (const Case& c : cases) {
    Host host(1, 0, c.threshold);
    host.chart.SetSampleTime(c.sample_time);
    host.values[0] = c.value;
    host.Refreshes(c.refreshes);
    EXPECT_EQ(host.alarms.size(), c.alarms)
        << c.sample_time << " " << c.value << " " << c.threshold;
  }
}

TEST(MonitorChart, AlarmEntryAndFirstAlarmIcon) {
  Host host(2);
  host.sources[0].name = "Rx Packet/s";
  host.values[0] = 1500;
  host.chart.Refresh();
  ASSERT_EQ(host.alarms.size(), 1u);
  EXPECT_EQ(host.alarms[0]->message, "Rx Packet/s: Current value=1500, Threshold=1000");
  EXPECT_EQ(host.alarms[0]->stamp, host.stamp);
  EXPECT_EQ(host.alarms[0]->label, "Port A");
  EXPECT_EQ(host.sources[0].alarm, 1);
  EXPECT_TRUE(host.chart.AlarmIconShown(0));
  EXPECT_FALSE(host.chart.AlarmIconShown(1));
  // The value has not dropped in between, and still a second entry is added: an alarm that is
  // already on does not hold back the next.
  host.chart.Refresh();
  EXPECT_EQ(host.alarms.size(), 2u);
  // Flags and icons stay over a reset.
  host.chart.ResetHistory();
  EXPECT_TRUE(host.chart.AlarmIconShown(0));
}

TEST(MonitorChart, AlarmTextShowsLargeValuesUnsigned) {
  Host host(1);
  host.sources[0].name = "Rx Byte/s";
  // Above 2147483647, the largest signed 32-bit number; printed as one it would read -1294967296.
  host.values[0] = 3000000000ULL;
  host.chart.Refresh();
  ASSERT_EQ(host.alarms.size(), 1u);
  EXPECT_EQ(host.alarms[0]->message, "Rx Byte/s: Current value=3000000000, Threshold=1000");
}

TEST(MonitorChart, TimeWindowSlidesFromSample61) {
  Host host(1);
  // The left edge is the newest index less 60, but not below 0: 61 refreshes end at index 60 and
  // give 0, 62 give 1, 101 give 40.
  const std::pair<int, int32_t> cases[] = {{1, 0}, {61, 0}, {62, 1}, {101, 40}};
  int done = 0;
  for (const auto& [refreshes, left] : cases) {
    host.Refreshes(refreshes - done);
    done = refreshes;
    EXPECT_EQ(host.chart.WindowLeft(), left) << "sample " << refreshes - 1;
  }
}

TEST(MonitorChart, MarkerAndLegendValueAtSample100) {
  Host host(1);
  counters::MarkerOffset = 10;
  for (int i = 0; i <= 100; ++i) {
    // Seven times the index, so the legend tells which sample it read. The window starts at 100 -
    // 60 = 40, the marker stands 10 further at 50, and 50 * 7 = 350.
    host.values[0] = static_cast<uint64_t>(i) * 7;
    host.chart.Refresh();
  }
  EXPECT_EQ(host.chart.SampleIndex(), 100);
  EXPECT_EQ(host.chart.MarkerX(), 50);
  EXPECT_EQ(host.chart.LegendValue(0), 350u);
}

TEST(MonitorChart, LegendShowsZeroBeforeTheMarkerIsReached) {
  Host host(1);
  counters::MarkerOffset = 10;
  host.values[0] = 77;
  host.Refreshes(5);
  EXPECT_EQ(host.chart.LegendValue(0), 0u);
  // Five refreshes end at index 4; six more reach index 10, where the marker stands.
  host.Refreshes(6);
  EXPECT_EQ(host.chart.LegendValue(0), 77u);
}

TEST(MonitorChart, EveryConstructionPutsTheMarkerOffsetBackTo10) {
  counters::MarkerOffset = 33;
  MonitorChartModel chart;
  EXPECT_EQ(counters::MarkerOffset, 10);
  // The span from 100 to 400 holds 60 positions of 300 / 60 = 5 pixels, and (130 - 100) / 5 = 6. A
  // span of 30 would give less than a pixel, which is raised to 1, so 30 / 1 = 30.
  EXPECT_EQ(counters::MarkerOffsetForClick(130, 100, 400), 6);  // 5 pixels a position
  EXPECT_EQ(counters::MarkerOffsetForClick(99, 100, 400), -1);
  EXPECT_EQ(counters::MarkerOffsetForClick(401, 100, 400), -1);
  EXPECT_EQ(counters::MarkerOffsetForClick(130, 100, 130), 30);  // at least a pixel a position
}

TEST(MonitorChart, ValueAxisMaximum) {
  struct Case {
    uint64_t value;
    double maximum;
  };
  const Case cases[] = {{0, 1000}, {1, 1000}, {10, 110}, {1000, 1300}};
  for (const Case& c : cases) {
    // A fresh chart for each case, because the axis follows the samples still kept. The maximum
    // does not simply grow with the value: 1 gives 1000, but 10 gives 110.
    Host host(1);
    host.values[0] = c.value;
    host.chart.Refresh();
    EXPECT_DOUBLE_EQ(host.chart.AxisMaximum(), c.maximum) << c.value;
  }
}

TEST(MonitorChart, FlatSeriesKeepsItsAxis) {
  Host host(2);
  host.values = {500, 20};
  host.chart.Refresh();
  const double first = host.chart.AxisMaximum();
  // Would fail if the axis were worked out from its own last maximum and crept up with repeated
  // samples.
  host.Refreshes(50);
  EXPECT_DOUBLE_EQ(host.chart.AxisMaximum(), first);
}

TEST(MonitorChart, ResetAfterSample100ShowsTheFirstWindow) {
  Host host(1);
  host.Refreshes(101);
  ASSERT_EQ(host.chart.WindowLeft(), 40);
  host.chart.ResetHistory();
  EXPECT_EQ(host.chart.WindowLeft(), 0);
  EXPECT_EQ(host.chart.SampleIndex(), -1);
  EXPECT_EQ(host.chart.HistoryLineCount(), 1u);
  EXPECT_TRUE(host.chart.Points(0).empty());
  host.chart.Refresh();
  EXPECT_EQ(host.chart.WindowLeft(), 0);
}

TEST(MonitorChart, KeepsTheNewest86400Samples) {
  Host host(2);
  // Samples 0 to 86404 are taken and the five oldest go, so the first one kept is sample 5 with
  // the value 5. The heading is not counted in the limit.
  const int total = static_cast<int>(counters::kMaxChartSamples) + 5;
  for (int i = 0; i < total; ++i) {
    host.values[0] = static_cast<uint64_t>(i);
    host.chart.Refresh();
  }
  EXPECT_EQ(host.chart.HistoryLineCount(), counters::kMaxChartSamples + 1);
  EXPECT_EQ(host.chart.HistoryLines().front(), "Time,V0,V1");
  EXPECT_EQ(host.chart.HistoryLines()[1], "\"14:03:25\",5,0");
  EXPECT_EQ(host.chart.Points(0).size(), counters::kMaxChartSamples);
  EXPECT_EQ(host.chart.FirstPointX(), 5);
  EXPECT_EQ(host.chart.Points(0).front(), 5);
  // The legend still reads the marker's sample.
  EXPECT_EQ(host.chart.LegendValue(0), static_cast<uint64_t>(host.chart.MarkerX()));
}

TEST(MonitorChart, DroppedMaximumLowersTheAxis) {
  Host host(1);
  host.values[0] = 1000000;
  host.chart.Refresh();
  host.values[0] = 10;
  // Exactly enough samples to push out the single 1000000; the axis is then that of a chart
  // holding only 10s.
  host.Refreshes(static_cast<int>(counters::kMaxChartSamples));
  EXPECT_DOUBLE_EQ(host.chart.AxisMaximum(), 110);
}

TEST(MonitorChart, SourcesPastTheTenthAreIgnored) {
  Host host(12);
  EXPECT_EQ(host.chart.SourceCount(), 10);
  EXPECT_EQ(host.chart.HistoryHeader(), "Time,V0,V1,V2,V3,V4,V5,V6,V7,V8,V9");
  host.chart.Refresh();
}

TEST(MonitorChart, EmptySourceListChangesNothing) {
  Host host(2);
  // An empty list is passed over whole: the old sources stay, and no second heading is added as it
  // is for a list with sources.
  host.chart.SetDataSource({});
  EXPECT_EQ(host.chart.SourceCount(), 2);
  EXPECT_EQ(host.chart.HistoryText(), "Time,V0,V1\r\n");
}

TEST(MonitorChart, NullValueReadsZero) {
  Host host(1);
  host.sources[0].value = nullptr;
  host.chart.Refresh();
  EXPECT_EQ(host.chart.HistoryLines().back(), "\"14:03:25\",0");
}

TEST(MonitorChart, PieRefreshAfterResetRebuildsItsSlices) {
  Host host(3, 1);
  EXPECT_TRUE(host.chart.IsPie());
  host.values = {5, 6, 7};
  host.chart.Refresh();
  EXPECT_EQ(host.chart.SliceValue(2), 7);
  host.chart.ResetHistory();
  EXPECT_FALSE(host.chart.HasSlices());
  host.chart.Refresh();
  EXPECT_TRUE(host.chart.HasSlices());
  // A pie's legend does not wait for the marker: one refresh after the reset, a line chart would
  // still show 0 here.
  EXPECT_EQ(host.chart.LegendValue(1), 6u);
}

TEST(MonitorChart, WritesTheHistoryByteForByte) {
  testsupport::TempFolder folder;
  Host host(2);
  host.values = {1, 2};
  host.Refreshes(2);
  const std::filesystem::path file = folder.path() / "log.csv";
  ASSERT_TRUE(host.chart.WriteHistory(file));
  EXPECT_EQ(testsupport::ReadFile(file), "Time,V0,V1\r\n\"14:03:25\",1,2\r\n\"14:03:25\",1,2\r\n");
  // No folder: the write fails and the history stays.
  EXPECT_FALSE(host.chart.WriteHistory(folder.path() / "missing" / "log.csv"));
  EXPECT_EQ(host.chart.HistoryLineCount(), 3u);
}

TEST(MonitorChart, NewSourcesAddTheirHeadingToTheHistory) {
  Host host(1);
  host.chart.Refresh();
  host.chart.SetDataSource(host.list);
  EXPECT_EQ(host.chart.HistoryText(), "Time,V0\r\n\"14:03:25\",0\r\nTime,V0\r\n");
}

}  // namespace

// The value axis's labels: short, with a unit prefix, never longer than five characters.
TEST(MonitorChartAxis, ValuesScaledToUnits) {
  // 999999 is 999.999k, which would round to 1000k and so moves on to the next prefix as 1M.
  const std::vector<std::pair<double, std::string>> cases = {
      {1, "1"},        {10, "10"},     {100, "100"},        {999, "999"},
      {1000, "1k"},    {1500, "1.5k"}, {10000, "10k"},      {100000, "100k"},
      {1.7e6, "1.7M"}, {1e6, "1M"},    {123456789, "123M"}, {1e9, "1G"},
      {2.5e10, "25G"}, {1e12, "1T"},   {999999, "1M"}};
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(counters::ScaledValueText(value), text) << value;
    EXPECT_LE(counters::ScaledValueText(value).size(), 5u) << value;
  }
}

TEST(MonitorChartAxis, DecadesOfTheRange) {
  // Both ends of the range count when they are powers of ten. The doubles are compared exactly.
  EXPECT_EQ(counters::DecadeTicks(1, 1.7e6), (std::vector<double>{1, 10, 100, 1e3, 1e4, 1e5, 1e6}));
  EXPECT_EQ(counters::DecadeTicks(1, 1000), (std::vector<double>{1, 10, 100, 1000}));
  EXPECT_EQ(counters::DecadeTicks(5, 50), (std::vector<double>{10}));
  EXPECT_TRUE(counters::DecadeTicks(1, 0).empty());
}
