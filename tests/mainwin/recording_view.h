/*
 * Overrides only store their arguments or append to lists, so a test can run a sequence against
 * this view and then inspect the fields.
 */
#pragma once
// A SequenceView that records what the sequences do to the windows.

#include "core/sequence_view.h"

#include <string>
#include <vector>

struct RecordingView : SequenceView {
  std::vector<int> positions;
  std::vector<std::string> captions;
  // Shared by several overrides, so it keeps their relative order; position, caption, panel,
  // padding and status calls add no entry.
  std::vector<std::string> events;
  int maximum = -1;
  bool progress_shown = false;
  std::string status;
  std::optional<ModeMenuState> menus;
  // Wider than the uint8_t mode, so -1 stays distinct from every selection: mode 0xFF is stored as
  // 255.
  int selected_panel = -1;
  bool padding = false;
  // Starts true, so a false value shows that the timer was stopped.
  bool timer_running = true;

  void ShowProgress(int max) override {
    maximum = max;
    progress_shown = true;
    events.push_back("progress");
  }
  void SetProgressPosition(int p) override { positions.push_back(p); }
  void SetProgressCaption(const std::string& c) override { captions.push_back(c); }
  void HideProgress() override {
    // The maximum is kept, so it can still be checked after hiding.
    progress_shown = false;
    events.push_back("hide progress");
  }
  void SelectModePanel(uint8_t mode) override { selected_panel = mode; }
  void ApplyMenuState(const ModeMenuState& s) override {
    menus = s;
    events.push_back("menus");
  }
  void SetPaddingButtonEnabled(bool on) override { padding = on; }
  void SetStatusModeText(const std::string& t) override { status = t; }
  void CloseToolWindows() override { events.push_back("close windows"); }
  void RefreshCounterGrid() override { events.push_back("refresh grid"); }
  void ControlWindowResize() override { events.push_back("resize control window"); }
  void SetWatchdogTimerRunning(bool r) override {
    timer_running = r;
    events.push_back(r ? "timer on" : "timer off");
  }
};
