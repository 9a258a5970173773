// Reports fed from a second thread while the GUI side reads, zeroes, starts and stops.
#include "core/capture_store.h"
#include "core/device_events.h"
#include "core/port_counters.h"
#include "core/program_state.h"
#include "tests/core/appcore_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace appcoretest;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t kOneSecond = 2500000;

// Report seq (1..1000, then again from 1) of a port: counter f holds seq * (f + 1), one second
// of device time a report, so every rate is f + 1 (or 0 right after zeroing): after a zeroing
// the increase is seq * (f + 1) over seq seconds, and when seq starts again the counters went
// down and the rate is the new count, 1 * (f + 1).
Bytes NthReport(int port, uint64_t seq) {
  uint64_t counters[46];
  for (int f = 0; f < 46; ++f) counters[f] = seq * static_cast<uint64_t>(f + 1);
  return CounterReport(port, counters, static_cast<uint32_t>(seq * kOneSecond));
}

// A snapshot holds the totals and rates of one report, or zeros.
::testing::AssertionResult Consistent(const PortCounterSnapshot& s) {
  const uint64_t seq = s.totals.Counter[Rx];
  if (s.totals.DeviceTime != static_cast<uint32_t>(seq * kOneSecond)) {
    return ::testing::AssertionFailure() << "device time of another report";
  }
  for (int f = 0; f < CounterFieldCount; ++f) {
    if (s.totals.Counter[f] != seq * static_cast<uint64_t>(f + 1)) {
      return ::testing::AssertionFailure() << "total " << f << " of another report";
    }
    const bool rated = RateClassOf(static_cast<CounterField>(f)) != RateClass::None;
    const uint64_t rate = (rated && seq != 0) ? static_cast<uint64_t>(f + 1) : 0;
    if (s.rates.Counter[f] != rate) {
      return ::testing::AssertionFailure()
             << "rate " << f << " is " << s.rates.Counter[f] << " at report " << seq;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(IntakeStressTest, GuiSideReadsAndZeroesWhileReportsArrive) {
  EnsureQtApp();
  testsupport::TempFolder dir;
  ResetCore(dir.str());
  DeviceEvents events;
  int linkUpdates = 0;
  QObject::connect(&events, &DeviceEvents::linkStatusChanged, &events,
                   [&](int, int) { ++linkUpdates; });
  PortSettings[0].RxCaptureGUI.FilePath = dir.str();
  PortSettings[0].RxCaptureGUI.FilePrefix = "S";
  CurrentMode = ModePg;
  StartCapture(1, PgCaptureOn[0]);

  constexpr uint64_t kReports = 20000;
  constexpr uint64_t kCycle = 1000;
  std::atomic<bool> done{false};
  std::thread receive([&] {
    const Bytes frame = PatternFrame(100, 1);
    for (uint64_t i = 0; i < kReports; ++i) {
      const uint64_t seq = i % kCycle + 1;
      Feed(NthReport(1, seq));
      Feed(NthReport(2, seq));
      Feed(CapturedFrameReport(1, 0, static_cast<uint32_t>(i), frame));
      if (i % 100 == 0) Feed(LinkStatusReport(static_cast<int>(i / 100 % 2 + 1), 3));
    }
    done = true;
  });

  int round = 0;
  while (!done) {
    ++round;
    for (int port = 1; port <= 2; ++port) ASSERT_TRUE(Consistent(ReadPortCounters(port)));
    if (round % 7 == 0) ZeroPortCounters(1 + round % 2);
    if (round % 13 == 0) ZeroAllPortCounters();
    if (round % 50 == 0) {
      StopCapture(1, PgCaptureOn[0]);
      StartCapture(1, PgCaptureOn[0]);
    }
    const CapBufInfo_T info = ReadCaptureStatus(1);
    ASSERT_LT(info.SlotIndex, CaptureSlots);
    ASSERT_EQ(info.StoredFrames % CaptureSlots, info.SlotIndex);
    DeliverQueuedEvents();
  }
  receive.join();
  // A zeroing may have come after the last report: zeroed, the last report gives its state again.
  ZeroAllPortCounters();
  Feed(NthReport(1, kCycle));
  Feed(NthReport(2, kCycle));
  StopCapture(1, PgCaptureOn[0]);
  DeliverQueuedEvents();
  EXPECT_EQ(linkUpdates, static_cast<int>(kReports / 100));
  for (int port = 1; port <= 2; ++port) {
    const PortCounterSnapshot s = ReadPortCounters(port);
    EXPECT_TRUE(Consistent(s));
    EXPECT_EQ(s.totals.Counter[Rx], kCycle);
  }

  // Every frame stored since the last Start is in the chunk files.
  const CapBufInfo_T info = ReadCaptureStatus(1);
  size_t lines = 0;
  for (uint32_t n = 1; n <= info.ChunkNo; ++n) {
    const fs::path base = dir.path() / ("S_" + std::to_string(n));
    const size_t dts = ReadCrLfLines(base.string() + ".dts").size();
    EXPECT_EQ(ReadCrLfLines(base.string() + ".typ").size(), dts) << n;
    // Each frame record is 20 bytes of header and 100 frame bytes.
    EXPECT_EQ(fs::file_size(base.string() + ".enc"), 55 + dts * 120 + 6) << n;
    lines += dts;
  }
  EXPECT_EQ(lines, info.StoredFrames);
}

}  // namespace
