/*
 * Moves the tester from one operating mode to another in a fixed sequence. Each switch checks the
 * connection, takes the SequenceGuard and shows progress, then quiets the ports, changes the mode,
 * waits and sends the media types; EndSwitch closes the old windows and stores CurrentMode. The
 * guard is held until the function returns, which keeps a second switch or the link watchdog's
 * re-send out of the waits. ConfirmModeSwitch puts a question in front of the same path.
 */
#include "core/mode_switch.h"

#include "core/port_commands.h"
#include "core/port_counters.h"
#include "core/program_state.h"
#include "core/sequence_guard.h"
#include "core/sequence_view.h"
#include "core/tester_contact.h"
#include "core/waits.h"
#include "device/KorvexAPI.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

namespace {

constexpr int kModeSwitchSteps = 7;
constexpr int kMediaTypeGapMs = 2000;
constexpr int kAfterModeChangeMs = 2000;
constexpr int kNicSettleMs = 1000;

// The progress window's step counter: each advance shows the count, then counts on.
class Progress {
 public:
  explicit Progress(SequenceView& view) : view_(view) {}
  void advance() {
    // Counting starts at 0, so the first advance shows position 0.
    view_.SetProgressPosition(step_++);
    PumpMessages();
  }

 private:
  SequenceView& view_;
  int step_ = 0;
};

// Zeroing comes last, after the stop commands, so that counts taken before them are dropped.
void StopCountersAndCapture(uint32_t port) {
  Ravik_LC_StopRxUDFCounter(port);
  Ravik_LC_StopRxCapture(port);
  SendCaptureAllFrames(port);
  ZeroPortCounters(static_cast<int>(port));
}

// Counters, capture, receive BERT and both trailers of one port back to their idle state.
void ResetPort(uint32_t port) {
  Ravik_LC_ClearCounterStatistics(port);
  StopCounterReports(port);
  StopCountersAndCapture(port);
  SendRxBertOff(port);
  SendRxXTrailerOff(port);
  SendTxXTrailerOff(port);
}

// LinkWatchdog::Tick re-sends in the same order and with the same two-second gap.
void SendMediaTypes() {
  Ravik_LC_SetMediaType(PortSettings[0].MediaType);
  WaitMilliseconds(kMediaTypeGapMs);
  Ravik_LC_SetMediaType(PortSettings[1].MediaType);
}

void BeginSwitch(SequenceView& view, Progress& progress) {
  view.ShowProgress(kModeSwitchSteps);
  progress.advance();
  view.SetProgressCaption(KorvexText::tr("Please wait!"));
  PumpMessages();
}

// mode must be 0..3: MenuStateForMode returns nullopt for anything else, and the result is
// dereferenced unchecked. EndSwitch relies on the same rule.
void SetWindowsForMode(SequenceView& view, uint8_t mode) {
  view.SelectModePanel(mode);
  view.ApplyMenuState(*MenuStateForMode(mode));
}

// Every switch ends alike: close the old mode's windows (they still see the old mode), then
// take the new mode.
void EndSwitch(SequenceView& view, uint8_t mode, uint32_t nic_port) {
  view.CloseToolWindows();
  // Zeroed a second time because counter reports handled during the waits may have filled the
  // records again.
  ZeroPortCounters(1);
  ZeroPortCounters(2);
  // A closing capture window stops its port's device capture, so the NIC capture may only
  // start once the old windows are gone.
  if (nic_port) {
    Ravik_LC_StartRxCapture(nic_port);
    NicTesterCaptureStopped[nic_port - 1] = 0;
  }
  CurrentMode = mode;
  const ModeMenuState state = *MenuStateForMode(mode);
  view.SetStatusModeText(state.status_text);
  view.HideProgress();
  view.SetPaddingButtonEnabled(state.padding_enabled);
  for (int i = 0; i < 3; ++i) PumpMessages();
}

}  // namespace

void SwitchToTapMode(SequenceView& view) {
  if (!DeviceConnected) return;
  SequenceGuard guard;
  if (!guard.acquired()) return;
  Progress progress(view);
  BeginSwitch(view, progress);
  Ravik_LC_StopTxPkt(1);
  Ravik_LC_StopTxPkt(2);
  ResetPort(1);
  ResetPort(2);
  progress.advance();
  Ravik_SYS_ChangeToTAPMode();
  WaitMilliseconds(kAfterModeChangeMs);
  progress.advance();
  view.RefreshCounterGrid();
  SendMediaTypes();
  progress.advance();
  SetWindowsForMode(view, ModeTap);
  EndSwitch(view, ModeTap, 0);
}

// Unlike the TAP and NIC switches, this one changes the mode before it touches the ports, and it
// sends no transmit stop, receive BERT or trailer commands, so those records in PortSettings keep
// their values.
void SwitchToPgMode(SequenceView& view) {
  if (!DeviceConnected) return;
  SequenceGuard guard;
  if (!guard.acquired()) return;
  Progress progress(view);
  BeginSwitch(view, progress);
  Ravik_SYS_ChangeToPGMode();
  for (uint32_t port = 1; port <= 2; ++port) {
    Ravik_LC_ClearCounterStatistics(port);
    StopCounterReports(port);
    progress.advance();
    StopCountersAndCapture(port);
  }
  view.RefreshCounterGrid();
  progress.advance();
  WaitMilliseconds(kAfterModeChangeMs);
  progress.advance();
  SendMediaTypes();
  progress.advance();
  SetWindowsForMode(view, ModePg);
  EndSwitch(view, ModePg, 0);
}

// The port check also protects EndSwitch, which indexes NicTesterCaptureStopped with port - 1 and
// takes 0 to mean that no NIC capture starts.
void SwitchToNicMode(SequenceView& view, uint32_t port) {
  if (!DeviceConnected || !IsPort(static_cast<int>(port))) return;
  SequenceGuard guard;
  if (!guard.acquired()) return;
  Progress progress(view);
  BeginSwitch(view, progress);
  for (uint32_t p = 1; p <= 2; ++p) {
    Ravik_LC_StopTxPkt(p);
    ResetPort(p);
  }
  Ravik_SYS_ChangeToFNMode(port);
  progress.advance();
  WaitMilliseconds(kAfterModeChangeMs);
  view.RefreshCounterGrid();
  SendMediaTypes();
  progress.advance();
  WaitMilliseconds(kNicSettleMs);
  const uint8_t mode = port == 1 ? ModeNicA : ModeNicB;
  SetWindowsForMode(view, mode);
  EndSwitch(view, mode, port);
}

// Values other than the four modes, ModeNotSet (255) among them, do nothing.
void SwitchToMode(SequenceView& view, uint8_t mode) {
  switch (mode) {
    case ModeTap: SwitchToTapMode(view); break;
    case ModePg: SwitchToPgMode(view); break;
    case ModeNicA: SwitchToNicMode(view, 1); break;
    case ModeNicB: SwitchToNicMode(view, 2); break;
    default: break;
  }
}

const char* ModeQuestion(uint8_t mode) {
  switch (mode) {
    case ModeTap: return KorvexText::tr("Do you really wish to change to TAP Mode?");
    case ModePg: return KorvexText::tr("Do you really wish to change to PG Mode?");
    case ModeNicA: return KorvexText::tr("Do you really wish to change to NIC A Mode?");
    case ModeNicB: return KorvexText::tr("Do you really wish to change to NIC B Mode?");
    default: return "";
  }
}

// The guard is only peeked at here; the switch acquires it after the answer. A sequence begun
// while the box was open therefore still makes the switch do nothing, although the result is true.
bool ConfirmModeSwitch(SequenceView& view, uint8_t mode) {
  if (mode > ModeNicB || CurrentMode == mode) return false;
  // A click that lands inside a running sequence's wait is ignored, question and all.
  if (SequenceGuard::busy()) return false;
  if (platform::message_box(ModeQuestion(mode), KorvexText::tr("Warning"),
                            platform::Buttons::OkCancel,
                            platform::Icon::Warning) != platform::Answer::Ok)
    return false;
  SwitchToMode(view, mode);
  return true;
}
