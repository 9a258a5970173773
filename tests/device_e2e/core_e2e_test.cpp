// Detection, connection, command transport and the receive thread of the real device library
// against the simulator over a veth pair.

#include "tests/device_e2e/device_link.h"

#include "platform/debug_log.h"
#include "platform/wait.h"

#include <fcntl.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <mutex>

namespace e2e {
namespace {

using Core = DeviceTest;

// Scripts the simulator with text commands, calls the library or waits, and compares what the host
// callback received with the simulator's log and acknowledgement counts. A command such as 0x800E
// returns once its answer 0x400E arrives or after about a second, with result 1 either way, so the
// tests tell the two apart by time. A stray answer could end the next wait for the same code,
// hence the fixed pauses. The receive thread acknowledges captured reports, joins split ones and
// keeps answers, short messages and unknown messages from the host.
TEST_F(Core, DetectsTheAdapterAndConnectsWithTheSystemCommand) {
  const DeviceLink& link = DeviceLink::get();
  EXPECT_EQ(link.detect_result, 1);
  EXPECT_EQ(link.description, "Korvex Ethernet Adapter");
  // The simulator was started before the connection, so its log holds the connect frame.
  const auto first = sim().frames();
  // Frames are marked from the simulator's side, so !f.sent picks what the library sent.
  const auto system = std::find_if(first.begin(), first.end(),
                                   [](const auto& f) { return !f.sent && f.code == 0x8018; });
  ASSERT_NE(system, first.end());
  // 60 bytes is the shortest Ethernet frame without its checksum; the unused rest is zero.
  std::vector<uint8_t> expected(60, 0);
  const uint8_t head[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x11, 0x11, 0x11,
                          0x11, 0x11, 0x11, 0xFF, 0xAC, 0x80, 0x18, 0x03, 0x00};
  std::copy(std::begin(head), std::end(head), expected.begin());
  EXPECT_EQ(system->bytes, expected);
  char version[8];
  EXPECT_EQ(Ravik_SYS_GetAPIVerNum(version), version);
  EXPECT_STREQ(version, "1.3b002");
}

// A program the suite starts must not inherit the tester's raw sockets.
TEST_F(Core, RawSocketsAreCloseOnExec) {
  // Opening the link first makes sure the sockets exist before the descriptors are listed.
  ASSERT_EQ(DeviceLink::get().detect_result, 1);
  int packet_sockets = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::atoi(entry.path().filename().c_str());
    int domain = 0;
    socklen_t size = sizeof domain;
    // The call fails for descriptors that are no sockets, such as files and the directory being
    // read, and these are skipped.
    if (::getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &size) != 0 || domain != AF_PACKET)
      continue;
    ++packet_sockets;
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << "packet socket " << fd;
  }
  // Without a lower bound the test would also pass if no packet socket had been found.
  EXPECT_GE(packet_sockets, 2) << "the receiving and the sending handle";
}

TEST_F(Core, AnsweredCommandReturnsAtOnce) {
  RavikResult result = 0;
  const uint64_t ms = timed([&] { result = Ravik_LC_ClearCounterStatistics(2); });
  EXPECT_EQ(result, 1);
  // 200 ms is far below the wait of about a second, so only an answer can have ended it.
  EXPECT_LT(ms, 200u);
  EXPECT_EQ(received(0x810E).size(), 1u);
}

TEST_F(Core, UnansweredCommandReturnsOneAfterAboutASecondWhileMessagesArePumped) {
  sim().must("drop 0x800E");
  std::atomic<int> pumps{0};
  // The hook refers to the local counter, so it must be removed before the test returns.
  platform::set_pump_hook([&] { ++pumps; });
  RavikResult result = 0;
  const uint64_t ms = timed([&] { result = Ravik_LC_ClearCounterStatistics(1); });
  platform::set_pump_hook(nullptr);
  EXPECT_EQ(result, 1) << "a missing acknowledgement is not reported";
  EXPECT_GE(ms, 900u);
  EXPECT_LE(ms, 1600u);
  EXPECT_GE(pumps.load(), 20) << "the wait keeps window messages flowing";
}

TEST_F(Core, LateAndOtherPortAcknowledgements) {
  struct Case {
    const char* fault;
    uint64_t min_ms, max_ms;
  };
  // The late answer comes last: with no sequence numbers it would wake the next command.
  const std::vector<Case> cases = {
      {"otherport 0x800E", 900, 1600},   // port B's answer does not wake port A's command
      {"delay 0x800E 1500", 900, 1600},  // the wait ends before the late answer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    sim().must(c.fault);
    RavikResult result = 0;
    const uint64_t ms = timed([&] { result = Ravik_LC_ClearCounterStatistics(1); });
    EXPECT_EQ(result, 1);
    EXPECT_GE(ms, c.min_ms);
    EXPECT_LE(ms, c.max_ms);
    // A stray second answer must land while no command waits for its code, or it would wake
    // the next case's command: the protocol has no sequence numbers.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // The answer comes 1500 ms after the command. The command waited about 1000, the loop slept 100,
  // and 700 more goes past it.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));  // the late answer has come
  // Stray answers never reach the host, and the next command works as usual.
  EXPECT_TRUE(Callbacks::all().empty());
  EXPECT_LT(timed([] { EXPECT_EQ(Ravik_LC_StopCounterStatistics(1), 1); }), 200u);
}

TEST_F(Core, ADuplicateAcknowledgementEndsOneWaitOnly) {
  // A normally answered call gives the yardstick for the duplicated one, which must stay within
  // 100 ms of it.
  const uint64_t plain_ms = timed([] { EXPECT_EQ(Ravik_LC_ClearCounterStatistics(1), 1); });
  // The first command is answered twice, the next one of the same code not at all.
  sim().must("dup 0x800E");
  // The two faults are used up in order, one for each command of this code.
  sim().must("drop 0x800E");
  const uint64_t answered_ms = timed([] { EXPECT_EQ(Ravik_LC_ClearCounterStatistics(1), 1); });
  // With no sequence numbers a copy still on its way would wake a command of its code: let it
  // land while none waits.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const uint64_t unanswered_ms = timed([] { EXPECT_EQ(Ravik_LC_ClearCounterStatistics(1), 1); });
  EXPECT_LT(answered_ms, plain_ms + 100) << "the first copy ends the wait like any answer";
  EXPECT_LT(answered_ms, 900u);
  EXPECT_EQ(sent(0x400E).size(), 3u) << "one answer, then two copies of the next";
  EXPECT_GE(unanswered_ms, 900u) << "the second copy, landed, must not end the next command's wait";
  EXPECT_LE(unanswered_ms, 1600u);
  EXPECT_TRUE(Callbacks::all().empty()) << "no acknowledgement reaches the host";
}

TEST_F(Core, LinkChangeOnPortBBecomesALinkStatusReport) {
  // The numbers are PHY registers 0, 1, 4 and 5. Auto-negotiation is on and the link is up; 0x01E1
  // and 0x0061 have 10 full as their best common mode, which is code 5.
  sim().must("link 2 0x1000 0x0004 0x01E1 0x0061");
  const auto report = Callbacks::wait_code(0x0410, 1000);
  ASSERT_TRUE(report);
  // The library builds this report itself, and both address fields stay zero; EtherType, code and
  // link code follow from byte 12.
  std::vector<uint8_t> expected(18, 0);
  expected[12] = 0xFF;
  expected[13] = 0xAC;
  expected[14] = 0x04;
  expected[15] = 0x10;
  expected[17] = 5;
  EXPECT_EQ(report->bytes, expected);
  EXPECT_EQ(report->microseconds, 0);
  EXPECT_NEAR(static_cast<double>(report->seconds), static_cast<double>(std::time(nullptr)), 2);
  EXPECT_NE(report->thread, std::this_thread::get_id()) << "delivered on the receive thread";
  EXPECT_FALSE(Callbacks::wait_code(0x2102, 200)) << "the event itself is not passed on";
}

TEST_F(Core, LinkDownAndForcedModesGiveTheirLinkCodes) {
  // 255 means no usable mode: the link bit is clear, forced 100 full meets a partner showing only
  // 10 half, or 0x2140 has the gigabit bit set as well. Forced 100 full with a 100 partner gives
  // 3; negotiated 100 full gives 7, which is 4 more.
  const std::vector<std::pair<std::string, uint16_t>> cases = {
      {"link 1 0x1000 0x0000 0x01E1 0x01E1", 255}, {"link 1 0x2100 0x0004 0x01E1 0x0080", 3},
      {"link 1 0x2100 0x0004 0x01E1 0x0020", 255}, {"link 1 0x1000 0x0004 0x01E1 0x0180", 7},
      {"link 1 0x2140 0x0004 0x01E1 0x0080", 255},
  };
  for (const auto& [event, code] : cases) {
    SCOPED_TRACE(event);
    // The cases share one report code, so an earlier report must not be taken for this one.
    Callbacks::clear();
    sim().must(event);
    const auto report = Callbacks::wait_code(0x0400, 1000);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->be16(16), code);
  }
}

std::optional<Delivered> captured(uint16_t code, int timeout_ms = 1000) {
  // Code 0x0000 alone could also match a plain frame whose bytes 14 and 15 are zero, so the
  // EtherType is checked too.
  return Callbacks::wait_for(
      [code](const Delivered& d) { return d.code() == code && d.be16(12) == 0xFFAC; }, timeout_ms);
}

TEST_F(Core, SplitFrameIsJoinedIntoOneReportAndBothPartsAreAcknowledged) {
  sim().must("capture 1 1 1000 split force");
  const auto report = captured(0x0000);
  ASSERT_TRUE(report);
  // A report is 28 bytes of header and the captured frame; the length at byte 20 must be that of
  // the whole frame, not of the first part.
  ASSERT_EQ(report->bytes.size(), 1028u);
  EXPECT_EQ(report->be16(12), 0xFFAC);
  EXPECT_EQ(report->be32(20), 1000u);
  // Frame bytes count up from the first one, wrapping at 256, so a gap or repeat where the parts
  // meet is found.
  const uint8_t first = report->bytes[28];
  for (size_t i = 0; i < 1000; ++i)
    ASSERT_EQ(report->bytes[28 + i], static_cast<uint8_t>(first + i)) << i;
  EXPECT_EQ(wait_stat("acks_a", 2), 2);
  // An extra report or acknowledgement could still be on its way, so the exact counts are checked
  // only after a pause.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Callbacks::all().size(), 1u) << "the host sees neither part alone";
  EXPECT_EQ(sim().stat("acks_a"), 2);
}

TEST_F(Core, WholeCapturedFramesOfBothPortsArePassedOnAndAcknowledged) {
  sim().must("capture 2 5 100 force status=0x1234");
  sim().must("capture 1 3 1500 force");
  EXPECT_EQ(wait_stat("acks_b", 5), 5);
  EXPECT_EQ(wait_stat("acks_a", 6), 6) << "1500 bytes need two parts each";
  size_t b = 0, a = 0;
  for (const Delivered& d : Callbacks::all()) {
    if (d.code() == 0x0100) {
      ++b;
      EXPECT_EQ(d.bytes.size(), 128u);
      EXPECT_EQ(d.be16(16), 0x1234);
    } else if (d.code() == 0x0000) {
      ++a;
      EXPECT_EQ(d.bytes.size(), 1528u);
    }
  }
  EXPECT_EQ(b, 5u);
  EXPECT_EQ(a, 3u);
}

TEST_F(Core, BrokenSplitFramesAreNeverJoinedButEveryPartIsAcknowledged) {
  const std::vector<std::pair<std::string, long long>> cases = {
      {"broken 1 small-l 700 force", 2},     {"broken 1 big-l 2300 force", 2},
      {"broken 1 short-cont 1000 force", 2}, {"broken 1 long-cont 1000 force", 2},
      {"broken 1 no-cont 1000 force", 1},
  };
  // The simulator's counter keeps running over the cases, so the expected total is added up: 2, 4,
  // 6, 8, 9.
  long long acks = 0;
  for (const auto& [command, parts] : cases) {
    SCOPED_TRACE(command);
    sim().must(command);
    acks += parts;
    EXPECT_EQ(wait_stat("acks_a", acks), acks);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // A part that is no continuation of the held one is taken on its own, as the tester sent it.
  const auto parts = sent(0x0000);
  // Every delivered frame must equal one that the simulator logged, byte for byte, which a wrongly
  // joined one could not.
  for (const Delivered& d : Callbacks::all()) {
    EXPECT_TRUE(
        std::any_of(parts.begin(), parts.end(),
                    [&](const auto& f) { return f.ethertype == 0xFFAC && f.bytes == d.bytes; }))
        << "delivered a joined frame of " << d.bytes.size() << " bytes";
  }
  // After the broken ones the join works again.
  Callbacks::clear();
  sim().must("capture 1 1 1000 split force");
  const auto report = captured(0x0000);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->bytes.size(), 1028u);
}

TEST_F(Core, AFirstPartWithoutItsContinuationLeavesTheNextReportWhole) {
  for (const size_t length : {100u, 400u}) {
    SCOPED_TRACE(length);
    Callbacks::clear();
    sim().must("broken 1 no-cont 1000 force");
    // A complete report arrives after a first part that got no continuation; it must be delivered
    // as it is, not attached to that part.
    sim().must("capture 1 1 " + std::to_string(length) + " force");
    const auto report = captured(0x0000);
    ASSERT_TRUE(report);
    // The unmatched first part has the same code, so the last logged frame is the complete report.
    const auto whole = sent(0x0000).back();
    EXPECT_EQ(report->bytes, whole.bytes);
    EXPECT_EQ(report->be32(20), length);
  }
}

TEST_F(Core, OnlyFirstPartsOfCapturedFramesCountInTheSplitEtherType) {
  // The real answer is dropped and a 0x400E in the split EtherType is sent in its place, so a wait
  // ended by it would return early.
  for (const char* command : {"stray 0x2010 1164 split", "stray 0x2001 split", "stray 0x6080 split",
                              "stray 0x2102 split", "drop 0x800E", "stray 0x400E split on 0x800E"})
    sim().must(command);
  EXPECT_GE(timed([] { EXPECT_EQ(Ravik_LC_ClearCounterStatistics(1), 1); }), 900u)
      << "an acknowledgement in the split EtherType does not end the wait";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (const Delivered& d : Callbacks::all())
    ADD_FAILURE() << "delivered " << std::hex << d.code() << " of " << std::dec << d.bytes.size()
                  << " bytes";
}

// A captured-frame report of the simulator's numbering: frame byte i is (first byte + i).
bool intact_report(const Delivered& d, size_t length) {
  // The size is compared before the length field and the frame bytes are read, so the loop below
  // stays within the message.
  if (d.be16(12) != 0xFFAC || d.code() != 0x0000 || d.bytes.size() != 28 + length ||
      d.be32(20) != length)
    return false;
  // The sum is cut to 8 bits because the numbering wraps: with a first byte of 250, frame byte 10
  // is 4.
  for (size_t i = 0; i < length; ++i)
    if (d.bytes[28 + i] != static_cast<uint8_t>(d.bytes[28] + i)) return false;
  return true;
}

// 0xFFAC and 0xFFAD carry the tester's own messages; a frame with another EtherType counts as
// plain network traffic.
bool plain_frame(const Delivered& d) { return d.be16(12) != 0xFFAC && d.be16(12) != 0xFFAD; }

TEST_F(Core, ABurstOfReportsAndPlainFramesSurvivesAStalledCallback) {
  constexpr size_t kBurst = 5000;
  ASSERT_EQ(Ravik_LC_StartRxCapture(1), 1);  // plain frames pass while a capture is on
  // Starting the capture already adds one acknowledgement, which is why the total below is 1 +
  // kBurst.
  EXPECT_EQ(wait_stat("acks_a", 1), 1);
  sim().must("window 0");
  // The burst comes while the host callback is held up, so the frames have to be kept until it
  // returns.
  Callbacks::stall_next(50);
  sim().must("capture 1 " + std::to_string(kBurst) + " 60 force");
  sim().must("plain " + std::to_string(kBurst) + " mix");
  // The deadline only stops the polling; lost or damaged frames show in the exact counts that
  // follow.
  const uint64_t deadline = platform::tick_ms() + 10000;
  while (Callbacks::count([](const Delivered& d) { return d.code() == 0x0000 || plain_frame(d); }) <
             2 * kBurst &&
         platform::tick_ms() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(Callbacks::count([](const Delivered& d) { return intact_report(d, 60); }), kBurst);
  EXPECT_EQ(
      Callbacks::count([](const Delivered& d) { return plain_frame(d) && d.bytes.size() == 60; }),
      kBurst);
  EXPECT_EQ(wait_stat("acks_a", 1 + kBurst, 3000), static_cast<long long>(1 + kBurst))
      << "every report acknowledged";
  EXPECT_EQ(Ravik_LC_StopRxCapture(1), 1);
}

TEST_F(Core, FramesLongerThanTheBufferAreNeverPassedOnCut) {
  std::vector<std::string> lines;
  std::mutex lines_mutex;
  platform::set_debug_log_hook([&](const std::string& line) {
    // Log lines may come from another thread while the test runs, so the list is guarded.
    std::lock_guard lock(lines_mutex);
    lines.push_back(line);
  });
  ASSERT_EQ(Ravik_LC_StartRxCapture(1), 1);
  // 2033 bytes fit, while 2114 exceed the limit of 2100. The ARP frame goes last, so its arrival
  // shows that both longer ones have been dealt with.
  sim().must("plain 1 ipv4 2033");
  sim().must("plain 1 ipv4 2114");
  sim().must("plain 1 arp 60");
  ASSERT_TRUE(Callbacks::wait_for([](const Delivered& d) { return d.be16(12) == 0x0806; }, 1000));
  EXPECT_EQ(Ravik_LC_StopRxCapture(1), 1);
  std::vector<size_t> sizes;
  for (const Delivered& d : Callbacks::all())
    if (plain_frame(d)) sizes.push_back(d.bytes.size());
  EXPECT_EQ(sizes, (std::vector<size_t>{2033, 60}));
  const auto delivered = Callbacks::all();
  const auto whole = std::find_if(delivered.begin(), delivered.end(),
                                  [](const Delivered& d) { return d.bytes.size() == 2033; });
  ASSERT_NE(whole, delivered.end());
  const auto frames = sim().frames();
  const auto logged = std::find_if(frames.begin(), frames.end(),
                                   [](const auto& f) { return f.sent && f.bytes.size() == 2033; });
  ASSERT_NE(logged, frames.end());
  EXPECT_EQ(whole->bytes, logged->bytes);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // the next loss check
  platform::set_debug_log_hook(nullptr);
  std::lock_guard lock(lines_mutex);
  // Other tests' losses may be logged beside it.
  const std::string expected = "KorvexAPI: 1 frames longer than 2100 bytes not passed on so far";
  EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
}

TEST_F(Core, TwoFirstPartsInARowKeepOnlyTheSecond) {
  // Sends two first parts and one continuation. The second first part replaces the held one, so
  // the joined frame starts with its number, yet all three parts are acknowledged.
  sim().must("broken 2 double-first 1000 force");
  const auto report = captured(0x0100);
  ASSERT_TRUE(report);
  ASSERT_EQ(report->bytes.size(), 1028u);
  // The simulator numbers the frames; the second first part is one further on.
  const auto parts = sent(0x0100);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(report->bytes[28], parts[1].bytes[28]);
  EXPECT_NE(parts[0].bytes[28], parts[1].bytes[28]);
  for (size_t i = 0; i < 1000; ++i)
    ASSERT_EQ(report->bytes[28 + i], static_cast<uint8_t>(parts[1].bytes[28] + i)) << i;
  EXPECT_EQ(wait_stat("acks_b", 3), 3);
}

TEST_F(Core, ShortAndUnknownMessagesNeverReachTheHost) {
  for (const char* command : {"short 1 counter 1163", "short 2 phy 19", "short 1 link 23",
                              "short 1 board 23", "short 1 capture 100", "short 1 txdone 15",
                              "stray 0x2003", "stray 0x2005", "stray 0x6000", "stray 0x4018"})
    sim().must(command);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (const Delivered& d : Callbacks::all())
    ADD_FAILURE() << "delivered " << std::hex << d.code() << " of " << std::dec << d.bytes.size()
                  << " bytes";
  // 1164 is one byte more than the counter message refused above, so the limit is checked from
  // both sides.
  sim().must("short 1 counter 1164");
  const auto whole = Callbacks::wait_code(0x2010, 1000);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->bytes.size(), 1164u);
}

TEST_F(Core, TransmissionDoneReachesTheHostUnchanged) {
  sim().must("txdone 2");
  const auto done = Callbacks::wait_code(0x2101, 1000);
  ASSERT_TRUE(done);
  const auto events = sent(0x2101);
  ASSERT_EQ(events.size(), 1u);
  // Nothing is rebuilt here, unlike a link change: the host gets the simulator's frame byte for
  // byte.
  EXPECT_EQ(done->bytes, events[0].bytes);
}

}  // namespace
}  // namespace e2e
