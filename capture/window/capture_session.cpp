/*
 * Starts and stops the tester's receive capture for a target. Tap mode drives ports 1 and 2
 * together, other modes just the target's port. In the NIC modes an ordinary stop leaves the
 * tester capture alone; a closing stop halts it and sets a mark that makes the next start issue
 * the start call again.
 */
#include "capture/window/capture_session.h"

#include "device/KorvexAPI.h"

namespace capture {
namespace {

uint16_t page_rows[2] = {2, 2};

bool IsNic(uint8_t mode) { return mode == ModeNicA || mode == ModeNicB; }

}  // namespace

// Port 2 selects the second flag, any other port the first; tap mode has one flag for both ports.
Flag16& CaptureFlagOf(const CaptureTarget& target) {
  const int i = target.port == 2 ? 1 : 0;
  if (target.mode == ModeTap) return TapCaptureOn;
  return IsNic(target.mode) ? NicCaptureOn[i] : PgCaptureOn[i];
}

// In the NIC modes port - 1 is an array index, so the port must be 1 or 2. The exchange reads and
// clears the mark in one step, so one closing stop leads to one restart.
void StartTesterCapture(const CaptureTarget& target) {
  const auto port = static_cast<uint32_t>(target.port);
  if (target.mode == ModeTap) {
    Ravik_LC_StartRxCapture(1);
    Ravik_LC_StartRxCapture(2);
  } else if (!IsNic(target.mode)) {
    Ravik_LC_StartRxCapture(port);
  } else if (NicTesterCaptureStopped[port - 1].exchange(0)) {
    Ravik_LC_StartRxCapture(port);
  }
}

void StopTesterCapture(const CaptureTarget& target, bool closing) {
  const auto port = static_cast<uint32_t>(target.port);
  if (target.mode == ModeTap) {
    Ravik_LC_StopRxCapture(1);
    Ravik_LC_StopRxCapture(2);
  } else if (!IsNic(target.mode)) {
    Ravik_LC_StopRxCapture(port);
  } else if (closing) {
    Ravik_LC_StopRxCapture(port);
    NicTesterCaptureStopped[port - 1] = 1;
  }
}

std::string StartQuestionText(const std::string& prefix) {
  return "Previous captured data in capture files (with prefix " + prefix + ")\n" +
         "will be lost by replacing with new captured data.\nAre you sure to proceed?";
}

uint16_t& CapturePageRows(int port) { return page_rows[port == 2 ? 1 : 0]; }

}  // namespace capture
