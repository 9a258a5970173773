// The simulator's tester logic without a network: frames in, frames out, time advanced by hand.

#include "sim/control.h"
#include "sim/fpga.h"
#include "sim/options.h"
#include "sim/system_settings.h"
#include "sim/tester.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

// Copies the bytes of every frame in the order of sending, so that a test can look at number,
// sizes and codes once the tester has returned.
class Recorder : public FrameOut {
 public:
  void send(ByteView frame) override { frames.emplace_back(frame.begin(), frame.end()); }
  std::vector<Bytes> frames;
};

class TesterTest : public ::testing::Test {
 protected:
  // Builds a command whose code is at bytes 14 and 15 and whose source address, bytes 6 to 11, is
  // all 0x11. The length must be at least 12 for the address to fit; the default of 60 is the
  // shortest Ethernet frame without its check sequence.
  Bytes command(uint16_t code, size_t length = 60) {
    Bytes f = make_frame(code, length);
    for (size_t i = 6; i < 12; ++i) f[i] = 0x11;
    return f;
  }
  // Moves the clock in a single jump and then runs what has become due. With 0 the clock stands
  // still but due work is run all the same, which the burst test relies on.
  void advance_ms(uint64_t ms) {
    scheduler.advance_to(scheduler.now_us() + ms * 1000);
    scheduler.run_due();
  }
  std::string control(const std::string& line) { return run_control(tester, line).reply; }

  // The tester's constructor takes the four members above it, so it is declared last: members are
  // constructed in the order of declaration and destroyed in reverse.
  Scheduler scheduler;
  Recorder out;
  FrameLog log{nullptr};
  TesterConfig config;
  Tester tester{config, scheduler, out, log};
};

// One byte decides: 0x8005 is refused with 247 bytes and answered with 248. Each refused command
// adds one to the errors count, hence errors=2 after the first two.
TEST_F(TesterTest, ShortCommandsAreNotAnswered) {
  tester.receive(command(0x8005, 247));
  tester.receive(command(0x8020, 18));
  EXPECT_TRUE(out.frames.empty());
  EXPECT_NE(tester.stats().find("errors=2"), std::string::npos);
  tester.receive(command(0x8005, 248));
  ASSERT_EQ(out.frames.size(), 1u);
  EXPECT_EQ(get16(out.frames[0], 14), 0x4005);
}

// One control line and the answer it holds back. after_ms must be at least 1, because the test
// first advances by after_ms - 1 and an unsigned 0 would wrap to a huge time.
struct LateAnswer {
  const char* fault;
  uint16_t command, answer;
  uint64_t after_ms;
};

class LateAnswers : public TesterTest, public ::testing::WithParamInterface<LateAnswer> {};

// Looks on both sides of the due time: with "delay 0x8104 1500" nothing has left at 1499 ms, and
// 0x4104 is there at 1500 ms.
TEST_P(LateAnswers, LeaveAfterTheirTime) {
  const LateAnswer& c = GetParam();
  EXPECT_EQ(control(c.fault), "ok");
  tester.receive(command(c.command));
  advance_ms(c.after_ms - 1);
  EXPECT_TRUE(out.frames.empty()) << c.fault;
  advance_ms(1);
  ASSERT_EQ(out.frames.size(), 1u) << c.fault;
  EXPECT_EQ(get16(out.frames[0], 14), c.answer);
}

// The last case is answered with 0x6080 rather than a code in 0x40xx, so the latency is seen to
// hold back that kind of answer as well.
INSTANTIATE_TEST_SUITE_P(Faults, LateAnswers,
                         ::testing::Values(LateAnswer{"delay 0x8104 1500", 0x8104, 0x4104, 1500},
                                           LateAnswer{"latency 2", 0x800E, 0x400E, 2},
                                           LateAnswer{"latency 2", 0x8080, 0x6080, 2}));

// Sets a latency first, so that the 0 has something to turn off. The clock is not moved: the
// answer must leave inside receive().
TEST_F(TesterTest, LatencyZeroAnswersAtOnce) {
  EXPECT_EQ(control("latency 2"), "ok");
  EXPECT_EQ(control("latency 0"), "ok");
  tester.receive(command(0x800E));
  EXPECT_EQ(out.frames.size(), 1u);
}

// Many lines overstep a limit by one: length 2033 in a capture, 9019 or 59 in plain traffic, count
// 100001, or 0x100000000, which needs 33 bits. In the last two lines count and length are each one
// below a value refused further up, such as 100000 and 2032, and yet the two together are refused.
TEST_F(TesterTest, ControlLinesAreCheckedAndRefusedWhole) {
  const std::vector<std::string> bad = {"capture 3 1 100",
                                        "capture 1 100001 100",
                                        "capture 1 1 2033",
                                        "capture 1 1 0",
                                        "capture 1 1 100 spilt",
                                        "link 1 0x1000 0x0004",
                                        "delay 0x8000",
                                        "drop 0x1FFFF",
                                        "window -1",
                                        "clock 0x100000000",
                                        "counter 1 46 0",
                                        "short 1 nothing 10",
                                        "broken 1 nothing 100",
                                        "stray",
                                        "frobnicate",
                                        "plain 10 tcp",
                                        "plain 100001 arp",
                                        "plain 1 arp 59",
                                        "plain 1 arp 9019",
                                        "plain 1 arp src=02:00:00:00:00",
                                        "plain 1 arp src=02:00:00:00:00:zz",
                                        "latency",
                                        "latency 1 2",
                                        "credit-timeout x",
                                        "stray 0x2010 split 70",
                                        "plain 100000 ipv4 9018",
                                        "capture 1 100000 2032"};
  for (const auto& line : bad) EXPECT_TRUE(control(line).starts_with("err")) << line;
  // An accepted plain line sends at once, so an empty recorder shows that a line with one bad
  // word, such as the source ending in zz, was refused before a frame left.
  EXPECT_TRUE(out.frames.empty());
  EXPECT_EQ(control("# a comment"), "ok");
  EXPECT_TRUE(run_control(tester, "quit").quit);
}

// A tester in PG mode whose port 1 capture was started and acknowledged.
class CapturingTester : public TesterTest {
 protected:
  // Clearing comes last: it removes the answers to these two commands, so the tests below count
  // from zero.
  void SetUp() override {
    tester.receive(system_command(0x83));
    start_capture();
    out.frames.clear();
  }
  // The mode goes into byte 16, the first one after the code. 0x83 selects PG mode with both ports
  // enabled, as the decoding table further down shows.
  Bytes system_command(uint8_t mode) {
    Bytes f = command(0x8018);
    f[16] = mode;
    return f;
  }
  // 0x8005 needs its full 248 bytes, or it would be counted as an error and the capture would not
  // start.
  void start_capture() {
    Bytes control = command(0x8005, 248);
    put16(control, 16, 0x8000);
    tester.receive(control);
  }
  // Reduces the recorded frames to their codes in order of sending. A report shows as 0x0000 and
  // the start's answer as 0x4005, so one comparison checks both which frames left and in what
  // order.
  std::vector<uint16_t> codes() const {
    std::vector<uint16_t> c;
    for (const Bytes& f : out.frames) c.push_back(get16(f, 14));
    return c;
  }
};

// Of three reports one leaves at once, and the next needs either the acknowledgement 0x801F or
// 1000 ms of waiting. The second leaves by time-out and the third by acknowledgement, so only one
// time-out is counted.
TEST_F(CapturingTester, AReportWaitsForItsAcknowledgementUntilTheCreditTimeOut) {
  ASSERT_EQ(control("capture 1 3 100"), "ok");
  EXPECT_EQ(out.frames.size(), 1u);
  advance_ms(999);
  EXPECT_EQ(out.frames.size(), 1u);
  advance_ms(1);
  EXPECT_EQ(out.frames.size(), 2u) << "one lost acknowledgement does not stall the port";
  tester.receive(command(0x801F));
  EXPECT_EQ(out.frames.size(), 3u);
  EXPECT_NE(tester.stats().find("credit_timeouts=1"), std::string::npos) << tester.stats();
}

// wait_ms should be a multiple of 10, because the test advances in steps of 10 and 45 would become
// 50. sent_after includes the report that leaves at once.
struct CreditCase {
  const char* setting;
  uint64_t wait_ms;
  size_t sent_after;
};

class CreditTimeOut : public CapturingTester, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(CreditTimeOut, IsSettable) {
  ASSERT_EQ(control(GetParam().setting), "ok");
  ASSERT_EQ(control("capture 1 3 100"), "ok");
  // Small steps let each time-out come due in turn, since a wait begins only when the report
  // before it has left. With 50 ms, reports leave at 0, 50 and 100, which gives 3 after 100 ms.
  for (uint64_t ms = 0; ms < GetParam().wait_ms; ms += 10) advance_ms(10);
  EXPECT_EQ(out.frames.size(), GetParam().sent_after) << GetParam().setting;
}

// A time-out of 0 means waiting without end: after a minute there is still one report. After
// clear-faults the default of 1000 ms applies, so 2000 ms give the reports at 0, 1000 and 2000.
INSTANTIATE_TEST_SUITE_P(Settings, CreditTimeOut,
                         ::testing::Values(CreditCase{"credit-timeout 50", 40, 1},
                                           CreditCase{"credit-timeout 50", 100, 3},
                                           CreditCase{"credit-timeout 0", 60000, 1},
                                           CreditCase{"clear-faults", 2000, 3}));

struct StartCase {
  const char* fault;
  uint64_t answer_ms;  // when the start's acknowledgement leaves
};

class FirstReport : public CapturingTester, public ::testing::WithParamInterface<StartCase> {};

// SetUp has already started the capture, so it is stopped first and the two reports are asked for
// while it is stopped. The stop is sent before the fault is set, so its own answer is not held
// back and is cleared with the rest.
TEST_P(FirstReport, LeavesOnlyAfterTheCaptureStartsAcknowledgement) {
  Bytes stop = command(0x8004);
  tester.receive(stop);
  out.frames.clear();
  ASSERT_EQ(control("capture 1 2 100"), "ok");
  ASSERT_EQ(control(GetParam().fault), "ok");
  start_capture();
  // With 0 the answer has already left inside start_capture(), and answer_ms - 1 would wrap.
  if (GetParam().answer_ms > 0) {
    EXPECT_TRUE(out.frames.empty()) << "nothing before the acknowledgement";
    advance_ms(GetParam().answer_ms - 1);
    EXPECT_TRUE(out.frames.empty());
    advance_ms(1);
  }
  // Two reports were asked for but one is expected: the second still waits for the first one's
  // acknowledgement.
  EXPECT_EQ(codes(), (std::vector<uint16_t>{0x4005, 0x0000})) << GetParam().fault;
}

INSTANTIATE_TEST_SUITE_P(Faults, FirstReport,
                         ::testing::Values(StartCase{"clear-faults", 0}, StartCase{"latency 2", 2},
                                           StartCase{"delay 0x8005 30", 30}));

// The code list holds the report alone, without 0x4005: the start took effect although its answer
// was dropped.
TEST_F(CapturingTester, AStartWhoseAcknowledgementIsLostStillOpensTheGate) {
  tester.receive(command(0x8004));
  out.frames.clear();
  ASSERT_EQ(control("drop 0x8005"), "ok");
  ASSERT_EQ(control("capture 1 1 100"), "ok");
  start_capture();
  EXPECT_EQ(codes(), (std::vector<uint16_t>{0x0000}));
}

// The mix goes round ARP, IPv4 and VLAN, so the fourth frame is ARP again. In the VLAN frame the
// tag takes bytes 12 to 15, which moves the inner type to byte 16.
TEST_F(TesterTest, PlainTrafficOfEachKindFromTheGivenSource) {
  ASSERT_EQ(control("plain 4 mix 100 src=0a:1b:2c:3d:4e:5f"), "ok");
  ASSERT_EQ(out.frames.size(), 4u);
  const uint16_t types[] = {0x0806, 0x0800, 0x8100, 0x0806};
  for (size_t i = 0; i < 4; ++i) {
    const Bytes& f = out.frames[i];
    EXPECT_EQ(f.size(), 100u);
    EXPECT_EQ(get16(f, 12), types[i]) << i;
    EXPECT_EQ(Bytes(f.begin() + 6, f.begin() + 12), (Bytes{0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}));
  }
  EXPECT_EQ(get16(out.frames[2], 16), 0x0800) << "a VLAN frame carries IPv4";
  // The IPv4 header sums to 0xFFFF with its checksum.
  uint32_t sum = 0;
  // The 20 header bytes follow the 14 of Ethernet, so the ten words start at 14 and end at 32.
  // Carries are added back in below: 0x2FFFD, for example, becomes 0xFFFD + 2 = 0xFFFF.
  for (size_t i = 14; i < 34; i += 2) sum += get16(out.frames[1], i);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  EXPECT_EQ(sum, 0xFFFFu);
  ASSERT_EQ(control("plain 1 ipv4 2033"), "ok");
  EXPECT_EQ(out.frames.back().size(), 2033u) << "longer than the host's buffer when asked";
  // Without src= the default address is used; the one given on the earlier line does not carry
  // over.
  EXPECT_EQ(Bytes(out.frames.back().begin() + 6, out.frames.back().begin() + 12),
            (Bytes{0x02, 0x00, 0x5E, 0x10, 0x00, 0x01}));
}

// With window 0 the reports do not wait for acknowledgements. 256 leave at once; the 44 left then
// take turns with ARP frames, report first, filling places 256 to 343. The remaining 56 ARP frames
// follow, 400 in all.
TEST_F(CapturingTester, PlainTrafficIsMixedInBetweenTheReports) {
  ASSERT_EQ(control("window 0"), "ok");
  ASSERT_EQ(control("capture 1 300 60"), "ok");  // more than one batch: 44 are left
  ASSERT_EQ(control("plain 100 arp"), "ok");
  ASSERT_EQ(out.frames.size(), 400u);
  std::vector<uint16_t> types;
  for (size_t i = 256; i < 256 + 88; ++i) types.push_back(get16(out.frames[i], 12));
  std::vector<uint16_t> turns;
  for (int i = 0; i < 44; ++i) turns.insert(turns.end(), {0xFFAC, 0x0806});
  EXPECT_EQ(types, turns);
}

// 600 frames leave as 256, 256 and 88. The next batch is due one microsecond after the last, so
// advance_ms(0) must not release it, and the clock is then moved by hand in steps finer than a
// millisecond.
TEST_F(CapturingTester, ABurstLeavesInBatchesWithReadsBetween) {
  ASSERT_EQ(control("window 0"), "ok");
  ASSERT_EQ(control("capture 1 600 60 force"), "ok");
  EXPECT_EQ(out.frames.size(), 256u);
  advance_ms(0);
  EXPECT_EQ(out.frames.size(), 256u) << "the rest waits for the main loop";
  scheduler.advance_to(scheduler.now_us() + 1);
  scheduler.run_due();
  EXPECT_EQ(out.frames.size(), 512u);
  scheduler.advance_to(scheduler.now_us() + 1);
  scheduler.run_due();
  EXPECT_EQ(out.frames.size(), 600u);
}

// types and sizes run in parallel, one entry for each frame expected, so their length also fixes
// how many frames may leave.
struct BrokenCase {
  const char* kind;
  std::vector<uint16_t> types;
  std::vector<size_t> sizes;
};

class BrokenSplits : public CapturingTester, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSplits, HaveTheirShape) {
  ASSERT_EQ(control("window 0"), "ok");
  ASSERT_EQ(control(std::string("broken 1 ") + GetParam().kind + " 1000"), "ok");
  std::vector<uint16_t> types;
  std::vector<size_t> sizes;
  for (const Bytes& f : out.frames) {
    types.push_back(get16(f, 12));
    sizes.push_back(f.size());
  }
  EXPECT_EQ(types, GetParam().types) << GetParam().kind;
  EXPECT_EQ(sizes, GetParam().sizes) << GetParam().kind;
}

// The first frame is 784 bytes in each case. The second is built around 244 bytes behind a front
// of 16: long-cont has 8 more, 268 in all, and short-cont has half of them, 138 in all.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenSplits,
    ::testing::Values(BrokenCase{"no-cont", {0xFFAD}, {784}},
                      BrokenCase{"long-cont", {0xFFAD, 0xFFAC}, {784, 16 + 244 + 8}},
                      BrokenCase{"short-cont", {0xFFAD, 0xFFAC}, {784, 16 + 122}}));

// split works with and without a length before it. It changes the type at byte 12 to 0xFFAD and
// leaves the code at byte 14 as given.
TEST_F(TesterTest, StraysCanComeInTheSplitEtherType) {
  ASSERT_EQ(control("stray 0x2010 1164 split"), "ok");
  ASSERT_EQ(control("stray 0x6080 split"), "ok");
  ASSERT_EQ(out.frames.size(), 2u);
  EXPECT_EQ(get16(out.frames[0], 12), 0xFFAD);
  EXPECT_EQ(out.frames[0].size(), 1164u);
  EXPECT_EQ(get16(out.frames[1], 14), 0x6080);
}

struct SettingsCase {
  uint8_t b16, b17;
  SystemMode mode;
  bool download, a, b, fn;
  int fn_port;
  bool sa, sb;
};

TEST(SystemSettingsTest, BitsDecode) {
  // The top two bits of b16 choose the mode: 00 is Tap, 01 is Pl, and both 10 and 11 are Pg. 0x20
  // is download, 0x02 enables a and 0x01 enables b. In b17, 0xC0 gives fn on port 2 and 0x30 both
  // streams; fn_port is 1 when fn is off.
  const std::vector<SettingsCase> cases = {
      {0x03, 0x00, SystemMode::Tap, false, true, true, false, 1, false, false},
      {0x83, 0x00, SystemMode::Pg, false, true, true, false, 1, false, false},
      {0x43, 0x00, SystemMode::Pl, false, true, true, false, 1, false, false},
      {0xC0, 0x00, SystemMode::Pg, false, false, false, false, 1, false, false},
      {0x23, 0xC0, SystemMode::Tap, true, true, true, true, 2, false, false},
      {0x02, 0x30, SystemMode::Tap, false, true, false, false, 1, true, true},
  };
  for (const auto& c : cases) {
    const SystemSettings s = decode_system_settings(c.b16, c.b17);
    EXPECT_EQ(s.mode, c.mode);
    EXPECT_EQ(s.download, c.download);
    EXPECT_EQ(s.enable_a, c.a);
    EXPECT_EQ(s.enable_b, c.b);
    EXPECT_EQ(s.fn, c.fn);
    EXPECT_EQ(s.fn_port, c.fn_port);
    EXPECT_EQ(s.stream_a, c.sa);
    EXPECT_EQ(s.stream_b, c.sb);
    EXPECT_FALSE(s.reserved_bits);
  }
  EXPECT_TRUE(decode_system_settings(0x08, 0).reserved_bits);
  EXPECT_TRUE(decode_system_settings(0, 0x01).reserved_bits);
}

// Seven opening bytes, then whole blocks of 256 bytes of one value, then a tail of zeros that may
// be shorter or longer than a block.
Bytes image_with(size_t groups, uint8_t fill, size_t tail) {
  Bytes image = {0x12, 0x40, 0x00, 0x40, 0x00, 0x01, 0x00};
  image.insert(image.end(), groups * 256, fill);
  image.insert(image.end(), tail, 0x00);
  return image;
}

// A tail of 300 gives one block, and the 44 bytes over are dropped. The all-ones block is itself
// returned as the last one, so three of them give 1. However long the image is, the scan stops at
// 2049 blocks.
TEST(FpgaImageTest, BlocksAfterTheMarkerUpToTheFirstAllOnesBlock) {
  EXPECT_EQ(scan_fpga_image(image_with(0, 0, 300)).size(), 1u) << "a partial block is not sent";
  EXPECT_EQ(scan_fpga_image(image_with(3, 0xFF, 0)).size(), 1u) << "the all-0xFF block ends it";
  EXPECT_EQ(scan_fpga_image(image_with(2100, 0x5A, 0)).size(), 2049u);
  EXPECT_TRUE(scan_fpga_image(Bytes{0x40, 0x00, 0x01}).empty());
  const auto blocks = scan_fpga_image(image_with(1, 0x5A, 0));
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0][0], 0x5A) << "data starts right after the first marker";
  EXPECT_EQ(reverse_bits(0x01), 0x80);
  EXPECT_EQ(reverse_bits(0xC4), 0x23);
}

TEST(OptionsTest, HelpListsTheFaultCommands) {
  // The two texts are searched as one, so a word may stand in either.
  const std::string help = std::string(kUsage) + kControlHelp;
  for (const char* word : {"--credit-timeout", "--latency", "no-cont", "long-cont", "[split]",
                           "plain COUNT", "src=MAC", "latency MS", "credit-timeout MS"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

// Values are taken both as --settle=50 and as a separate word, in decimal or hex. An option not
// given keeps its default, here the 1000 ms credit time-out.
TEST(OptionsTest, CommandLine) {
  Options o;
  std::string error;
  ASSERT_TRUE(parse_options(
      {"--interface", "veth0", "--settle=50", "--partner", "0x01E1", "--fpga-never"}, &o, &error))
      << error;
  EXPECT_EQ(o.interface, "veth0");
  EXPECT_EQ(o.tester.settle_ms, 50u);
  EXPECT_EQ(o.tester.partner_abilities, 0x01E1);
  EXPECT_TRUE(o.tester.fpga_never);
  EXPECT_EQ(o.tester.credit_timeout_ms, 1000u);
  Options settable;
  ASSERT_TRUE(parse_options({"--interface", "v", "--credit-timeout", "250", "--latency=2"},
                            &settable, &error));
  EXPECT_EQ(settable.tester.credit_timeout_ms, 250u);
  EXPECT_EQ(settable.tester.answer_latency_ms, 2u);
  // The interface is required, so an empty line fails. The other lines carry one mistake each;
  // 0x10000 is one more than 16 bits hold, and an interval of 0 is refused.
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{},
                                             {"--interface"},
                                             {"--interface", "x", "--settle", "soon"},
                                             {"--interface", "x", "--bogus"},
                                             {"--interface", "x", "--partner", "0x10000"},
                                             {"--interface", "x", "--counter-interval", "0"}}) {
    Options other;
    EXPECT_FALSE(parse_options(bad, &other, &error));
  }
}

}  // namespace
}  // namespace sim
