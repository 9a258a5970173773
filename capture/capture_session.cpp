/*
 * Carries out what depends on a capture window's mode and port: it picks the capture flag, sends
 * start and stop calls to the tester and keeps the row counts that windows of one port share. For
 * a NIC, stop and start are tied together by NicTesterCaptureStopped, which a closing stop sets
 * and the next start takes back.
 */
#include "capture/capture_session.h"

#include "device/KorvexAPI.h"
#include "platform/ui_text.h"

namespace capture {
namespace {

// Two rows are the header and one blank row.
uint16_t page_rows[2] = {2, 2};

bool IsNic(uint8_t mode) { return mode == ModeNicA || mode == ModeNicB; }

// The tester ports of a window's capture: both in TAP mode, else its own.
void OnTesterPorts(const CaptureTarget& target, RavikResult (*call)(uint32_t port)) {
  if (target.mode == ModeTap) {
    call(1);
    call(2);
  } else {
    call(static_cast<uint32_t>(target.port));
  }
}

}  // namespace

Flag16& CaptureFlagOf(const CaptureTarget& target) {
  const int i = target.port == 2 ? 1 : 0;
  if (target.mode == ModeTap) return TapCaptureOn;
  return IsNic(target.mode) ? NicCaptureOn[i] : PgCaptureOn[i];
}

void StartTesterCapture(const CaptureTarget& target) {
  // exchange clears the mark while reading it, so after a close only the first start reaches the
  // tester.
  if (IsNic(target.mode) && !NicTesterCaptureStopped[target.port - 1].exchange(0)) return;
  OnTesterPorts(target, Ravik_LC_StartRxCapture);
}

void StopTesterCapture(const CaptureTarget& target, bool closing) {
  if (IsNic(target.mode) && !closing) return;
  OnTesterPorts(target, Ravik_LC_StopRxCapture);
  if (IsNic(target.mode)) NicTesterCaptureStopped[target.port - 1] = 1;
}

uint64_t LinkLossTotal() {
  Ravik_LinkLosses_T losses{};
  if (Ravik_SYS_GetLinkLosses(&losses) != 1) return 0;
  return losses.KernelDrops + losses.CutFrames + losses.DroppedSplitParts;
}

std::string StartQuestionText(const std::string& prefix) {
  return platform::fill_text(
      KorvexText::tr("Previous captured data in capture files (with prefix %1)\nwill be lost by "
                     "replacing with new captured data.\nAre you sure to proceed?"),
      {prefix});
}

uint16_t& CapturePageRows(int port) { return page_rows[port == 2 ? 1 : 0]; }

}  // namespace capture
