// The dashboard's headless parts: the wiring table, the sampler's arithmetic, the refresh-rate
// file, the alarm rows and day files, and the meter log reader.
#include "core/local_time.h"
#include "counters/alarm_log_model.h"
#include "counters/meter_dashboard_model.h"
#include "counters/meter_log_reader.h"
#include "counters/meter_refresh_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {
using namespace counters;

// Local time is UTC in these tests, whatever the machine says.
struct PinnedZone : ::testing::Environment {
  // The final 1 overwrites a TZ that is already set, and tzset makes the C library read it again.
  // The expected stamps and the dates in the file names depend on this.
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
};
// Registered while statics are initialised, so it is in place before the tests run. The test
// framework takes ownership of the object, which is why nothing here deletes it.
const auto* const pinned_zone = ::testing::AddGlobalTestEnvironment(new PinnedZone);

constexpr std::time_t kDay1Noon = 1798286400;  // 2026-12-26 12:00:00 UTC
// Exactly one day later, so a write at this time belongs in the file for 20261227.
constexpr std::time_t kDay2Noon = kDay1Noon + 86400;

// One expected row of the wiring. The index picks the data source, its wiring table entry and its
// threshold, while slot is the separate position in RateSource. The field is a counter index or
// one of the two computed values, kGroupUtilization and kGroupErrorSum.
struct WiredCase {
  int index;
  const char* name;
  int slot;
  int32_t kind;
  MeterChart chart;
  int field;
};

// Compares addresses, not numbers: a source has to point into the model's own arrays, so a new
// sample shows through it without wiring again. An empty case list therefore asserts that the
// whole group is unwired.
void ExpectWiring(MeterDashboardModel& model, int group, const std::vector<WiredCase>& cases) {
  std::set<int> wired;
  for (const WiredCase& c : cases) {
    SCOPED_TRACE(c.name);
    wired.insert(c.index);
    const VikCounterDataSource& source = model.DataSources[group][c.index];
    EXPECT_EQ(source.name, c.name);
    EXPECT_EQ(source.kind, c.kind);
    EXPECT_EQ(source.enabled, 1);
    EXPECT_EQ(source.alarm, 0);
    EXPECT_EQ(source.label, model.GroupCaption[group]);
    // The threshold is chosen by source index alone, so groups that use the same index share one
    // limit.
    EXPECT_EQ(source.threshold, &model.Thresholds.Value[c.index]);
    EXPECT_EQ(model.RateSource[group][c.slot], source.value);
    // The two computed values are kept per group, the counters per port. GroupPort counts ports
    // from 1, hence the subtraction: group 3 belongs to port 2 and reads Rates[1].
    const uint64_t* expected = c.field == kGroupUtilization ? &model.Utilization[group]
                               : c.field == kGroupErrorSum
                                   ? &model.ErrorSum[group]
                                   : &model.Rates[GroupPort(group) - 1].Counter[c.field];
    EXPECT_EQ(source.value, expected);
    EXPECT_EQ(kMeterWiring[c.index].chart, c.chart);
  }
  // Indexes without a case must stay null. In a receive group these are the collision sources 17
  // to 21, so a source wired by mistake fails here.
  for (int i = 0; i < kGroupSources; ++i) {
    if (!wired.count(i)) {
      EXPECT_EQ(model.DataSources[group][i].value, nullptr) << "index " << i;
    }
  }
}

// Index and slot drift apart: they agree up to 5, then index 6 sits in slot 7 and index 10 in slot
// 14. The size sources, 22 to 28, are the ones with kind 1.
const std::vector<WiredCase> kReceiveCases{
    {0, "Rx Packet/s", 0, 0, ChartNetwork, Rx},
    {1, "Rx Utilization", 1, 0, ChartNetwork, kGroupUtilization},
    {2, "Error/s", 2, 0, ChartNetwork, kGroupErrorSum},
    {3, "Rx Byte/s", 3, 0, ChartNetwork, RxByte},
    {4, "Broadcast/s", 4, 0, ChartNetwork, RxBC},
    {5, "Multicast/s", 5, 0, ChartNetwork, RxMC},
    {6, "Filter1 Packet/s", 7, 0, ChartFilters, U1},
    {7, "Filter1 Byte/s", 8, 0, ChartFilters, U1_Byte},
    {8, "Filter2 Packet/s", 9, 0, ChartFilters, U2},
    {9, "Filter2 Byte/s", 10, 0, ChartFilters, U2_Byte},
    {10, "TCP Checksum Error/s", 14, 0, ChartDetailErrors, TCPchkErr},
    {11, "IP Checksum Error/s", 15, 0, ChartDetailErrors, IPchkErr},
    {12, "Alignment Error/s", 16, 0, ChartDetailErrors, AlignErr},
    {13, "Dribble Error/s", 17, 0, ChartDetailErrors, Dribble},
    {14, "CRC Error/s", 18, 0, ChartDetailErrors, CRCErr},
    {15, "DI Error/s", 19, 0, ChartDetailErrors, DIErr},
    {16, "Sequence Miss/s", 20, 0, ChartDetailErrors, SERErr},
    {22, "Undersize/s", 26, 1, ChartSize, Undersize},
    {23, "64-127 Bytes/s", 27, 1, ChartSize, Rx64_127},
    {24, "128-255 Bytes/s", 28, 1, ChartSize, Rx128_255},
    {25, "256-511 Bytes/s", 29, 1, ChartSize, Rx256_511},
    {26, "512-1023 Bytes/s", 30, 1, ChartSize, Rx512_1023},
    {27, "1024-1518 Bytes/s", 31, 1, ChartSize, Rx1024_1518},
    {28, "Oversize/s", 32, 1, ChartSize, Oversize},
};

// Index 2 carries the error sum here too, but under the name "Collision/s", so it shares its
// threshold with "Error/s" of the receive groups. Indexes 4 to 16 and 22 to 28 have no transmit
// source.
const std::vector<WiredCase> kTransmitCases{
    {0, "Tx Packet/s", 0, 0, ChartNetwork, Tx},
    {1, "Tx Utilization", 1, 0, ChartNetwork, kGroupUtilization},
    {2, "Collision/s", 2, 0, ChartNetwork, kGroupErrorSum},
    {3, "Tx Byte/s", 3, 0, ChartNetwork, TxByte},
    {17, "Total Collision/s", 21, 0, ChartCollisions, TotalCo},
    {18, "Single Collision/s", 22, 0, ChartCollisions, SingleCo},
    {19, "Multi Collision/s", 23, 0, ChartCollisions, MultiCo},
    {20, "Ex Collision/s", 24, 0, ChartCollisions, EXCol},
    {21, "Late Collision/s", 25, 0, ChartCollisions, LateCol},
};

TEST(DashboardWiring, TapKindWiresTwoReceiveGroups) {
  MeterDashboardModel model;
  model.Start(6, true);
  model.Wire();
  EXPECT_EQ(model.GroupCount, 2);
  EXPECT_EQ(model.GroupCaption[0], "A->B");
  EXPECT_EQ(model.GroupCaption[1], "B->A");
  for (int g = 0; g < 2; ++g) ExpectWiring(model, g, kReceiveCases);
  for (int g = 2; g < 4; ++g) ExpectWiring(model, g, {});
}

// The groups are ordered by direction first and port second: both receive groups, then both
// transmit groups. Code that finds the port from a group number relies on this order.
TEST(DashboardWiring, PgKindWiresFourGroups) {
  MeterDashboardModel model;
  model.Start(2, true);
  model.Wire();
  EXPECT_EQ(model.GroupCount, 4);
  const std::array<std::string, 4> captions{"Port A Rx", "Port B Rx", "Port A Tx", "Port B Tx"};
  EXPECT_EQ(model.GroupCaption, captions);
  ExpectWiring(model, 0, kReceiveCases);
  ExpectWiring(model, 1, kReceiveCases);
  ExpectWiring(model, 2, kTransmitCases);
  ExpectWiring(model, 3, kTransmitCases);
  // Port B's groups read port B's rates.
  EXPECT_EQ(model.RateSource[3][0], &model.Rates[1].Counter[Tx]);
}

// With no group in use, asking for the sources of group 0 has to give an empty list, since callers
// may ask before looking at GroupCount.
TEST(DashboardWiring, OtherKindsUseNoGroup) {
  MeterDashboardModel model;
  model.Start(0, true);
  model.Wire();
  EXPECT_EQ(model.GroupCount, 0);
  EXPECT_TRUE(model.ChartSources(0, ChartNetwork).empty());
}

// Having data and having a log file are separate questions: the size chart of a receive group has
// data but a null suffix. Nulls are turned into empty text before the comparison so that both
// sides can be compared as strings.
TEST(DashboardWiring, ChartsWithDataAndTheirLogFiles) {
  const struct {
    int group, chart;
    bool data;
    const char* suffix;
  } cases[] = {{0, ChartNetwork, true, "_rxne.csv"},
               {0, ChartFilters, true, "_rxfi.csv"},
               {0, ChartDetailErrors, true, "_rxer.csv"},
               {0, ChartCollisions, false, nullptr},
               {1, ChartSize, true, nullptr},
               {2, ChartNetwork, true, "_txne.csv"},
               {3, ChartCollisions, true, "_txco.csv"},
               {2, ChartFilters, false, nullptr},
               {3, ChartDetailErrors, false, nullptr},
               {2, ChartSize, false, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.chart));
    EXPECT_EQ(ChartHasData(c.group, c.chart), c.data);
    EXPECT_STREQ(MonitorLogSuffix(c.group, c.chart) ? MonitorLogSuffix(c.group, c.chart) : "",
                 c.suffix ? c.suffix : "");
  }
  MeterDashboardModel model;
  model.Start(2, true);
  model.Wire();
  // The sizes follow from the case tables: indexes 0 to 5 for receive network, 10 to 16 for detail
  // errors, 22 to 28 for sizes, 0 to 3 for transmit network and 17 to 21 for collisions.
  EXPECT_EQ(model.ChartSources(0, ChartNetwork).size(), 6u);
  EXPECT_EQ(model.ChartSources(0, ChartDetailErrors).size(), 7u);
  EXPECT_EQ(model.ChartSources(1, ChartSize).size(), 7u);
  EXPECT_EQ(model.ChartSources(2, ChartNetwork).size(), 4u);
  EXPECT_EQ(model.ChartSources(3, ChartCollisions).size(), 5u);
}

// The expected values fit 20 bytes of preamble and gap per Ethernet frame: 148809 frames of 84
// bytes are 99999648 bits, which is 99.99 percent of 100 Mbit/s and is cut to 99. Without those
// bytes the first case would give 76. Results above 100 are capped, and a speed of 0 gives 0
// instead of a division by zero.
TEST(DashboardSampler, Utilization) {
  const struct {
    uint32_t bytes, packets;
    int32_t speed;
    uint64_t percent;
  } cases[] = {{148809u * 64, 148809, 100, 99},
               {14880u * 64, 14880, 10, 99},
               {148809u * 64, 148809, 0, 0},
               {4000000000u, 3000000, 100, 100},
               {0, 100, 100, 0},
               {6400, 0, 100, 0},
               {1250000, 1000, 100, 10}};
  for (const auto& c : cases)
    EXPECT_EQ(UtilizationPercent(c.bytes, c.packets, c.speed), c.percent) << c.bytes;
}

// Codes 0 to 7 change speed in pairs, and a code from 8 up gives 0, which in turn makes the
// utilization 0. The packet rates are the line rate over the 672 bits of a minimum frame:
// 100000000 / 672 is 148809 after cutting.
TEST(DashboardSampler, LinkSpeeds) {
  const int32_t speeds[] = {10, 10, 100, 100, 10, 10, 100, 100};
  for (uint16_t code = 0; code < 8; ++code) EXPECT_EQ(LinkSpeedMbps(code), speeds[code]);
  EXPECT_EQ(LinkSpeedMbps(8), 0);
  EXPECT_EQ(LinkSpeedMbps(255), 0);
  EXPECT_EQ(MaxPacketRateFor(true), 148809);
  EXPECT_EQ(MaxPacketRateFor(false), 14880);
}

// Filling the fields with 1 makes a sum show how many counters went into it. Group 1 adds six ones
// and the 100 CRC errors to 106; group 3 adds four ones and the 50 late collisions to 54.
TEST(DashboardSampler, ErrorSumsAndUtilizationFromTheTakenRates) {
  MeterDashboardModel model;
  model.Start(2, true);
  model.Wire();
  std::array<PortCounters_T, 2> rates{};
  for (int f = 0; f < CounterFieldCount; ++f) rates[0].Counter[f] = rates[1].Counter[f] = 1;
  rates[0].Counter[Rx] = 148809;
  rates[0].Counter[RxByte] = 148809ull * 64 + (1ull << 32);  // the high bits are not read
  rates[1].Counter[CRCErr] = 100;
  rates[1].Counter[LateCol] = 50;
  // The sample has to be taken before the groups are computed from it. Link code 3 stands for 100
  // Mbit/s and 255 for no speed, so port B's utilization is 0 although its byte counter is not.
  model.TakeSample(kDay1Noon, {3, 255}, rates);
  for (int g = 0; g < 4; ++g) model.ComputeGroup(g);
  EXPECT_EQ(model.Utilization[0], 99u);
  EXPECT_EQ(model.Utilization[1], 0u);  // link down
  EXPECT_EQ(model.ErrorSum[0], 7u);     // slots 14..20
  EXPECT_EQ(model.ErrorSum[1], 106u);
  EXPECT_EQ(model.ErrorSum[2], 5u);  // slots 21..25
  EXPECT_EQ(model.ErrorSum[3], 54u);
  EXPECT_EQ(model.TimeText, "12:00:00");
  EXPECT_EQ(model.StampText, "2026/12/26 12:00:00");
}

// Midnight is the edge case because a date and time formatter may drop a time of zero; the stamp
// has to keep "00:00:00".
TEST(DashboardSampler, StampAtMidnightKeepsItsTime) {
  MeterDashboardModel model;
  model.TakeSample(kDay1Noon + 12 * 3600, {0, 0}, {});
  EXPECT_EQ(model.StampText, "2026/12/27 00:00:00");
}

// Charts are due when the tick count divides by the refresh rate. 99999 divides by 3 and the count
// then wraps to 0, which divides as well, so two ticks in a row are due at the wrap.
TEST(DashboardSampler, TickCountWrapsAndChartsFollowTheRate) {
  MeterDashboardModel model;
  model.RefreshRate = 3;
  model.TickCount = 99998;
  std::vector<bool> due;
  for (int i = 0; i < 4; ++i) {
    due.push_back(model.ChartsDue());
    model.AdvanceTick();
  }
  EXPECT_EQ(due, (std::vector<bool>{false, true, true, false}));  // 99998, 99999, 0, 1
  EXPECT_EQ(model.TickCount, 2);
}

// A typed rate outside 1 to 10, or one that is no number, becomes 1 and is not clamped to the
// nearer end: "11" gives 1, not 10. In the file, reading stops at "##end##", other keys are
// skipped and a bare LF ends a line too.
TEST(RefreshRate, TextsAndFile) {
  const struct {
    const char* text;
    int32_t rate;
  } typed[] = {{"1", 1},  {"10", 10}, {"0", 1}, {"11", 1},
               {"-3", 1}, {"abc", 1}, {"", 1},  {" 5", 5}};
  for (const auto& c : typed) EXPECT_EQ(RefreshRateFromText(c.text), c.rate) << c.text;
  const struct {
    const char* file;
    int32_t rate;
  } files[] = {{"RefreshRate=5\r\n##end##\r\n", 5},
               {"Other=3\nRefreshRate=7", 7},
               {"##end##\r\nRefreshRate=5\r\n", 1},
               {"RefreshRate=x\r\n", 1},
               {"RefreshRate=12\r\n", 1},
               {"", 1},
               {"RefreshRate\r\n", 1}};
  for (const auto& c : files) EXPECT_EQ(RefreshRateFromSettings(c.file), c.rate) << c.file;

  testsupport::TempFolder folder;
  const std::filesystem::path file = MeterRefreshFile(folder.path());
  // A missing file gives the caller's fallback, here 4, while a file that exists without a usable
  // rate gives 1, as the cases above show.
  EXPECT_EQ(LoadRefreshRate(file, 4), 4);  // missing
  std::filesystem::create_directories(file.parent_path());
  SaveRefreshRate(file, 6);
  EXPECT_EQ(testsupport::ReadFile(file), "RefreshRate=6\r\n##end##\r\n");
  EXPECT_EQ(LoadRefreshRate(file, 4), 6);
}

// Builds alarms that are alike, so tests can tell the rows apart only by the numbers the model
// gives them.
VikCounterAlarmList Alarms(
    int count, const std::string& message = "Rx Packet/s: Current value=5, Threshold=1") {
  VikCounterAlarmList alarms;
  for (int i = 0; i < count; ++i)
    alarms.push_back(std::make_unique<VikCounterAlarmLog>(
        VikCounterAlarmLog{"2026/12/26 12:00:00", "A->B", message}));
  return alarms;
}

// Intake empties the caller's list and returns just the rows it added. After 10000 alarms and one
// more, row 1 drops out, rows 2 to 10001 remain and the next number is 10002: numbering does not
// restart when rows are dropped.
TEST(AlarmRows, TheNewestTenThousandStayAndTheNumbersRunOn) {
  AlarmLogModel model;
  VikCounterAlarmList alarms = Alarms(10000);
  EXPECT_EQ(model.Intake(alarms).size(), 10000u);
  EXPECT_TRUE(alarms.empty());
  alarms = Alarms(1);
  const std::vector<AlarmRow> added = model.Intake(alarms);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].number, 10001);
  ASSERT_EQ(model.Rows().size(), kAlarmRowLimit);
  EXPECT_EQ(model.Rows().front().number, 2);
  EXPECT_EQ(model.Rows().back().number, 10001);
  EXPECT_EQ(model.NextAlarmRow(), 10002);
}

// The match has to begin at the first character, otherwise type 3, "Error/s", would also show "CRC
// Error/s". Type 23 is spelled differently in the list than in the messages, so AlarmTypePrefix
// cannot simply return the listed name.
TEST(AlarmRows, TypeFilterMatchesTheBeginning) {
  const struct {
    int type;
    const char* information;
    bool shown;
  } cases[] = {
      {0, "CRC Error/s: Current value=1, Threshold=0", true},
      {3, "Error/s: Current value=1, Threshold=0", true},
      {3, "CRC Error/s: Current value=1, Threshold=0", false},
      {1, "Rx Packet/s: Current value=1, Threshold=0", true},
      {1, "Rx Byte/s: Current value=1, Threshold=0", false},
      {23, "Multi Collision/s: Current value=1, Threshold=0", true},
      {23, "Single Collision/s: Current value=1, Threshold=0", false},
      {18, "", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AlarmRowShown(c.information, AlarmTypePrefix(c.type)), c.shown)
        << c.type << " " << c.information;
  EXPECT_STREQ(AlarmTypeNames[23], "Multi Colliision/s");
  EXPECT_EQ(AlarmTypePrefix(0), "");
}

// The type list in full: the threshold rows' labels from "Broadcast/s" on, but three rates under
// the meters' names.
TEST(AlarmTypes, TheListInItsOrder) {
  // A position in this list is the type number that the alarm window's combo box selects, so
  // inserting or moving a name changes what the filter shows.
  const std::vector<std::string> expected = {"All",
                                             "Rx Packet/s",
                                             "Rx Utilization",
                                             "Error/s",
                                             "Rx Byte/s",
                                             "Tx Packet/s",
                                             "Tx Utilization",
                                             "Tx Byte/s",
                                             "Broadcast/s",
                                             "Multicast/s",
                                             "Filter1 Packet/s",
                                             "Filter1 Byte/s",
                                             "Filter2 Packet/s",
                                             "Filter2 Byte/s",
                                             "TCP Checksum Error/s",
                                             "IP Checksum Error/s",
                                             "Alignment Error/s",
                                             "Dribble Error/s",
                                             "CRC Error/s",
                                             "DI Error/s",
                                             "Sequence Miss/s",
                                             "Total Collision/s",
                                             "Single Collision/s",
                                             "Multi Colliision/s",
                                             "Ex Collision/s",
                                             "Late Collision/s",
                                             "Undersize/s",
                                             "64-127 Bytes/s",
                                             "128-255 Bytes/s",
                                             "256-511 Bytes/s",
                                             "512-1023 Bytes/s",
                                             "1024-1518 Bytes/s",
                                             "Oversize/s"};
  ASSERT_EQ(expected.size(), AlarmTypeNames.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(AlarmTypeNames[i], expected[i]) << i;
}

// The file is chosen by the time passed to Append, not by the stamp in the row: the rows of the
// second day still carry the 26th but land in the file of the 27th. Row numbers come from the
// model and run on over both files, 1 and 2, then 3 and 4.
TEST(AlarmFiles, EachDayItsOwnFileWithOneHeader) {
  testsupport::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "Record" / "Alarm");
  AlarmLogModel model;
  {
    // The block ends this writer before second_run appends, as if the program had been restarted
    // on the same day. The header must not be written again then.
    AlarmFileWriter writer;
    VikCounterAlarmList alarms = Alarms(2);
    ASSERT_TRUE(writer.Append(folder.path(), kDay1Noon, model.Intake(alarms)));
    alarms = Alarms(1);
    ASSERT_TRUE(writer.Append(folder.path(), kDay2Noon, model.Intake(alarms)));
  }
  AlarmFileWriter second_run;  // the same day again adds to its file
  VikCounterAlarmList alarms = Alarms(1);
  ASSERT_TRUE(second_run.Append(folder.path(), kDay2Noon, model.Intake(alarms)));
  const std::string row =
      "\t2026/12/26 12:00:00\tA->B\tRx Packet/s: Current value=5, Threshold=1\r\n";
  EXPECT_EQ(testsupport::ReadFile(folder.path() / "Record/Alarm/AlarmLog_20261226.alg"),
            "#\tTimeStamp\tStatus\tInformation\r\n1" + row + "2" + row);
  EXPECT_EQ(testsupport::ReadFile(folder.path() / "Record/Alarm/AlarmLog_20261227.alg"),
            "#\tTimeStamp\tStatus\tInformation\r\n3" + row + "4" + row);
}

// A message box at each failing tick would flood the user, so three failures show one box. A
// successful write arms the box again, which is why the failure after it brings the count to two.
TEST(AlarmFiles, AFailedWriteShowsOneBoxUntilAWriteSucceeds) {
  testsupport::ScriptedBoxes boxes;
  testsupport::TempFolder folder;
  AlarmLogModel model;
  AlarmFileWriter writer;
  for (int tick = 0; tick < 3; ++tick) {
    VikCounterAlarmList alarms = Alarms(1);
    EXPECT_FALSE(writer.Append(folder.path(), kDay1Noon, model.Intake(alarms)));
  }
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find("AlarmLog_20261226.alg"), std::string::npos);
  std::filesystem::create_directories(folder.path() / "Record" /
                                      "Alarm");  // not made by the writer
  VikCounterAlarmList alarms = Alarms(1);
  EXPECT_TRUE(writer.Append(folder.path(), kDay1Noon, model.Intake(alarms)));
  // Removing the tree makes the next Append fail only if the writer goes back to the path; writes
  // through a handle kept open would still succeed.
  std::filesystem::remove_all(folder.path() / "Record");
  alarms = Alarms(1);
  EXPECT_FALSE(writer.Append(folder.path(), kDay1Noon, model.Intake(alarms)));
  EXPECT_EQ(boxes.shown().size(), 2u);
}

// Append has to fail at the link instead of writing through it, so the file it points to keeps its
// bytes.
TEST(AlarmFiles, ASymlinkIsNotFollowed) {
  testsupport::ScriptedBoxes boxes;
  testsupport::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "Record" / "Alarm");
  const std::filesystem::path target = folder.write("elsewhere.txt", "keep");
  std::filesystem::create_symlink(target, folder.path() / "Record/Alarm/AlarmLog_20261226.alg");
  AlarmLogModel model;
  AlarmFileWriter writer;
  VikCounterAlarmList alarms = Alarms(1);
  EXPECT_FALSE(writer.Append(folder.path(), kDay1Noon, model.Intake(alarms)));
  EXPECT_EQ(testsupport::ReadFile(target), "keep");
}

// Values are stored by column and then by sample, so the rows 1,2.5 and 3,4 become {1, 3} and
// {2.5, 4}. The time column is kept apart and is not among the names. Parsing ends at the first
// bad field: of t1, t2 and t3 only t1 stays, with the error set.
TEST(MeterLogReader, Files) {
  const struct {
    const char* name;
    std::string bytes;
    bool empty;
    std::vector<std::string> names;
    std::vector<std::string> times;
    std::vector<std::vector<double>> values;
    std::string error;
  } cases[] = {
      {"empty", "", true, {}, {}, {}, ""},
      {"heading only",
       "Time,Rx Packet/s,Error/s\r\n",
       false,
       {"Rx Packet/s", "Error/s"},
       {},
       {{}, {}},
       ""},
      {"two samples",
       "Time,A,B\r\n\"12:00:00\",1,2.5\r\n\"12:00:01\",3,4\r\n",
       false,
       {"A", "B"},
       {"12:00:00", "12:00:01"},
       {{1, 3}, {2.5, 4}},
       ""},
      {"short line repeats its last field",
       "Time,A,B\n\"t\",7\n",
       false,
       {"A", "B"},
       {"t"},
       {{7}, {7}},
       ""},
      {"nine columns show eight",
       "Time,1,2,3,4,5,6,7,8,9\r\n\"t\",1,2,3,4,5,6,7,8,9\r\n",
       false,
       {"1", "2", "3", "4", "5", "6", "7", "8"},
       {"t"},
       {{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}},
       ""},
      {"bad field keeps the samples before",
       "Time,A\r\n\"t1\",1\r\n\"t2\",x\r\n\"t3\",3\r\n",
       false,
       {"A"},
       {"t1"},
       {{1}},
       "'x' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MeterLog log = ParseMeterLog(c.bytes);
    EXPECT_EQ(log.empty, c.empty);
    EXPECT_EQ(log.names, c.names);
    EXPECT_EQ(log.times, c.times);
    EXPECT_EQ(log.values, c.values);
    EXPECT_EQ(log.error, c.error);
  }
}

// The legend cuts the fraction, 1.9 to "1", and must hold values beyond 32 bits. A hidden series,
// a sample before or after the data and a column that does not exist give the same dashes.
TEST(MeterLogReader, LegendTexts) {
  const MeterLog log = ParseMeterLog("Time,A\r\n\"t0\",1.9\r\n\"t1\",123456789012\r\n");
  EXPECT_EQ(LogLegendText(log, 0, 0, true), "1");
  EXPECT_EQ(LogLegendText(log, 0, 1, true), "123456789012");
  EXPECT_EQ(LogLegendText(log, 0, 1, false), " ---- ");
  EXPECT_EQ(LogLegendText(log, 0, 2, true), " ---- ");
  EXPECT_EQ(LogLegendText(log, 0, -1, true), " ---- ");
  EXPECT_EQ(LogLegendText(log, 1, 0, true), " ---- ");
}

}  // namespace
