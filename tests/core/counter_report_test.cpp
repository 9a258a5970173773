// Counter reports: rates from the increase over the device time, limits by speed text.
#include "core/device_events.h"
#include "core/port_counters.h"
#include "core/program_state.h"
#include "tests/core/appcore_support.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace appcoretest;

namespace {

// Feeds built counter reports to the core and reads them back with ReadPortCounters, checking
// totals, per-second rates and debug lines. A rate is the rise since the port's previous report
// divided by the device time between the two, so the order and the times of the Feed calls are
// part of each case. The fixture resets the core before each test, so a port's first report is
// measured from zero counts at device time 0. One second is 2500000 ticks, since 2500000 * 0.4 us
// = 1 s.
constexpr uint32_t kOneSecond = 2500000;  // ticks of 0.4 us

class CounterReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    ResetCore(dir_.str());
  }
  // A report of port carrying value in every counter.
  static Bytes Uniform(int port, uint64_t value, uint32_t time) {
    uint64_t counters[46];
    for (auto& c : counters) c = value;
    return CounterReport(port, counters, time);
  }
  // The other 45 counters stay at zero, so a value seen in the tested field cannot come from a
  // neighbour.
  static Bytes With(int port, CounterField field, uint64_t value, uint32_t time) {
    uint64_t counters[46] = {};
    counters[field] = value;
    return CounterReport(port, counters, time);
  }
  testsupport::TempFolder dir_;
};

TEST_F(CounterReportTest, RateClassesOfEveryCounter) {
  // P packet, B byte, U unlimited, - none: counters 0..45 as the table gives them.
  const std::string table = "P-BPP-----PPPPPPP-----"  // 0..21 Rx .. RxEFM
                            "---"                     // 22..24 byte counters
                            "PP--"                    // 25..28 Undersize .. Jabber
                            "PPPPP"                   // 29..33 size classes
                            "UUUU"                    // 34..37 filter counters
                            "-"                       // 38 BERT
                            "PB"                      // 39..40 Tx, TxByte
                            "PPPPP";                  // 41..45 collisions
  // The loop indexes the table by counter number, so a string that is too short would be read past
  // its end; the assert stops the test first.
  ASSERT_EQ(table.size(), 46u);
  for (int f = 0; f < CounterFieldCount; ++f) {
    const char expected = table[static_cast<size_t>(f)];
    // The numeric value of the class picks the letter, so this relies on the enum order none,
    // packet, byte, unlimited as 0 to 3.
    const char got = "-PBU"[static_cast<int>(RateClassOf(static_cast<CounterField>(f)))];
    EXPECT_EQ(got, expected) << "counter " << f;
  }
}

struct RateCase {
  const char* name;
  CounterField field;
  const char* speed;
  uint64_t before;
  uint64_t after;
  uint64_t rate;
};

class RateCaseTest : public CounterReportTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateCaseTest, OneSecondApart) {
  const RateCase& c = GetParam();
  SetCounterSpeedText(1, c.speed);
  // This report sets the baseline at 1 s and the next one arrives at 2 s. The divisor is therefore
  // one second, and the expected rate is the plain increase unless a limit applies or the counter
  // fell.
  Feed(With(1, c.field, c.before, kOneSecond));
  Feed(With(1, c.field, c.after, 2 * kOneSecond));
  const PortCounterSnapshot s = ReadPortCounters(1);
  EXPECT_EQ(s.rates.Counter[c.field], c.rate);
  // Limits touch the rate alone: the total is the count the report carried, even when that count
  // went down.
  EXPECT_EQ(s.totals.Counter[c.field], c.after);
  EXPECT_EQ(s.totals.DeviceTime, 2 * kOneSecond);
}

// Packet rates stop at 14881 for speed "10" and at 148810 for "100", "-" and an empty text; byte
// rates stop at 1250000 and 12500000. A counter that fell is treated as restarted, so its new
// count is the rise: 5000 to 30 gives 30. That case skips the limit, as 300000 to 200000 still
// gives 200000 at speed "10". Pause and RxCap are unrated and stay at 0.
INSTANTIATE_TEST_SUITE_P(
    Limits, RateCaseTest,
    ::testing::Values(RateCase{"rx1000", Rx, "100", 0, 1000, 1000},
                      RateCase{"rx10limited", Rx, "10", 0, 20000, 14881},
                      RateCase{"rx100notlimited", Rx, "100", 0, 20000, 20000},
                      RateCase{"rx100limited", Rx, "100", 0, 200000, 148810},
                      RateCase{"linkDown", Rx, "-", 0, 200000, 148810},
                      RateCase{"beforeFirstRefresh", Rx, "", 0, 200000, 148810},
                      RateCase{"filter10", U1, "10", 0, 500000, 500000},
                      RateCase{"filter100", U1, "100", 0, 500000, 500000},
                      RateCase{"bytes10", RxByte, "10", 0, 2000000, 1250000},
                      RateCase{"bytes100", RxByte, "100", 0, 2000000, 2000000},
                      RateCase{"txbytes100", TxByte, "100", 0, 20000000, 12500000},
                      RateCase{"collisions10", LateCol, "10", 100, 30100, 14881},
                      RateCase{"wentDown", CRCErr, "10", 5000, 30, 30},
                      RateCase{"wentDownNotLimited", Rx, "10", 300000, 200000, 200000},
                      RateCase{"unrated", Pause, "100", 0, 777, 0},
                      RateCase{"unratedCapture", RxCap, "100", 0, 777, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(CounterReportTest, FirstReportDividesByItsDeviceTime) {
  // With no earlier report the time runs from 0, so 1000 packets over 2 s give 500.
  Feed(With(2, Tx, 1000, 2 * kOneSecond));
  EXPECT_EQ(ReadPortCounters(2).rates.Counter[Tx], 500u);
  EXPECT_EQ(ReadPortCounters(1).totals.Counter[Tx], 0u);  // ports are independent
}

TEST_F(CounterReportTest, EqualDeviceTimesCountAsAWholeClockTurn) {
  Feed(With(1, Rx, 1000, kOneSecond));
  // 4294967295 ticks are about 1718 s: a rise of 1718 is a rate of 1.
  Feed(With(1, Rx, 2718, kOneSecond));
  const PortCounterSnapshot s = ReadPortCounters(1);
  EXPECT_EQ(s.rates.Counter[Rx], 1u);
  EXPECT_EQ(s.totals.Counter[Rx], 2718u);
  // The baseline is now 2718, so the rise is 100000; over about 1718 s that is 58.2, kept as 58.
  Feed(With(1, Rx, 2718 + 100000, kOneSecond));
  EXPECT_EQ(ReadPortCounters(1).rates.Counter[Rx], 58u);
}

TEST_F(CounterReportTest, WrappedDeviceClock) {
  Feed(With(1, U2, 0, 0xFFFFFFFFu - kOneSecond));
  // now - 1 - previous = one second of ticks.
  Feed(With(1, U2, 4321, 0));
  // In 32 bits 0 - 1 is 0xFFFFFFFF, and taking away 0xFFFFFFFF - 2500000 leaves 2500000 ticks, so
  // the rise of 4321 is also the rate.
  EXPECT_EQ(ReadPortCounters(1).rates.Counter[U2], 4321u);
  // From the clock's last tick to 0 the formula gives no time at all: one tick (0.4 us) it is.
  Feed(With(1, U2, 4321, 0xFFFFFFFFu));
  // Here 0 - 1 - 0xFFFFFFFF is 0, which could not be divided by. The field is of the unlimited
  // class, so the huge rate that follows is not cut.
  Feed(With(1, U2, 4321 + 2, 0));
  // 2 over 0.4 us, in the 32-bit float seconds the rates are made with.
  EXPECT_NEAR(static_cast<double>(ReadPortCounters(1).rates.Counter[U2]), 5000000.0, 1.0);
}

TEST_F(CounterReportTest, ZeroingClearsTotalsAndRates) {
  Feed(Uniform(1, 100, kOneSecond));
  Feed(Uniform(2, 100, kOneSecond));
  ZeroPortCounters(1);
  EXPECT_EQ(ReadPortCounters(1).totals.Counter[Rx], 0u);
  EXPECT_EQ(ReadPortCounters(1).rates.Counter[Rx], 0u);
  EXPECT_EQ(ReadPortCounters(1).totals.DeviceTime, 0u);
  // Zeroing one port must leave the other port's counts alone.
  EXPECT_EQ(ReadPortCounters(2).totals.Counter[Rx], 100u);
  ZeroAllPortCounters();
  EXPECT_EQ(ReadPortCounters(2).rates.Counter[Rx], 0u);
}

TEST_F(CounterReportTest, ShortReportIsIgnored) {
  Bytes report = Uniform(1, 100, kOneSecond);
  report.resize(1163);
  Feed(report);
  EXPECT_EQ(ReadPortCounters(1).totals.Counter[Rx], 0u);
}

TEST_F(CounterReportTest, DebugLinesOnlyWhileTheLogIsOn) {
  DeviceEvents events;
  QSignalSpy lines(&events, &DeviceEvents::logLineAdded);
  Feed(With(1, Rx, 1000, kOneSecond));
  EXPECT_EQ(lines.count(), 0);
  DebugLogOn = 1;
  Feed(With(1, Rx, 2000, 2 * kOneSecond));
  // Three lines mark the entry, four give the increase and four the new totals; counters at zero
  // get no line. The assert guards the indexing below.
  ASSERT_EQ(lines.count(), 11);
  auto tail = [&](int i) {
    const QString line = lines.at(i).at(0).toString();
    return line.mid(19).toStdString();  // after "YYYY/MM/DD HH:MM:SS"
  };
  const std::vector<std::string> expected = {": ====================++ ",
                                             ": [DEBUG]: Enter counter report",
                                             "",
                                             ": ====================++ ",
                                             ": [DEBUG]: Counter Delta",
                                             ": PortID: 1",
                                             ": RxPkt: 1000",
                                             ": ====================++ ",
                                             ": [DEBUG]: Counter sum after adding",
                                             ": PortID: 1",
                                             ": RxPkt: 2000"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(tail(i), expected[static_cast<size_t>(i)]) << i;
  // The third line is a bare time stamp of 19 characters, which is why its tail is empty above.
  EXPECT_EQ(lines.at(2).at(0).toString().size(), 19);
}

}  // namespace
