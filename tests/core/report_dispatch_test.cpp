// Report dispatch: link status, transmission done, board status and the codes left alone.
#include "core/debug_log.h"
#include "core/device_events.h"
#include "core/frame_intake.h"
#include "core/port_counters.h"
#include "core/program_state.h"
#include "tests/core/appcore_support.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cstring>
#include <thread>

using namespace appcoretest;

namespace {

// Feeds device reports by code and checks what each one stores and which DeviceEvents signal it
// raises. State such as PortLinkCode is written on the calling thread during Feed, while signals
// reach slots at once on the GUI thread and through its event queue from another thread. Tests
// that feed from a second thread must therefore call DeliverQueuedEvents before looking at slot
// results.
class ReportDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    ResetCore(dir_.str());
  }
  testsupport::TempFolder dir_;
  DeviceEvents events_;
};

TEST_F(ReportDispatchTest, LinkStatusOnTheGuiThreadIsHandledBeforeTheCallReturns) {
  std::vector<std::pair<int, int>> seen;
  QObject::connect(&events_, &DeviceEvents::linkStatusChanged, &events_, [&](int port, int code) {
    seen.emplace_back(port, code);
    EXPECT_EQ(PortLinkCode[port - 1].load(), code);  // stored before the window update
  });
  Feed(LinkStatusReport(2, 7));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::make_pair(2, 7));
  EXPECT_EQ(PortLinkCode[0].load(), 0);
  EXPECT_EQ(PortLinkCode[1].load(), 7);
  Feed(LinkStatusReport(1, LinkDown));
  EXPECT_EQ(PortLinkCode[0].load(), LinkDown);
}

TEST_F(ReportDispatchTest, ReportsOfTheReceiveThreadReachTheGuiThreadQueued) {
  std::vector<int> done;
  std::vector<std::pair<int, int>> links;
  QObject::connect(&events_, &DeviceEvents::transmissionDone, &events_,
                   [&](int port) { done.push_back(port); });
  QObject::connect(&events_, &DeviceEvents::linkStatusChanged, &events_,
                   [&](int port, int code) { links.emplace_back(port, code); });
  std::thread receive([] {
    Feed(LinkStatusReport(1, 3));
    // Code 0x2101 reports port 2 and 0x2001 port 1, so the expected list {2, 1} also checks that
    // the queue keeps the order of arrival.
    Feed(DeviceHeader(0x2101, 60));
    Feed(DeviceHeader(0x2001, 16));
  });
  receive.join();
  EXPECT_EQ(PortLinkCode[0].load(), 3);  // stored at once
  EXPECT_TRUE(done.empty());             // the window updates wait for the GUI thread
  DeliverQueuedEvents();
  EXPECT_EQ(done, (std::vector<int>{2, 1}));
  EXPECT_EQ(links, (std::vector<std::pair<int, int>>{{1, 3}}));
}

TEST_F(ReportDispatchTest, ShortLinkStatusReportChangesNothing) {
  QSignalSpy spy(&events_, &DeviceEvents::linkStatusChanged);
  Bytes report = LinkStatusReport(1, 6);
  // 17 bytes end at index 16, so the report is cut inside its data and neither the code nor the
  // signal may change.
  report.resize(17);
  Feed(report);
  EXPECT_EQ(PortLinkCode[0].load(), 0);
  EXPECT_EQ(spy.count(), 0);
}

TEST_F(ReportDispatchTest, BoardStatusKeepsTheFirst24Bytes) {
  Bytes report = DeviceHeader(0x6080, 60);
  const uint8_t tail[] = {0xAA, 0xBB, 0xCC, 0xDD, 0x00, 0x07, 0x01, 0x02};
  // Bytes 20-21 hold the build, high byte first (00 07 is 7), byte 22 the major and byte 23 the
  // minor number.
  std::copy(std::begin(tail), std::end(tail), report.begin() + 16);
  report[30] = 0x99;  // beyond the 24 bytes
  Feed(report);
  EXPECT_EQ(BoardStatus.build(), 7);
  EXPECT_EQ(BoardStatus.major(), 1);
  EXPECT_EQ(BoardStatus.minor(), 2);
  const BoardStatusRecord::Bytes b = BoardStatus.get();
  EXPECT_EQ(b[12], 0xFF);
  EXPECT_EQ(b[13], 0xAC);
  EXPECT_EQ(b[14], 0x60);
  EXPECT_EQ(b[15], 0x80);
  // The word at 16-19 in host order.
  uint32_t word = 0;
  std::memcpy(&word, b.data() + 16, 4);
  EXPECT_EQ(word, 0xAABBCCDDu);

  // One byte short of the 24 that are kept, so the earlier record has to stay whole.
  Bytes short_report = DeviceHeader(0x6080, 23);
  Feed(short_report);
  EXPECT_EQ(BoardStatus.build(), 7);
}

TEST_F(ReportDispatchTest, CodesOutsideTheTableChangeNothing) {
  QSignalSpy links(&events_, &DeviceEvents::linkStatusChanged);
  QSignalSpy done(&events_, &DeviceEvents::transmissionDone);
  const uint16_t codes[] = {0x6024, 0x6124, 0x2002, 0x2003, 0x4005, 0x0200, 0x0401};
  for (uint16_t code : codes) {
    Bytes report = DeviceHeader(code, 1200);
    // A nonzero byte after the header gives a wrongly dispatched report something to leave behind.
    report[17] = 5;
    Feed(report);
  }
  Bytes no_code = LinkStatusReport(1, 5);
  // The code sits in bytes 14 and 15, so 15 bytes hold only its first half.
  no_code.resize(15);  // no room for a code
  Feed(no_code);
  EXPECT_EQ(links.count(), 0);
  EXPECT_EQ(done.count(), 0);
  EXPECT_EQ(PortLinkCode[0].load(), 0);
  EXPECT_EQ(ReadPortCounters(1).totals.DeviceTime, 0u);
}

TEST_F(ReportDispatchTest, LogLinesWhileTheLogIsOn) {
  QSignalSpy lines(&events_, &DeviceEvents::logLineAdded);
  AddLogLine("Access violation: TimerCheat");
  EXPECT_EQ(lines.count(), 0);
  DebugLogOn = 1;
  AddLogLine("Access violation: TimerCheat");
  // A count of 1 also shows that the line added while the log was off was dropped, not held back
  // for later.
  ASSERT_EQ(lines.count(), 1);
  EXPECT_EQ(lines.at(0).at(0).toString(), "Access violation: TimerCheat");
}

}  // namespace
