/*
 * Each tick refreshes the padding button on even counts and, in TAP mode, compares the two link
 * codes every twelfth count, re-sending both media types under a SequenceGuard when they differ.
 */
#include "core/link_watchdog.h"

#include "core/program_state.h"
#include "core/sequence_guard.h"
#include "core/sequence_view.h"
#include "core/waits.h"
#include "device/KorvexAPI.h"

namespace {
constexpr uint32_t kChecksEvery = 12;
constexpr uint32_t kTickWrap = 100000;
constexpr int kMediaTypeGapMs = 2000;
}  // namespace

// The first check that finds the port down still lets the re-send go; from the second in a row it
// is held back until a check reads another code.
bool LinkWatchdog::portStaysDown(int index) {
  if (PortLinkCode[index] != LinkDown) {
    link_down_count_[index] = 0;
    return false;
  }
  if (++link_down_count_[index] < 2) return false;
  link_down_count_[index] = 2;
  watch_count_ = 0;
  return true;
}

void LinkWatchdog::Tick(SequenceView& view) {
  if (tick_count_ % 2 == 0) {
    view.SetPaddingButtonEnabled(CurrentMode == ModePg);
    PumpMessages();
    PumpMessages();
    PumpMessages();
  }
  tick_count_ = tick_count_ == kTickWrap ? 0 : tick_count_ + 1;
  if (CurrentMode != ModeTap) return;
  if (++watch_count_ % kChecksEvery != 0) return;
  if (PortLinkCode[0] == PortLinkCode[1]) {
    watch_count_ = 0;
    return;
  }
  if (portStaysDown(0) || portStaysDown(1)) return;
  // A mode switch or the shut-down may be waiting right now: the re-send must not cut into it.
  SequenceGuard guard;
  if (!guard.acquired()) return;
  view.SetWatchdogTimerRunning(false);
  Ravik_LC_SetMediaType(PortSettings[0].MediaType);
  WaitMilliseconds(kMediaTypeGapMs);
  Ravik_LC_SetMediaType(PortSettings[1].MediaType);
  view.ControlWindowResize();
  // From 12 this makes 14, so the next comparison comes ten ticks later, at 24.
  watch_count_ += 2;
  view.SetWatchdogTimerRunning(true);
}
