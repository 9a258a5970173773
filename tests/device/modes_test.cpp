// The system-settings command and the mode exports.
#include "device/library_state.h"
#include "tests/device/device_fixture.h"

using namespace devicetest;

namespace {

// Calls the mode exports on a fake tester and compares the raw 0x8018 commands it recorded, each a
// mode byte followed by a flag byte. The current mode lives in the shared library state, so the
// mode change made first decides whether the mode-bound exports are accepted afterwards.
Bytes settings(uint8_t mode_byte, uint8_t flag_byte) {
  return command(0x8018, {mode_byte, flag_byte});
}

TEST_F(DeviceTest, ModeChangesCarryModeAndFlagBits) {
  connect();
  EXPECT_EQ(Ravik_SYS_ChangeToFNMode(2), 1);
  EXPECT_EQ(Ravik_SYS_ChangeToTAPMode(), 1);
  EXPECT_EQ(Ravik_SYS_ChangeToPGMode(), 1);
  EXPECT_EQ(Ravik_SYS_ChangeToPLMode(), 1);
  EXPECT_EQ(Ravik_SYS_ChangeToFNMode(1), 1);
  EXPECT_EQ(tester.sent(),
            (std::vector<Bytes>{settings(0x03, 0xC0), settings(0x03, 0x40), settings(0x83, 0x40),
                                settings(0x43, 0x40), settings(0x03, 0x80)}));
}

// Both ports share one flag byte, so a command must carry the other port's bit along. Port 2 on
// gives 0x10, port 1 on adds 0x20 to make 0x30, and port 2 off leaves 0x20. The upper half counts
// as on when nonzero, as 5 does.
TEST_F(DeviceTest, StreamCounterIsRefusedOutsidePgMode) {
  connect();
  EXPECT_EQ(Ravik_LC_SetStreamCounter(2 | 1u << 16), 0);
  EXPECT_TRUE(tester.sent().empty());
  ASSERT_EQ(Ravik_SYS_ChangeToPGMode(), 1);
  EXPECT_EQ(Ravik_LC_SetStreamCounter(2 | 1u << 16), 1);
  EXPECT_EQ(Ravik_LC_SetStreamCounter(1 | 5u << 16), 1);
  EXPECT_EQ(Ravik_LC_SetStreamCounter(2 | 0u << 16), 1);
  const auto sent = tester.sent();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[1], settings(0x83, 0x10));
  EXPECT_EQ(sent[2], settings(0x83, 0x30));
  EXPECT_EQ(sent[3], settings(0x83, 0x20));
}

// The new mode is stored although the export returns 0, so a caller cannot take 0 to mean that the
// old mode still holds.
TEST_F(DeviceTest, ModeStaysChangedWhenTheCommandCannotBeSent) {
  connect();
  tester.send_fails = true;
  EXPECT_EQ(Ravik_SYS_ChangeToPGMode(), 0);
  EXPECT_EQ(device::lib().device_mode, device::kModePg);
}

TEST_F(DeviceTest, PairingPlaceholdersAnswerInPlModeOnly) {
  connect();
  EXPECT_EQ(Ravik_SYS_SetLocalDeviceAsMaster(), 0);
  EXPECT_EQ(Ravik_SYS_SetLocalDeviceAsSlave(), 0);
  EXPECT_EQ(Ravik_SYS_ConnectToSlave(7), 0);
  EXPECT_EQ(Ravik_SYS_DisconnectFromSlave(), 1);
  ASSERT_EQ(Ravik_SYS_ChangeToPLMode(), 1);
  // The mode change itself sends a settings command, which would spoil the empty check below.
  tester.clear_sent();
  EXPECT_EQ(Ravik_SYS_SetLocalDeviceAsMaster(), 1);
  EXPECT_EQ(Ravik_SYS_SetLocalDeviceAsSlave(), 1);
  EXPECT_EQ(Ravik_SYS_ConnectToSlave(7), 1);
  EXPECT_EQ(Ravik_SYS_DisconnectFromSlave(), 1);
  EXPECT_TRUE(tester.sent().empty());
}

}  // namespace
