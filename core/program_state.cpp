/*
 * Defines the shared globals and gives them their starting values, both at load and through
 * InitProgramState.
 */
#include "core/program_state.h"

#include <filesystem>

std::atomic<uint8_t> CurrentMode{ModeNotSet};
Flag16 DeviceConnected{0};
Flag16 DebugLogOn{0};
Flag16 TapCaptureOn{0};
Flag16 PgCaptureOn[2] = {0, 0};
Flag16 NicCaptureOn[2] = {0, 0};
Flag16 NicTesterCaptureStopped[2] = {0, 0};
Flag16 TxRunning[2] = {0, 0};
Flag16 FilterResetPending[2] = {1, 1};
std::atomic<int32_t> CaptureOption{0};

SharedText AppDir;
SharedText WorkSpaceName;
SharedText WorkSpaceDir;

std::atomic<uint16_t> PortLinkCode[2] = {0, 0};
BoardStatusRecord BoardStatus;
T_OPRavik_Template PortSettings[2];

BoardStatusRecord::Bytes BoardStatusRecord::get() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

void BoardStatusRecord::set(const Bytes& bytes) {
  std::lock_guard lock(mutex_);
  bytes_ = bytes;
}

BoardStatusRecord::FpgaVersion BoardStatusRecord::fpga() const {
  // One copy serves all three fields, so a set() in between cannot mix two replies. Bytes 0x01 and
  // 0x2C at 20 and 21 give build 300.
  const Bytes b = get();
  return {static_cast<uint16_t>(b[20] << 8 | b[21]), b[22], b[23]};
}

// Leaves CaptureOption, the workspace texts, link codes, board status and port settings alone;
// ResetProgramState clears those.
void InitProgramState() {
  CurrentMode = ModeNotSet;
  DeviceConnected = 0;
  DebugLogOn = 0;
  TapCaptureOn = 0;
  for (int i = 0; i < 2; ++i) {
    PgCaptureOn[i] = 0;
    NicCaptureOn[i] = 0;
    NicTesterCaptureStopped[i] = 0;
    TxRunning[i] = 0;
    FilterResetPending[i] = 1;
  }
  std::error_code ec;
  // With the error code, a failed lookup leaves dir empty instead of throwing. The loop below
  // keeps a lone "/".
  std::string dir = std::filesystem::current_path(ec).string();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  AppDir.set(dir);
}
