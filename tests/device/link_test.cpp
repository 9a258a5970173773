// Connection, command transport and the receive thread.
#include "device/connection.h"
#include "device/library_state.h"
#include "device/receive.h"
#include "platform/clock.h"
#include "platform/wait.h"
#include "tests/device/device_fixture.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <cstring>

using namespace devicetest;

namespace {

// Exercises the link to the tester in both directions: commands that go out and wait for an
// acknowledgement, and frames that the receive thread sorts, joins, drops or hands to the host
// callback. The simulated tester answers commands unless told to ignore a code, and inject() feeds
// it frames of its own. Delivery runs on another thread, so a test calls wait_idle() after
// injecting and before it looks at host_calls(). Connection and port state live in device::lib()
// and device::port_state(), which some tests set directly to reach a situation without sending a
// command.
const Bytes kConnectFrame = [] {
  Bytes b(60, 0);
  // Six bytes of broadcast destination, six of source, the EtherType 0xFFAC at 12, the command
  // code 0x8018 at 14 and its data from 16 on. The rest of the 60 bytes stays zero.
  const uint8_t head[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x11, 0x11, 0x11,
                          0x11, 0x11, 0x11, 0xFF, 0xAC, 0x80, 0x18, 0x03, 0x00};
  std::copy(std::begin(head), std::end(head), b.begin());
  return b;
}();

TEST_F(DeviceTest, InitReturnsTwo) { EXPECT_EQ(Ravik_SYS_Init(record_host_call), 2); }

TEST_F(DeviceTest, VersionText) {
  char version[8];
  EXPECT_EQ(Ravik_SYS_GetAPIVerNum(version), version);
  // Seven characters and the terminating zero: comparing 8 bytes checks the terminator too, and
  // the buffer has no room for more.
  EXPECT_EQ(std::memcmp(version, "1.3b002", 8), 0);
}

TEST_F(DeviceTest, ConnectSendsTheSystemCommandForTapMode) {
  detect();
  ASSERT_EQ(Ravik_SYS_ConnectToRavikDevice(), 1);
  EXPECT_EQ(tester.opened_name(), "korvex0");
  ASSERT_EQ(tester.sent().size(), 1u);
  EXPECT_EQ(tester.sent()[0], kConnectFrame);
  EXPECT_EQ(device::lib().device_mode, device::kModeTap);
}

// Initialising is not enough, the adapter has to be detected first. Without it the connect fails
// before opening anything, and later commands are refused too.
TEST_F(DeviceTest, ConnectWithoutDetectionSendsNothing) {
  Ravik_SYS_Init(record_host_call);
  EXPECT_EQ(Ravik_SYS_ConnectToRavikDevice(), 0);
  EXPECT_EQ(tester.open_count(), 0);
  EXPECT_EQ(Ravik_LC_StartCounterStatistics(1), 0);
  EXPECT_TRUE(tester.sent().empty());
}

TEST_F(DeviceTest, ConnectFailsWhenTheAdapterCannotBeOpened) {
  tester.open_fails = true;
  detect();
  EXPECT_EQ(Ravik_SYS_ConnectToRavikDevice(), 0);
  EXPECT_TRUE(tester.sent().empty());
}

TEST_F(DeviceTest, UnacknowledgedConnectFailsAndClosesTheLink) {
  // Giving up the fixture's waiter brings the real one back, so this has to come before the short
  // waiter is installed.
  waiter = nullptr;
  testsupport::InstantWaiter short_waits(50);
  tester.ignore(0x8018);
  detect();
  EXPECT_EQ(Ravik_SYS_ConnectToRavikDevice(), 0);
  // The library asks for 1000 ms; the waiter notes that figure but cuts the real wait to 50 ms.
  EXPECT_EQ(short_waits.event_waits(), std::vector<int>{1000});
  EXPECT_FALSE(tester.adapter_open());
  EXPECT_EQ(device::lib().device_mode, device::kModeNone);
  EXPECT_EQ(Ravik_LC_StartCounterStatistics(1), 0);
  // The one frame is the connect command. The counter command after it was refused without being
  // sent, because the failed connect closed the link.
  EXPECT_EQ(tester.sent().size(), 1u);
}

TEST_F(DeviceTest, ConnectFailsWhenTheCommandCannotBeSent) {
  tester.send_fails = true;
  detect();
  EXPECT_EQ(Ravik_SYS_ConnectToRavikDevice(), 0);
  EXPECT_FALSE(tester.adapter_open());
}

TEST_F(DeviceTest, AnsweredCommandReturnsAtOnce) {
  connect();
  const uint64_t start = platform::tick_ms();
  EXPECT_EQ(Ravik_LC_StartCounterStatistics(2), 1);
  // Well under the one-second limit of an unanswered command, so the answer and not the timeout
  // ended the wait.
  EXPECT_LT(platform::tick_ms() - start, 500u);
  // Port 2 differs from port 1 by 0x0100 in the code: 0x810D here, 0x800D for port 1.
  EXPECT_EQ(tester.sent(), std::vector<Bytes>{command(0x810D)});
  EXPECT_EQ(Ravik_SYS_LastCommandAnswered(), 1);
}

// The result says that a command was sent, not that it was answered. The second call tells the two
// apart, and it keeps its value when a command is refused before sending.
TEST_F(DeviceTest, WhetherTheTesterAnsweredIsAskedBesideTheResult) {
  connect();
  tester.ignore(0x800D);
  EXPECT_EQ(Ravik_LC_StartCounterStatistics(1), 1) << "an unanswered command still counts as done";
  EXPECT_EQ(Ravik_SYS_LastCommandAnswered(), 0);
  EXPECT_EQ(Ravik_LC_StartCounterStatistics(2), 1);
  EXPECT_EQ(Ravik_SYS_LastCommandAnswered(), 1);
  // A refused command (not PG mode) sent nothing and so was not answered either.
  EXPECT_EQ(Ravik_LC_StopTxPkt(1), 0);
  EXPECT_EQ(Ravik_SYS_LastCommandAnswered(), 1)
      << "nothing was sent: the last command stays the last";
}

TEST_F(DeviceTest, UnansweredCommandReturnsOneAfterAboutASecondWhilePumping) {
  connect();
  waiter = nullptr;  // the real waiter
  // The wait must keep pumping so that the host stays responsive: more than 20 pumps in about a
  // second means one at least every 50 ms or so.
  std::atomic<int> pumps{0};
  platform::set_pump_hook([&] { ++pumps; });
  tester.ignore(0x800D);
  const uint64_t start = platform::tick_ms();
  EXPECT_EQ(Ravik_LC_StartCounterStatistics(1), 1);
  const uint64_t took = platform::tick_ms() - start;
  // The hook refers to a local counter, so it is removed before the test returns.
  platform::set_pump_hook(nullptr);
  EXPECT_GE(took, 1000u);
  EXPECT_LT(took, 1500u);
  EXPECT_GT(pumps.load(), 20);
}

TEST_F(DeviceTest, AnAcknowledgementForTheOtherPortDoesNotEndTheWait) {
  connect();
  waiter = nullptr;
  testsupport::InstantWaiter short_waits(100);
  // Silences the regular answer, leaving the injected one as the sole acknowledgement.
  tester.ignore(0x810E);
  tester.on_send = [&](const Bytes& b) {
    // An acknowledgement repeats the command code with 0x4000 in place of 0x8000. Port B waits for
    // 0x410E, and 0x400E belongs to port A.
    if (code_of(b) == 0x810E) tester.inject(message(0x400E, 60));
  };
  const uint64_t start = platform::tick_ms();
  EXPECT_EQ(Ravik_LC_ClearCounterStatistics(2), 1);
  // The wait ran to its shortened end of 100 ms, so the foreign answer did not cut it short.
  EXPECT_GE(platform::tick_ms() - start, 100u);
}

// A command of port B runs inside the wait of a port-A command; the outer wait goes on and
// ends on its own answer, or after its second.
struct NestedCase {
  const char* what;
  bool outer_answered;  // the outer answer comes once the inner command has returned
  uint64_t min_ms, max_ms;
};

class NestedCommand : public DeviceTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedCommand, RunsAndTheOuterOneEndsOnItsOwnTerms) {
  connect();
  const NestedCase& c = GetParam();
  // The outer command is left unanswered, so that its answer comes from the hook or not at all.
  tester.ignore(0x800C);
  std::atomic<int> inner{0};
  RavikResult inner_result = 0;
  uint64_t inner_ms = 0;
  platform::set_pump_hook([&] {
    // The inner command waits as well and may pump, which calls this hook again. Counting first
    // keeps it from nesting a second time.
    if (inner.fetch_add(1) == 0) {
      const uint64_t t0 = platform::tick_ms();
      inner_result = Ravik_LC_ClearCounterStatistics(2);
      inner_ms = platform::tick_ms() - t0;
      // Injected after the inner command has returned, so the outer wait must have survived a
      // complete command on the other port.
      if (c.outer_answered) tester.inject(message(0x400C, 60));
    }
  });
  const uint64_t start = platform::tick_ms();
  const RavikResult outer_result = Ravik_LC_StopCounterStatistics(1);
  const uint64_t outer_ms = platform::tick_ms() - start;
  platform::set_pump_hook(nullptr);
  EXPECT_EQ(outer_result, 1) << c.what;
  EXPECT_GE(outer_ms, c.min_ms) << c.what;
  EXPECT_LT(outer_ms, c.max_ms) << c.what;
  EXPECT_EQ(inner_result, 1);
  EXPECT_LT(inner_ms, 500u) << "the inner command is answered at once";
  // Exactly two frames, the outer one first: the nested command neither repeats nor delays the one
  // already under way.
  EXPECT_EQ(tester.sent(), (std::vector<Bytes>{command(0x800C), command(0x810E)}));
}

// Under 500 ms means the outer wait ended on its answer, 1000 to 1500 ms that it ran out. The
// nested command may not restart that second.
INSTANTIATE_TEST_SUITE_P(Cases, NestedCommand,
                         ::testing::Values(NestedCase{"outer answered", true, 0, 500},
                                           NestedCase{"outer unanswered", false, 1000, 1500}));

TEST_F(DeviceTest, AnIdleSlotIsNotWokenByACapturedFrameOfPortA) {
  connect();
  Bytes report = message(0x0000, 60);
  // The length field at offset 20 matches the frame: 28 bytes of header and 32 of data make 60.
  set32(report, 20, 32);
  tester.inject(report);
  tester.wait_idle();
  // No command is waiting, so an event left set here could end the wait of the next command before
  // its answer.
  EXPECT_FALSE(device::lib().slots[0].event.try_take());
}

// --- receive thread -------------------------------------------------------------------------

TEST_F(DeviceTest, LinkChangeBecomesALinkStatusReport) {
  connect();
  Bytes event = message(0x2102, 60);
  // Four PHY registers follow the header in the order control, status, own abilities, partner's
  // abilities. 0x01E1 and 0x0061 share bits 0x0040 and 0x0020, the higher one wins, and the link
  // code is 5.
  set16(event, 16, 0x1000);
  set16(event, 18, 0x0004);
  set16(event, 20, 0x01E1);
  set16(event, 22, 0x0061);
  tester.inject(event);
  tester.wait_idle();
  const auto calls = host_calls();
  ASSERT_EQ(calls.size(), 1u);
  // The library builds this 18-byte frame itself instead of passing the event on: EtherType, code
  // 0x0410, link code.
  Bytes expected(18, 0);
  set16(expected, 12, 0xFFAC);
  set16(expected, 14, 0x0410);
  set16(expected, 16, 5);
  EXPECT_EQ(calls[0].frame, expected);
  EXPECT_EQ(calls[0].microseconds, 0);
  // A frame made by the library takes its time from the local clock, whereas a received frame
  // keeps the time it arrived with.
  EXPECT_NEAR(calls[0].seconds, static_cast<double>(std::time(nullptr)), 5);
  EXPECT_EQ(device::port_state(2).link_code.load(), 5);
  EXPECT_EQ(device::port_state(2).phy_cache[device::kAnlpar].load(), 0x0061);
}

TEST_F(DeviceTest, PhyReplyIsCleanedCachedAndPassedOn) {
  connect();
  Bytes reply = message(0x6124, 60);
  set16(reply, 16, 0xBEEF);
  reply[18] = 0x77;
  // 0xE9 & 0x1F is 9. The host gets the register number without the upper bits and with byte 18
  // cleared, while the value in bytes 16 and 17 passes untouched.
  reply[19] = 0xE9;  // register 9 with bits 5-7 set
  tester.inject(reply);
  tester.wait_idle();
  const auto calls = host_calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].frame[18], 0);
  EXPECT_EQ(calls[0].frame[19], 9);
  EXPECT_EQ(calls[0].length, 60);
  // The same cache entry a link change fills with the partner's abilities.
  EXPECT_EQ(device::port_state(2).phy_cache[device::kAnlpar].load(), 0xBEEF);
}

// The same frame goes in twice, so the capture flag of the port is all that differs between being
// dropped and being passed on unchanged.
TEST_F(DeviceTest, OtherFramesPassOnlyWhileACaptureIsOn) {
  connect();
  Bytes ip(64, 0);
  set16(ip, 12, 0x0800);
  tester.inject(ip);
  tester.wait_idle();
  EXPECT_TRUE(host_calls().empty());
  device::port_state(2).capture_on.store(true);
  tester.inject(ip);
  tester.wait_idle();
  ASSERT_EQ(host_calls().size(), 1u);
  EXPECT_EQ(host_calls()[0].frame, ip);
  EXPECT_EQ(host_calls()[0].seconds, 1000);
  EXPECT_EQ(host_calls()[0].microseconds, 42);
  // The callback runs on the receive thread, not on the one that called the library, so a host has
  // to guard what both of them use.
  EXPECT_NE(host_calls()[0].thread, std::this_thread::get_id());
}

struct PassCase {
  uint16_t code;
  size_t length;
  bool passed;
};

class Passing : public DeviceTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(Passing, ReachesTheHostOnlyWhenLongEnoughAndMeantForIt) {
  connect();
  tester.inject(message(GetParam().code, GetParam().length));
  tester.wait_idle();
  EXPECT_EQ(host_calls().size(), GetParam().passed ? 1u : 0u);
}

// Pairs around a limit show the shortest accepted frame: 1164 bytes for 0x2010, 24 for 0x6080, 20
// for 0x6024 and 16 for 0x2001. The codes refused at 60 bytes, such as the acknowledgement 0x4018,
// are kept from the host whatever room they have.
INSTANTIATE_TEST_SUITE_P(Codes, Passing,
                         ::testing::Values(PassCase{0x2001, 16, true}, PassCase{0x2101, 60, true},
                                           PassCase{0x2010, 1164, true},
                                           PassCase{0x2110, 1164, true},
                                           PassCase{0x2010, 1163, false},
                                           PassCase{0x6080, 24, true}, PassCase{0x6080, 23, false},
                                           PassCase{0x6180, 60, false}, PassCase{0x6024, 19, false},
                                           PassCase{0x6024, 20, true}, PassCase{0x2002, 23, false},
                                           PassCase{0x2001, 15, false}, PassCase{0x4018, 60, false},
                                           PassCase{0x2003, 60, false}, PassCase{0x2005, 60, false},
                                           PassCase{0x6000, 60, false},
                                           PassCase{0x0400, 60, false}));

// Builds captured-frame reports, whole or in the two parts used for long frames, so that a joined
// result can be compared byte for byte with the report it was cut from. The tests also count
// acknowledgements, as one is owed for each part received, including those that are dropped.
class Capture : public DeviceTest {
 protected:
  // A captured-frame report of length 28 + l whose frame bytes count up from 1.
  static Bytes report(uint16_t code, uint32_t l, uint16_t ether_type = 0xFFAC) {
    Bytes b = message(code, 28 + l, ether_type);
    set16(b, 16, 0x0005);
    set32(b, 20, l);
    set32(b, 24, 0x01020304);
    for (uint32_t i = 0; i < l; ++i) b[28 + i] = static_cast<uint8_t>(i + 1);
    return b;
  }
  // The two parts the tester sends for a long frame.
  static std::pair<Bytes, Bytes> split(uint16_t code, uint32_t l) {
    const Bytes whole = report(code, l);
    // 784 is the 28-byte report header plus the first 756 bytes of the frame, so a split needs a
    // length of at least 756.
    Bytes first(whole.begin(), whole.begin() + 784);
    // The EtherType marks the first part. The continuation has no mark of its own and is
    // recognised by its length.
    set16(first, 12, 0xFFAD);
    // A plain 16-byte header and the remainder: for a length of 1000 that is 16 + 244 = 260 bytes.
    Bytes second = message(code, 16 + (l - 756));
    std::copy(whole.begin() + 784, whole.end(), second.begin() + 16);
    return {first, second};
  }
  size_t acks(uint16_t code) const { return tester.sent_with_code(code).size(); }
};

TEST_F(Capture, WholeReportPassesUnchangedAndIsAcknowledged) {
  connect();
  const Bytes r = report(0x0100, 100);
  tester.inject(r);
  tester.wait_idle();
  ASSERT_EQ(host_calls().size(), 1u);
  EXPECT_EQ(host_calls()[0].frame, r);
  EXPECT_EQ(tester.sent_with_code(0x811F), std::vector<Bytes>{command(0x811F)});
}

TEST_F(Capture, SplitFrameReachesTheHostOnceJoined) {
  connect();
  const auto [first, second] = split(0x0000, 1000);
  tester.inject(first);
  tester.wait_idle();
  // The first part is held back, though it is acknowledged at once.
  EXPECT_TRUE(host_calls().empty());
  tester.inject(second);
  tester.wait_idle();
  const auto calls = host_calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].length, 1028);
  EXPECT_EQ(calls[0].frame, report(0x0000, 1000));
  EXPECT_EQ(acks(0x801F), 2u);
}

// Both first parts belong to port B, and the second takes the place of the first. Joining uses the
// length of the newer one, 1200, and all three frames are acknowledged.
TEST_F(Capture, SecondFirstPartReplacesTheFirst) {
  connect();
  auto [first_a, second_a] = split(0x0100, 900);
  const auto [first_b, second_b] = split(0x0100, 1200);
  tester.inject(first_a);
  tester.inject(first_b);
  tester.inject(second_b);
  tester.wait_idle();
  ASSERT_EQ(host_calls().size(), 1u);
  EXPECT_EQ(host_calls()[0].frame, report(0x0100, 1200));
  EXPECT_EQ(acks(0x811F), 3u);
}

TEST_F(Capture, PortsJoinApart) {
  connect();
  const auto [a1, a2] = split(0x0000, 800);
  const auto [b1, b2] = split(0x0100, 1500);
  // The parts arrive interleaved, which works because each port holds a first part of its own.
  for (const Bytes* f : {&a1, &b1, &a2, &b2}) tester.inject(*f);
  tester.wait_idle();
  const auto calls = host_calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].frame, report(0x0000, 800));
  EXPECT_EQ(calls[1].frame, report(0x0100, 1500));
}

struct BrokenSplit {
  const char* what;
  uint32_t length;          // L in the first part
  size_t first_bytes;       // how much of the first part arrives
  int continuation_change;  // bytes the continuation has more (or fewer) than L says
};

class BrokenSplits : public Capture, public ::testing::WithParamInterface<BrokenSplit> {};

TEST_P(BrokenSplits, AreDroppedButBothPartsAcknowledged) {
  connect();
  const BrokenSplit& c = GetParam();
  auto [first, second] = split(0x0000, 1000);
  first.resize(c.first_bytes);
  // A first part cut to 20 bytes ends before the length field at 20 to 23, so there is nothing to
  // overwrite.
  if (first.size() >= 24) set32(first, 20, c.length);
  // Signed arithmetic lets the change be negative: 260 - 1 = 259.
  second.resize(static_cast<size_t>(static_cast<int>(second.size()) + c.continuation_change));
  tester.inject(first);
  tester.inject(second);
  tester.wait_idle();
  EXPECT_TRUE(host_calls().empty()) << c.what;
  EXPECT_EQ(acks(0x801F), 2u);
  // The next whole report is taken as such again.
  tester.inject(report(0x0000, 50));
  tester.wait_idle();
  EXPECT_EQ(host_calls().size(), 1u);
}

// Each case breaks one rule: the length lies between 756 and 2200, the first part has its full 784
// bytes, and the continuation has exactly the size the length calls for.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSplits,
                         ::testing::Values(BrokenSplit{"L below 756", 700, 784, 0},
                                           BrokenSplit{"L above 2200", 2201, 784, 0},
                                           BrokenSplit{"short first part", 1000, 700, 0},
                                           BrokenSplit{"short continuation", 1000, 784, -1},
                                           BrokenSplit{"long continuation", 1000, 784, 1},
                                           BrokenSplit{"first part without its length", 1000, 20,
                                                       0}));

TEST_F(Capture, ShortWholeReportIsDroppedButAcknowledged) {
  connect();
  Bytes r = report(0x0000, 100);
  // A length of 100 calls for 128 bytes, and one is missing.
  r.resize(127);
  tester.inject(r);
  tester.wait_idle();
  EXPECT_TRUE(host_calls().empty());
  EXPECT_EQ(acks(0x801F), 1u);
}

TEST_F(Capture, LongestSplitFits) {
  connect();
  const auto [first, second] = split(0x0000, 2200);
  tester.inject(first);
  tester.inject(second);
  tester.wait_idle();
  ASSERT_EQ(host_calls().size(), 1u);
  // 2200 + 28. The 2100-byte limit applies to single received frames, not to a joined report, and
  // 2201 is already refused.
  EXPECT_EQ(host_calls()[0].length, 2228);
}

// A first part whose continuation never comes must not spoil the report that follows.
struct StaleCase {
  const char* what;
  uint32_t next_length;  // L of the whole report that follows the first part
};

class StaleFirstPart : public Capture, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleFirstPart, IsDroppedAndTheNextReportPassesOnItsOwn) {
  connect();
  const auto [first, second] = split(0x0000, 1000);
  // A whole report of the same port arrives where the continuation was due. Its size differs from
  // the expected one, so the held part is given up and the report stands alone.
  const Bytes next = report(0x0000, GetParam().next_length);
  tester.inject(first);
  tester.inject(next);
  tester.wait_idle();
  ASSERT_EQ(host_calls().size(), 1u) << GetParam().what;
  EXPECT_EQ(host_calls()[0].frame, next);
  EXPECT_EQ(acks(0x801F), 2u);
  // Closing the link writes out the loss counts, so the log can be checked without waiting.
  device::close_link();
  EXPECT_EQ(debug_lines(),
            std::vector<std::string>{
                "KorvexAPI: 1 split first parts dropped without their continuation so far"});
}

// The continuation would be 260 bytes. Reports of 231 and 233 come to 259 and 261 with their
// 28-byte header, one byte to either side.
INSTANTIATE_TEST_SUITE_P(Cases, StaleFirstPart,
                         ::testing::Values(StaleCase{"a 400-byte report", 400},
                                           StaleCase{"a 100-byte report", 100},
                                           StaleCase{"one byte short of the continuation", 231},
                                           StaleCase{"one byte over the continuation", 233},
                                           StaleCase{"a long report", 1400}));

// Four bytes of the frame are left for the second part, which would make it 20 bytes long, but the
// tester sends no frame under 60. The padding must be accepted and must not end up in the joined
// report.
TEST_F(Capture, ShortContinuationIsTakenAtTheTestersShortestFrame) {
  connect();
  auto [first, second] = split(0x0000, 760);
  second.resize(60);  // 20 bytes of frame, padded
  tester.inject(first);
  tester.inject(second);
  tester.wait_idle();
  ASSERT_EQ(host_calls().size(), 1u);
  EXPECT_EQ(host_calls()[0].frame, report(0x0000, 760));
}

// A whole report exactly as long as the held part's continuation would be.
struct HeldPartDrop {
  const char* what;
  void (*drop)();
};

class DroppedHeldPart : public Capture, public ::testing::WithParamInterface<HeldPartDrop> {};

TEST_P(DroppedHeldPart, LeavesTheFirstReportOfTheNextCaptureWhole) {
  connect();
  const auto [first, second] = split(0x0000, 1000);
  // 260 - 28 = 232, the one length at which a whole report cannot be told from the continuation by
  // size.
  const Bytes next = report(0x0000, static_cast<uint32_t>(second.size() - 28));
  ASSERT_EQ(next.size(), second.size());
  tester.inject(first);
  // The first part must already be held when the drop happens. If it were still on its way, it
  // would be stored afterwards and join with the next report.
  tester.wait_idle();
  GetParam().drop();
  tester.inject(next);
  tester.wait_idle();
  ASSERT_EQ(host_calls().size(), 1u) << GetParam().what;
  EXPECT_EQ(host_calls()[0].frame, next);
}

// Starting a capture and setting its configuration both discard the held part of that port, so a
// remainder of the old capture cannot merge with the new one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DroppedHeldPart,
    ::testing::Values(HeldPartDrop{"capture start",
                                   [] { EXPECT_EQ(Ravik_LC_StartRxCapture(1), 1); }},
                      HeldPartDrop{"new capture configuration", [] {
                                     Ravik_StartRxCapture_T config{};
                                     config.Port = 1;
                                     EXPECT_EQ(Ravik_LC_SetRxCaptureConfiguration(config), 1);
                                   }}));

TEST_F(Capture, TheOtherPortsStartKeepsTheHeldPart) {
  connect();
  const auto [first, second] = split(0x0000, 1000);
  tester.inject(first);
  tester.wait_idle();
  // Starting port 2 must leave port 1 alone: its continuation arrives afterwards and still
  // completes the frame.
  EXPECT_EQ(Ravik_LC_StartRxCapture(2), 1);
  tester.inject(second);
  tester.wait_idle();
  ASSERT_EQ(host_calls().size(), 1u);
  EXPECT_EQ(host_calls()[0].frame, report(0x0000, 1000));
}

// Only a captured frame's first part travels in the split EtherType.
struct SplitTypeCase {
  uint16_t code;
  size_t length;
};

class OtherCodesInTheSplitType : public DeviceTest,
                                 public ::testing::WithParamInterface<SplitTypeCase> {};

TEST_P(OtherCodesInTheSplitType, AreDropped) {
  connect();
  // With the capture on, frames of other EtherTypes would reach the host, so an empty list shows
  // that the split type is filtered out first.
  device::port_state(1).capture_on.store(true);
  Bytes frame = message(GetParam().code, GetParam().length, 0xFFAD);
  set16(frame, 18, 0x0004);  // link up, should it be taken as a link change
  tester.inject(frame);
  tester.wait_idle();
  EXPECT_TRUE(host_calls().empty());
  EXPECT_EQ(device::port_state(1).link_code.load(), 0);
}

// The first four codes reach the host at these lengths in the normal EtherType, so it is the type
// and not the size that gets them dropped.
INSTANTIATE_TEST_SUITE_P(Codes, OtherCodesInTheSplitType,
                         ::testing::Values(SplitTypeCase{0x2010, 1164}, SplitTypeCase{0x2001, 60},
                                           SplitTypeCase{0x6080, 60}, SplitTypeCase{0x6024, 60},
                                           SplitTypeCase{0x2002, 60}, SplitTypeCase{0x0400, 60}));

TEST_F(DeviceTest, AnAcknowledgementInTheSplitTypeDoesNotEndTheWait) {
  connect();
  waiter = nullptr;
  testsupport::InstantWaiter short_waits(100);
  tester.ignore(0x800E);
  tester.on_send = [&](const Bytes& b) {
    // The code is the right answer for this command; the EtherType alone disqualifies it.
    if (code_of(b) == 0x800E) tester.inject(message(0x400E, 60, 0xFFAD));
  };
  const uint64_t start = platform::tick_ms();
  EXPECT_EQ(Ravik_LC_ClearCounterStatistics(1), 1);
  EXPECT_GE(platform::tick_ms() - start, 100u);
}

struct LongFrame {
  size_t length;
  bool passed_whole;
};

class LongFrames : public DeviceTest, public ::testing::WithParamInterface<LongFrame> {};

TEST_P(LongFrames, PassWholeOrNotAtAll) {
  connect();
  device::port_state(1).capture_on.store(true);
  Bytes frame(GetParam().length, 0);
  set16(frame, 12, 0x0800);
  // Counting bytes after the 14-byte Ethernet header make a shifted or cut copy show up in the
  // comparison.
  for (size_t i = 14; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i);
  tester.inject(frame);
  tester.wait_idle();
  const auto calls = host_calls();
  if (GetParam().passed_whole) {
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].length, static_cast<int32_t>(frame.size()));
    EXPECT_EQ(calls[0].frame, frame);
    EXPECT_TRUE(debug_lines().empty());
  } else {
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(debug_lines(),
              std::vector<std::string>{
                  "KorvexAPI: 1 frames longer than 2100 bytes not passed on so far"});
  }
}

// 2100 bytes is the last length passed on. One more and the frame is counted and logged instead of
// being delivered cut short.
INSTANTIATE_TEST_SUITE_P(Lengths, LongFrames,
                         ::testing::Values(LongFrame{2000, true}, LongFrame{2001, true},
                                           LongFrame{2033, true}, LongFrame{2100, true},
                                           LongFrame{2101, false}, LongFrame{9000, false}));

TEST_F(DeviceTest, FramesTheKernelDroppedAreLogged) {
  connect();
  tester.kernel_drops.store(7);
  // Closing reads the kernel's count a last time, so drops are reported even if no frame arrived
  // after them.
  device::close_link();
  EXPECT_EQ(debug_lines(),
            std::vector<std::string>{"KorvexAPI: 7 received frames dropped by the kernel so far"});
}

TEST_F(DeviceTest, GrowingLossesAreLoggedAtMostOnceASecond) {
  connect();
  device::port_state(1).capture_on.store(true);
  Bytes jumbo(3000, 0);
  set16(jumbo, 12, 0x0800);
  for (int i = 0; i < 50; ++i) tester.inject(jumbo);
  tester.wait_idle();
  // Fifty losses in quick succession give one line; the others are held back until the second has
  // passed.
  EXPECT_EQ(debug_lines().size(), 1u);
  tester.kernel_drops.store(3);
  const uint64_t start = platform::tick_ms();
  // No further frames arrive, so the receive thread has to log the grown counts while idle. The
  // limit of 3000 ms turns a missing line into a failure instead of an endless loop.
  while (debug_lines().size() < 3 && platform::tick_ms() - start < 3000)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const auto lines = debug_lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "KorvexAPI: 3 received frames dropped by the kernel so far");
  // The count is a running total, not the number since the previous line.
  EXPECT_EQ(lines[2], "KorvexAPI: 50 frames longer than 2100 bytes not passed on so far");
}

// The host reads the same counts: a capture shows what it lost when it stops.
TEST_F(DeviceTest, TheHostReadsTheLossCounts) {
  connect();
  // Starting from ones shows that the call writes the zeros itself.
  Ravik_LinkLosses_T losses{1, 1, 1};
  ASSERT_EQ(Ravik_SYS_GetLinkLosses(&losses), 1);
  EXPECT_EQ(losses.KernelDrops + losses.CutFrames + losses.DroppedSplitParts, 0u);
  device::port_state(1).capture_on.store(true);
  Bytes jumbo(3000, 0);
  set16(jumbo, 12, 0x0800);
  for (int i = 0; i < 4; ++i) tester.inject(jumbo);
  tester.wait_idle();
  tester.kernel_drops.store(7);
  device::close_link();  // reads the kernel's count a last time
  ASSERT_EQ(Ravik_SYS_GetLinkLosses(&losses), 1);
  EXPECT_EQ(losses.KernelDrops, 7u);
  EXPECT_EQ(losses.CutFrames, 4u);
  EXPECT_EQ(losses.DroppedSplitParts, 0u);
  EXPECT_EQ(Ravik_SYS_GetLinkLosses(nullptr), 0);
}

// Values of the four PHY registers and the link code expected from them, in the order
// link_code_from_phy takes them.
struct LinkCase {
  uint16_t bmcr, bmsr, anar, anlpar, code;
};

class LinkCodes : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkCodes, FromPhyRegisters) {
  const LinkCase& c = GetParam();
  EXPECT_EQ(device::link_code_from_phy(c.bmcr, c.bmsr, c.anar, c.anlpar), c.code);
}

// Without status bit 0x0004 there is no link and the code is 255. With autonegotiation (0x1000)
// the highest ability both sides share decides: 0x00A0 and 0x0080 share 0x0080, which gives 6, and
// nothing in common gives 255. With a forced mode the control register gives 0 to 3, but the
// partner must offer that speed: 0x2100 gives 3 against 0x0080 and 255 against 0x0020.
INSTANTIATE_TEST_SUITE_P(
    Registers, LinkCodes,
    ::testing::Values(
        LinkCase{0x1000, 0x0000, 0x01E1, 0x0061, 255}, LinkCase{0x1000, 0x0004, 0x01E1, 0x0061, 5},
        LinkCase{0x1000, 0x0004, 0x01E1, 0x01E1, 7}, LinkCase{0x1000, 0x0004, 0x00A0, 0x0080, 6},
        LinkCase{0x1000, 0x0004, 0x0020, 0x0021, 4}, LinkCase{0x1000, 0x0004, 0x0100, 0x0040, 255},
        LinkCase{0x1000, 0x0004, 0x001F, 0x001F, 255}, LinkCase{0x2100, 0x0004, 0, 0x0080, 3},
        LinkCase{0x2100, 0x0004, 0, 0x0020, 255}, LinkCase{0x2000, 0x0004, 0, 0x0080, 2},
        LinkCase{0x0100, 0x0004, 0, 0x0020, 1}, LinkCase{0x0000, 0x0004, 0, 0x0020, 0},
        LinkCase{0x0000, 0x0004, 0, 0x0080, 255}, LinkCase{0x2140, 0x0004, 0, 0x0080, 255}));

TEST(Terminate, EndsTheProcessWithStatusOneAfterPumpingTwoSeconds) {
  // The threadsafe style runs the test in a freshly started process. A plain fork would copy a
  // process whose other threads are gone, along with locks they may have held.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        uint64_t start = platform::tick_ms();
        platform::set_pump_hook([start] {
          // Keeps the message to one line although the hook runs many times.
          static bool said = false;
          // 1900 ms leaves a margin below the two seconds. If pumping stopped earlier, the text
          // would be missing from stderr and the test would fail even with the right exit status.
          if (!said && platform::tick_ms() - start >= 1900) {
            said = true;
            std::fputs("still pumping\n", stderr);
          }
        });
        Ravik_SYS_TerminateProcess();
      },
      ::testing::ExitedWithCode(1), "still pumping");
}

}  // namespace
