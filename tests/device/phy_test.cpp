// PHY access, media type, flow control, link status, trailers, counters, time stamp, board
// status.
#include "device/library_state.h"
#include "tests/device/device_fixture.h"

#include <thread>

using namespace devicetest;

namespace {

// Checks these exports by the exact command frames they leave in a fake tester's log. The payload
// starts at byte 16, and 16-bit values go out high byte first. In the port commands, 0x0100 in the
// code selects port 2. Some tests also look at what the host callback received and at the delays
// asked for, which a recording waiter notes instead of really waiting.
Bytes phy_write(uint16_t code, uint8_t reg, uint16_t value) {
  return command(code, {reg, static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

// One media setting and the register writes it must cause, in order. The second value of media
// picks a forced mode, 0 to 3, or an automatic one; the third holds the ability bits.
struct MediaCase {
  const char* what;
  Ravik_SetMediaType_T media;
  bool flow;
  std::vector<std::pair<uint8_t, uint16_t>> writes;  // register, value
};

class Media : public DeviceTest, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(Media, WritesThePhy) {
  connect();
  const MediaCase& c = GetParam();
  // Set directly in the port state, because the flow control export needs PG mode and would add
  // frames of its own to the log.
  device::port_state(c.media.Port).flow.Enable = c.flow ? 1 : 0;
  EXPECT_EQ(Ravik_LC_SetMediaType(c.media), 1);
  std::vector<Bytes> expected;
  const uint16_t code = c.media.Port == 1 ? 0x8020 : 0x8120;
  for (auto [reg, value] : c.writes) expected.push_back(phy_write(code, reg, value));
  EXPECT_EQ(tester.sent(), expected) << c.what;
}

// Each list starts with a PHY reset, 0x8000 to register 0. The low four ability bits move up by
// five into register 4: 0x0F gives 0x01E0, and 0x09 with the pause bit 0x0400 gives 0x0520, while
// 0x30 gives 0. Forced modes write register 4 only to advertise pause.
INSTANTIATE_TEST_SUITE_P(
    Cases, Media,
    ::testing::Values(
        MediaCase{
            "auto, all abilities", {1, 5, 0x0F, 0}, false, {{0, 0x8000}, {4, 0x01E0}, {0, 0x1200}}},
        MediaCase{
            "auto with pause", {2, 7, 0x09, 0}, true, {{0, 0x8000}, {4, 0x0520}, {0, 0x1200}}},
        MediaCase{"gigabit abilities only",
                  {1, 4, 0x30, 0},
                  false,
                  {{0, 0x8000}, {4, 0x0000}, {0, 0x1200}}},
        MediaCase{"forced 100 full with pause",
                  {1, 3, 0, 0},
                  true,
                  {{0, 0x8000}, {4, 0x0400}, {0, 0x2100}}},
        MediaCase{"forced 100 full", {2, 3, 0, 0}, false, {{0, 0x8000}, {0, 0x2100}}},
        MediaCase{"forced 100 half", {1, 2, 0, 0}, false, {{0, 0x8000}, {0, 0x2000}}},
        MediaCase{"forced 10 full", {1, 1, 0, 0}, false, {{0, 0x8000}, {0, 0x0100}}},
        MediaCase{"forced 10 half", {1, 0, 0, 0}, false, {{0, 0x8000}, {0, 0x0000}}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(DeviceTest, MediaTypeFailsWhenNothingCanBeSent) {
  connect();
  tester.send_fails = true;
  EXPECT_EQ(Ravik_LC_SetMediaType({1, 5, 0x0F, 0}), 0);
}

// Both registers are read, changed and written back: register 4 keeps its other bits, 0x01E1
// becoming 0x05E1, and register 0 gains the restart bit, 0x1000 becoming 0x1200. A fifth command
// then carries the enable flag in the low bit of byte 17.
TEST_F(DeviceTest, FlowControlRewritesPauseAndRestartsAutoNegotiation) {
  connect_pg();
  tester.set_phy(2, 4, 0x01E1);
  tester.set_phy(2, 0, 0x1000);
  EXPECT_EQ(Ravik_LC_SetFlowControl({2, 0, 1}), 1);
  const auto sent = tester.sent();
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0], command(0x8124, {4}));
  EXPECT_EQ(sent[1], phy_write(0x8120, 4, 0x05E1));
  EXPECT_EQ(sent[2], command(0x8124, {0}));
  EXPECT_EQ(sent[3], phy_write(0x8120, 0, 0x1200));
  EXPECT_EQ(code_of(sent[4]), 0x8105);
  EXPECT_EQ(sent[4][17] & 0x01, 0x01);
  EXPECT_EQ(waiter->delays(), (std::vector<int>{1000, 1000}));

  tester.clear_sent();
  tester.set_phy(2, 4, 0x05E1);
  EXPECT_EQ(Ravik_LC_SetFlowControl({2, 0, 0}), 1);
  EXPECT_EQ(tester.sent()[1], phy_write(0x8120, 4, 0x01E1));
  EXPECT_EQ(tester.sent()[4][17] & 0x01, 0x00);
}

TEST_F(DeviceTest, FlowControlOutsidePgModeChangesNothing) {
  connect();
  EXPECT_EQ(Ravik_LC_SetFlowControl({1, 0, 1}), 0);
  EXPECT_TRUE(tester.sent().empty());
  // Forced 100 full sends a third write when pause is enabled, so two frames prove that the
  // refused call left the stored setting alone.
  EXPECT_EQ(Ravik_LC_SetMediaType({1, 3, 0, 0}), 1);
  EXPECT_EQ(tester.sent().size(), 2u);  // no pause advertised
}

// Registers 0, 1, 4 and 5 are read, then turned into one link code. The abilities 0x01E1 and
// 0x0061 have 10 full as their best common mode, which gives 5: 4 for auto-negotiation plus 1 for
// that mode.
TEST_F(DeviceTest, LinkStatusIsReadAndReportedOnTheCallingThread) {
  connect();
  tester.set_phy(2, 0, 0x1000);
  tester.set_phy(2, 1, 0x0004);
  tester.set_phy(2, 4, 0x01E1);
  tester.set_phy(2, 5, 0x0061);
  EXPECT_EQ(Ravik_LC_GetLinkStatus(2), 1);
  EXPECT_EQ(tester.sent(), (std::vector<Bytes>{command(0x8124, {0}), command(0x8124, {1}),
                                               command(0x8124, {4}), command(0x8124, {5})}));
  const auto calls = host_calls();
  ASSERT_EQ(calls.size(), 5u);  // the four replies, then the report
  for (int i = 0; i < 4; ++i) EXPECT_EQ(code_of(calls[i].frame), 0x6124);
  EXPECT_EQ(calls[0].frame[19], 0);
  EXPECT_EQ(calls[0].frame[18], 0);
  EXPECT_EQ(calls[2].frame[19], 4);
  EXPECT_EQ(calls[4].frame.size(), 18u);
  EXPECT_EQ(code_of(calls[4].frame), 0x0410);
  EXPECT_EQ(calls[4].frame[17], 5);
  EXPECT_EQ(calls[4].thread, std::this_thread::get_id());
  EXPECT_EQ(device::port_state(2).link_code.load(), 5);
  EXPECT_EQ(waiter->delays(), std::vector<int>{1000});
}

TEST_F(DeviceTest, LinkStatusWithoutALinkReportsTheCacheAndFails) {
  connect();
  tester.send_fails = true;
  EXPECT_EQ(Ravik_LC_GetLinkStatus(1), 0);
  const auto calls = host_calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(code_of(calls[0].frame), 0x0400);
  // 255 stands for no usable link; the report still goes out although no register could be read.
  EXPECT_EQ(calls[0].frame[17], 255);
}

TEST_F(DeviceTest, PhyRegisterAccessInPgModeOnly) {
  connect();
  // The value bytes are stored low byte first, so 0x34, 0x12 means 0x1234 and goes out as 0x12,
  // 0x34.
  const Ravik_WritePHYArgs_T write{2, {0, 0}, {0x34, 0x12}, 9, {0, 0}};
  EXPECT_EQ(Ravik_LC_ReadPHY(2 | 9 << 8), 0);
  EXPECT_EQ(Ravik_LC_WritePHY(write), 0);
  EXPECT_TRUE(tester.sent().empty());
  ASSERT_EQ(Ravik_SYS_ChangeToPGMode(), 1);
  tester.clear_sent();
  EXPECT_EQ(Ravik_LC_ReadPHY(2 | 9 << 8), 1);
  EXPECT_EQ(Ravik_LC_WritePHY(write), 1);
  EXPECT_EQ(tester.sent(),
            (std::vector<Bytes>{command(0x8124, {9}), phy_write(0x8120, 9, 0x1234)}));
}

// The second field shares the first two payload bytes with the flags: 2047, or 0x07FF, with the
// flag bits 0xC0 on top gives 0xC7, 0xFF. 2048 would need a twelfth bit and is refused before
// anything is sent.
TEST_F(DeviceTest, Trailers) {
  connect();
  const Ravik_SetTxXTrailer_T tx{1, 100, 1, 1, 0, 0};
  const Ravik_SetRxXTrailer_T rx{2, 2047, 1, {0xA, 0xB, 0xC, 0xD}, 0};
  EXPECT_EQ(Ravik_LC_SetTxXTrailer(tx), 0);
  EXPECT_EQ(Ravik_LC_SetRxXTrailer(rx), 0);
  EXPECT_TRUE(tester.sent().empty());
  ASSERT_EQ(Ravik_SYS_ChangeToPGMode(), 1);
  tester.clear_sent();
  EXPECT_EQ(Ravik_LC_SetTxXTrailer(tx), 1);
  EXPECT_EQ(Ravik_LC_SetRxXTrailer(rx), 1);
  EXPECT_EQ(Ravik_LC_SetTxXTrailer({2, 0, 0, 0, 1, 0}), 1);
  EXPECT_EQ(Ravik_LC_SetRxXTrailer({1, 5, 0, {1, 2, 3, 4}, 0}), 1);
  EXPECT_EQ(
      tester.sent(),
      (std::vector<Bytes>{
          command(0x8016, {0x60, 0x64}), command(0x8115, {0xC7, 0xFF, 0, 0, 0xA, 0xB, 0xC, 0xD}),
          command(0x8116, {0x10, 0x00}), command(0x8015, {0x00, 0x05, 0, 0, 1, 2, 3, 4})}));
  tester.clear_sent();
  EXPECT_EQ(Ravik_LC_SetTxXTrailer({1, 2048, 1, 0, 0, 0}), 0);
  EXPECT_EQ(Ravik_LC_SetRxXTrailer({1, 2048, 1, {}, 0}), 0);
  EXPECT_TRUE(tester.sent().empty());
}

TEST_F(DeviceTest, CounterCommands) {
  connect();
  EXPECT_EQ(Ravik_LC_StartCounterStatistics(1), 1);
  EXPECT_EQ(Ravik_LC_StopCounterStatistics(2), 1);
  EXPECT_EQ(Ravik_LC_ClearCounterStatistics(1), 1);
  EXPECT_EQ(Ravik_LC_ClearStreamCounterStatistics(2), 1);
  EXPECT_EQ(tester.sent(), (std::vector<Bytes>{command(0x800D), command(0x810C), command(0x800E),
                                               command(0x810F)}));
}

TEST_F(DeviceTest, TimeStamp) {
  connect();
  // The argument packs the port in byte 0, a selector in byte 1 and the value in the upper half.
  // Selector 1 sends the value, 0xABCD; selector 3 is refused without a frame.
  EXPECT_EQ(Ravik_LC_SetTimeStamp(2 | 1 << 8 | 0xABCDu << 16), 1);
  EXPECT_EQ(Ravik_LC_SetTimeStamp(1 | 2 << 8), 1);
  EXPECT_EQ(Ravik_LC_SetTimeStamp(1 | 3 << 8), 0);
  EXPECT_EQ(tester.sent(),
            (std::vector<Bytes>{command(0x8111, {1, 0xAB, 0xCD}), command(0x8011, {2})}));
}

TEST_F(DeviceTest, BoardStatusWaitsForItsReportToReachTheHost) {
  connect();
  EXPECT_EQ(Ravik_LC_GetBoardStatus(), 1);
  EXPECT_EQ(tester.sent(), std::vector<Bytes>{command(0x8080)});
  EXPECT_EQ(waiter->delays(), std::vector<int>{1500});
  const auto calls = host_calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(code_of(calls[0].frame), 0x6080);
  EXPECT_EQ(calls[0].frame[21], 7);
  tester.send_fails = true;
  EXPECT_EQ(Ravik_LC_GetBoardStatus(), 0);
  // A failed send skips the wait, so the count of delays stays at one.
  EXPECT_EQ(waiter->delays().size(), 1u);
}

TEST_F(DeviceTest, BoardStatusTakesAtLeastOneAndAHalfSecondsOnTheRealClock) {
  connect();
  // Without the recording waiter the export really waits. 1500 counted milliseconds can span
  // little more than 1499, as the first may be partly over when counting starts.
  waiter = nullptr;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Ravik_LC_GetBoardStatus(), 1);
  // The delay counts whole milliseconds of the monotonic clock.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1499));
}

}  // namespace
