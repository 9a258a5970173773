// The simulator's tester logic without a network: frames in, frames out, time advanced by hand.

#include "sim/control.h"
#include "sim/fpga.h"
#include "sim/options.h"
#include "sim/system_settings.h"
#include "sim/tester.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

class Recorder : public FrameOut {
 public:
  void send(ByteView frame) override { frames.emplace_back(frame.begin(), frame.end()); }
  std::vector<Bytes> frames;
};

class TesterTest : public ::testing::Test {
 protected:
  Bytes command(uint16_t code, size_t length = 60) {
    Bytes f = make_frame(code, length);
    for (size_t i = 6; i < 12; ++i) f[i] = 0x11;
    return f;
  }
  void advance_ms(uint64_t ms) {
    scheduler.advance_to(scheduler.now_us() + ms * 1000);
    scheduler.run_due();
  }
  std::string control(const std::string& line) { return run_control(tester, line).reply; }

  Scheduler scheduler;
  Recorder out;
  FrameLog log{nullptr};
  TesterConfig config;
  Tester tester{config, scheduler, out, log};
};

TEST_F(TesterTest, ShortCommandsAreNotAnswered) {
  tester.receive(command(0x8005, 247));
  tester.receive(command(0x8020, 18));
  EXPECT_TRUE(out.frames.empty());
  EXPECT_NE(tester.stats().find("errors=2"), std::string::npos);
  tester.receive(command(0x8005, 248));
  ASSERT_EQ(out.frames.size(), 1u);
  EXPECT_EQ(get16(out.frames[0], 14), 0x4005);
}

TEST_F(TesterTest, DelayedAnswerLeavesAfterItsTime) {
  EXPECT_EQ(control("delay 0x8104 1500"), "ok");
  tester.receive(command(0x8104));
  advance_ms(1499);
  EXPECT_TRUE(out.frames.empty());
  advance_ms(1);
  ASSERT_EQ(out.frames.size(), 1u);
  EXPECT_EQ(get16(out.frames[0], 14), 0x4104);
}

TEST_F(TesterTest, ControlLinesAreCheckedAndRefusedWhole) {
  const std::vector<std::string> bad = {
      "capture 3 1 100", "capture 1 100001 100", "capture 1 1 2033", "capture 1 1 0", "capture 1 1 100 spilt",
      "link 1 0x1000 0x0004", "delay 0x8000", "drop 0x1FFFF", "window -1", "clock 0x100000000",
      "counter 1 46 0", "short 1 nothing 10", "broken 1 nothing 100", "stray", "frobnicate",
      "plain 10 tcp", "plain 100001 arp", "plain 1 arp 59", "plain 1 arp 9019", "plain 1 arp src=02:00:00:00:00",
      "plain 1 arp src=02:00:00:00:00:zz", "latency", "latency 1 2", "credit-timeout x", "stray 0x2010 split 70"};
  for (const auto& line : bad) EXPECT_TRUE(control(line).starts_with("err")) << line;
  EXPECT_TRUE(out.frames.empty());
  EXPECT_EQ(control("# a comment"), "ok");
  EXPECT_TRUE(run_control(tester, "quit").quit);
}

struct SettingsCase {
  uint8_t b16, b17;
  SystemMode mode;
  bool download, a, b, fn;
  int fn_port;
  bool sa, sb;
};

TEST(SystemSettingsTest, BitsDecode) {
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

Bytes image_with(size_t groups, uint8_t fill, size_t tail) {
  Bytes image = {0x12, 0x40, 0x00, 0x40, 0x00, 0x01, 0x00};
  image.insert(image.end(), groups * 256, fill);
  image.insert(image.end(), tail, 0x00);
  return image;
}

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

TEST(OptionsTest, CommandLine) {
  Options o;
  std::string error;
  ASSERT_TRUE(parse_options({"--interface", "veth0", "--settle=50", "--partner", "0x01E1", "--fpga-never"}, &o, &error))
      << error;
  EXPECT_EQ(o.interface, "veth0");
  EXPECT_EQ(o.tester.settle_ms, 50u);
  EXPECT_EQ(o.tester.partner_abilities, 0x01E1);
  EXPECT_TRUE(o.tester.fpga_never);
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{}, {"--interface"}, {"--interface", "x", "--settle", "soon"},
                                             {"--interface", "x", "--bogus"}, {"--interface", "x", "--partner", "0x10000"},
                                             {"--interface", "x", "--counter-interval", "0"}}) {
    Options other;
    EXPECT_FALSE(parse_options(bad, &other, &error));
  }
}

}  // namespace
}  // namespace sim
