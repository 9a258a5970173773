#pragma once
// Start-up of the main program: the first values of the program state, then detection and
// connection of the tester and the first TAP switch.

#include "platform/message_box.h"

#include <string>

class SequenceView;

// What the main window's creation does: program folder, workspace, capture option, each port's
// capture filter reset from its initial file, the frame callback registered, mode not set.
// The error boxes of damaged settings files go to `boxes` as they are met. Returns the main
// window's caption.
std::string PrepareProgramState(const platform::BoxSink& boxes);

// Detects and connects the tester: kExitStarted (exit_status.h) when connected. On failure it
// shows the box that says which, puts the cause and the remedy on stderr and in the log window,
// and returns the status the program ends with (without the shut-down sequence).
int ConnectTester();

// The links the start-up refreshes after connecting; the main window implements it.
class StartupView {
 public:
  virtual ~StartupView() = default;
  virtual void ShowAdapterName() = 0;  // status bar panel 2
  virtual void CreateControlWindow() = 0;
  virtual void RefreshLinkStatus() = 0;
};

// After a successful connection: link states, media records, the TAP switch, board status.
void FinishConnection(StartupView& startup, SequenceView& sequences);
