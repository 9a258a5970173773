// System settings, modes, stream counters, counter reports and the time stamp of the real
// device library against the simulator.

#include "tests/device_e2e/device_link.h"

namespace e2e {
namespace {

using Settings = DeviceTest;

// The simulator answers with its decoded settings as one line; comparing it whole also catches a
// bit that should not have changed.
std::string state(testsupport::SimProcess& sim) { return sim.must("state"); }

// Each switch in turn, with the settings the simulator decoded from its 0x8018.
TEST_F(Settings, ModeChangesCarryTheirBitsAndKeepTheFnPort) {
  struct Step {
    const char* name;
    // A plain function pointer takes both the exports themselves and the lambdas that capture
    // nothing.
    RavikResult (*call)();
    RavikResult result;
    const char* state;
  };
  // FN mode shows up as TAP with fn=1. The port chosen for it outlives the mode: fn_port stays 2
  // through TAP, PG and PL until FN 1 replaces it. The library keeps its settings from test to
  // test, so the stream counters must be off when this begins.
  const std::vector<Step> steps = {
      {"FN 2", [] { return Ravik_SYS_ChangeToFNMode(2); }, 1,
       "mode=TAP download=0 enable_a=1 enable_b=1 fn=1 fn_port=2 stream_a=0 stream_b=0 reserved_bits=0"},
      {"TAP", Ravik_SYS_ChangeToTAPMode, 1,
       "mode=TAP download=0 enable_a=1 enable_b=1 fn=0 fn_port=2 stream_a=0 stream_b=0 reserved_bits=0"},
      {"PG", Ravik_SYS_ChangeToPGMode, 1,
       "mode=PG download=0 enable_a=1 enable_b=1 fn=0 fn_port=2 stream_a=0 stream_b=0 reserved_bits=0"},
      {"PL", Ravik_SYS_ChangeToPLMode, 1,
       "mode=PL download=0 enable_a=1 enable_b=1 fn=0 fn_port=2 stream_a=0 stream_b=0 reserved_bits=0"},
      {"FN 1", [] { return Ravik_SYS_ChangeToFNMode(1); }, 1,
       "mode=TAP download=0 enable_a=1 enable_b=1 fn=1 fn_port=1 stream_a=0 stream_b=0 reserved_bits=0"},
      {"TAP again", Ravik_SYS_ChangeToTAPMode, 1,
       "mode=TAP download=0 enable_a=1 enable_b=1 fn=0 fn_port=1 stream_a=0 stream_b=0 reserved_bits=0"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.call(), s.result);
    EXPECT_EQ(state(sim()), s.state);
  }
  // Each switch sends exactly one system command.
  EXPECT_EQ(received(0x8018).size(), steps.size());
}

TEST_F(Settings, StreamCounterOnlyInPgMode) {
  // The library stays connected between tests and may be in another mode, so the test sets the one
  // it needs.
  ASSERT_EQ(Ravik_SYS_ChangeToTAPMode(), 1);
  const size_t before = received(0x8018).size();
  EXPECT_EQ(Ravik_LC_SetStreamCounter(2u | 1u << 16), 0);
  EXPECT_EQ(received(0x8018).size(), before) << "refused outside PG mode, nothing sent";
  ASSERT_EQ(Ravik_SYS_ChangeToPGMode(), 1);
  // The port is in the low half and the on switch in bit 16: 0x10002 turns port 2 on, and 2 alone
  // turns it off.
  EXPECT_EQ(Ravik_LC_SetStreamCounter(2u | 1u << 16), 1);
  EXPECT_NE(state(sim()).find("stream_a=0 stream_b=1"), std::string::npos);
  EXPECT_EQ(Ravik_LC_SetStreamCounter(1u | 1u << 16), 1);
  EXPECT_NE(state(sim()).find("stream_a=1 stream_b=1"), std::string::npos);
  EXPECT_EQ(Ravik_LC_SetStreamCounter(2u), 1);
  EXPECT_NE(state(sim()).find("stream_a=1 stream_b=0"), std::string::npos);
  const auto last = received(0x8018).back().bytes;
  EXPECT_EQ(last[16], 0x83);
  // With port 1 on and port 2 off, 0x20 is the one set bit of the two in the mask.
  EXPECT_EQ(last[17] & 0x30, 0x20);
  // Switches off the counter still running, as the mode test expects stream_a=0 from the start.
  EXPECT_EQ(Ravik_LC_SetStreamCounter(1u), 1);
  ASSERT_EQ(Ravik_SYS_ChangeToTAPMode(), 1);
}

TEST_F(Settings, MasterSlavePlaceholdersAnswerOnlyInPlMode) {
  ASSERT_EQ(Ravik_SYS_ChangeToTAPMode(), 1);
  EXPECT_EQ(Ravik_SYS_SetLocalDeviceAsMaster(), 0);
  EXPECT_EQ(Ravik_SYS_SetLocalDeviceAsSlave(), 0);
  EXPECT_EQ(Ravik_SYS_ConnectToSlave(7), 0);
  // Disconnecting succeeds outside PL mode too, unlike the three calls above.
  EXPECT_EQ(Ravik_SYS_DisconnectFromSlave(), 1);
  ASSERT_EQ(Ravik_SYS_ChangeToPLMode(), 1);
  // Taken after the switch to PL mode, which sends a command of its own.
  const size_t sent = sim().frames().size();
  EXPECT_EQ(Ravik_SYS_SetLocalDeviceAsMaster(), 1);
  EXPECT_EQ(Ravik_SYS_SetLocalDeviceAsSlave(), 1);
  EXPECT_EQ(Ravik_SYS_ConnectToSlave(7), 1);
  EXPECT_EQ(sim().frames().size(), sent) << "the placeholders send nothing";
  ASSERT_EQ(Ravik_SYS_ChangeToTAPMode(), 1);
}

TEST_F(Settings, CounterReportsFlowWhileStartedAndArePassedOnUnchanged) {
  sim().must("counter 2 0 123456789012");
  sim().must("counter 2 40 42");
  ASSERT_EQ(Ravik_LC_StartCounterStatistics(2), 1);
  EXPECT_EQ(sim().stat("reporting_b"), 1);
  const auto report = Callbacks::wait_code(0x2110, 1600);
  ASSERT_TRUE(report);
  ASSERT_EQ(report->bytes.size(), 1164u);
  const auto reports = sent(0x2110);
  ASSERT_FALSE(reports.empty());
  // The first report logged as sent is paired with the first one delivered, and the whole frame
  // has to match.
  EXPECT_EQ(report->bytes, reports.front().bytes);
  EXPECT_EQ(report->be32(16), 0x1Cu);  // 123456789012 = 0x1C_BE99_1A14, big-endian
  EXPECT_EQ(report->be32(20), 0xBE991A14u);
  // Counters are eight bytes each from byte 16 on, so number 40 starts at 336 and its low half at
  // 340.
  EXPECT_EQ(report->be32(16 + 8 * 40 + 4), 42u);
  EXPECT_NE(report->thread, std::this_thread::get_id());

  ASSERT_EQ(Ravik_LC_ClearCounterStatistics(2), 1);
  // Emptied after the clear command, so that the nonzero report above cannot satisfy the next
  // wait.
  Callbacks::clear();
  const auto cleared = Callbacks::wait_code(0x2110, 1600);
  ASSERT_TRUE(cleared);
  // Covers 46 counters, bytes 16 to 383. The rest is left out, as it includes the clock at 1160,
  // which runs on.
  for (size_t at = 16; at < 16 + 8 * 46; ++at) ASSERT_EQ(cleared->bytes[at], 0) << at;

  ASSERT_EQ(Ravik_LC_StopCounterStatistics(2), 1);
  EXPECT_EQ(sim().stat("reporting_b"), 0);
  Callbacks::clear();
  EXPECT_FALSE(Callbacks::wait_code(0x2110, 1300));
  EXPECT_EQ(Ravik_LC_ClearStreamCounterStatistics(1), 1);
  EXPECT_EQ(received(0x800F).size(), 1u);
}

TEST_F(Settings, CounterReportsKeepTheTesterClockAcrossItsWrap) {
  // Sets the clock 3500000 ticks before its 32-bit wrap, so that it wraps between the two reports.
  sim().must("clock " + std::to_string(0xFFFFFFFFu - 3500000));
  ASSERT_EQ(Ravik_LC_StartCounterStatistics(1), 1);
  const auto first = Callbacks::wait_code(0x2010, 1600);
  ASSERT_TRUE(first);
  Callbacks::clear();
  const auto second = Callbacks::wait_code(0x2010, 1600);
  ASSERT_TRUE(second);
  ASSERT_EQ(Ravik_LC_StopCounterStatistics(1), 1);
  const uint32_t a = first->be32(1160), b = second->be32(1160);
  EXPECT_LT(b, a);
  // Unsigned subtraction gives the true distance across the wrap. With a 1000000 ticks before it
  // and b about 1500000 after it, b is the smaller number, yet b - a is still about 2500000.
  EXPECT_NEAR(static_cast<double>(static_cast<uint32_t>(b - a)), 2500000, 250000);
}

TEST_F(Settings, TimeStampCarriesModeAndValueAndRefusesModesAboveTwo) {
  // Port 2 is in the low byte, mode 2 in the next and the value in the upper half, which goes out
  // high byte first.
  EXPECT_EQ(Ravik_LC_SetTimeStamp(2u | 2u << 8 | 0xBEEFu << 16), 1);
  const auto commands = received(0x8111);
  ASSERT_EQ(commands.size(), 1u);
  // The few bytes of content are padded to the smallest Ethernet frame, 60 bytes without its
  // checksum.
  EXPECT_EQ(commands[0].bytes.size(), 60u);
  EXPECT_EQ(commands[0].bytes[16], 2);
  EXPECT_EQ(commands[0].bytes[17], 0xBE);
  EXPECT_EQ(commands[0].bytes[18], 0xEF);
  EXPECT_EQ(Ravik_LC_SetTimeStamp(1u | 3u << 8), 0);
  // The refused call was for port 1, so its command would have had the code 0x8011.
  EXPECT_TRUE(received(0x8011).empty());
}

}  // namespace
}  // namespace e2e
