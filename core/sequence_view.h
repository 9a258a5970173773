#pragma once
// What the long device sequences (mode switches, shut-down, link watchdog) need of the windows.
// The main window implements it; tests record it.

#include "core/mode_menu_state.h"

#include <cstdint>
#include <string>

class SequenceView {
 public:
  virtual ~SequenceView() = default;

  // The progress window: shown with its bar at 0 of maximum, then moved and captioned.
  virtual void ShowProgress(int maximum) = 0;
  virtual void SetProgressPosition(int position) = 0;
  virtual void SetProgressCaption(const std::string& caption) = 0;
  virtual void HideProgress() = 0;

  virtual void SelectModePanel(uint8_t mode) = 0;
  virtual void ApplyMenuState(const ModeMenuState& state) = 0;
  virtual void SetPaddingButtonEnabled(bool enabled) = 0;
  virtual void SetStatusModeText(const std::string& text) = 0;
  // Closes every tool window a mode switch closes (the counters are zeroed by the caller).
  virtual void CloseToolWindows() = 0;
  virtual void RefreshCounterGrid() = 0;
  // The Control Window's re-layout after the watchdog re-sent the media types.
  virtual void ControlWindowResize() = 0;
  // The main window's 1000 ms timer, stopped while the watchdog re-sends the media types.
  virtual void SetWatchdogTimerRunning(bool running) = 0;
};
