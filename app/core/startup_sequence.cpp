/*
 * Brings the program up in three steps: load the workspace and set the shared state, find and
 * connect the tester, then read its links and enter tap mode. The capture flags and counters are
 * set before the device library is given its frame callback.
 */
#include "app/core/startup_sequence.h"

#include "app/core/debug_log.h"

#include "app/core/frame_intake.h"
#include "app/core/mode_switch.h"
#include "app/core/port_commands.h"
#include "app/core/port_counters.h"
#include "app/core/program_state.h"
#include "app/settings/capture_filter_file.h"
#include "app/settings/capture_option_file.h"
#include "app/settings/program_paths.h"
#include "app/settings/workspace_index.h"
#include "device/KorvexAPI.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <filesystem>

// Returns the window title, which ends in the path of the workspace file.
std::string PrepareProgramState() {
  InitProgramState();
  const std::filesystem::path app_dir = AppDir.get();
  const std::string name = settings::LoadWorkspaceIndex(app_dir);
  WorkSpaceName.set(name);
  const std::filesystem::path workspace = settings::workspace_dir(app_dir, name);
  WorkSpaceDir.set(workspace.string());

  int32_t option = CaptureOption;
  settings::LoadCaptureOption(settings::capture_option_file(workspace), option);
  CaptureOption = option;

  TapCaptureOn = 0;
  for (int port = 1; port <= 2; ++port) {
    const int i = port - 1;
    PgCaptureOn[i] = 0;
    NicCaptureOn[i] = 0;
    TxRunning[i] = 0;
    // Unlike the flags around it, this one starts at 1.
    FilterResetPending[i] = 1;
    ZeroPortCounters(port);
    settings::ResetRxCaptureConfig(workspace, port, &PortSettings[i].RxCaptureGUI);
    PortSettings[i].RxBERT = {static_cast<uint32_t>(port), 0};
  }
  RouteLibraryLog();
  Ravik_SYS_Init(DeviceFrameCallback);
  CurrentMode = ModeNotSet;
  return "Korvex Window - " + settings::workspace_file(app_dir, name).string();
}

// Connecting is tried only after detection succeeds. Either failure shows one warning and returns
// false, with DeviceConnected left as it was.
bool ConnectTester() {
  char description[60] = {};
  const char* failure = nullptr;
  if (!Ravik_SYS_DetectRavikDevice(description))
    failure = KorvexText::tr("Korvex not detected! Please check again!");
  else if (!Ravik_SYS_ConnectToRavikDevice())
    failure = KorvexText::tr("Unable to connect to Korvex! Please check again!");
  if (failure) {
    platform::message_box(failure, KorvexText::tr("Warning"), platform::Buttons::Ok,
                          platform::Icon::Warning);
    return false;
  }
  DeviceConnected = 1;
  return true;
}

// Needs a connected tester, since it sends commands at once. The order matters: the link reports
// are in before the view is refreshed, and the mode is switched after auto-negotiation is set on
// both ports.
void FinishConnection(StartupView& startup, SequenceView& sequences) {
  startup.ShowAdapterName();
  startup.CreateControlWindow();
  // Each report reaches the callback on this thread before the call returns.
  Ravik_LC_GetLinkStatus(1);
  Ravik_LC_GetLinkStatus(2);
  SetAutoNegotiateAll(1);
  SetAutoNegotiateAll(2);
  startup.RefreshLinkStatus();
  SwitchToTapMode(sequences);
  Ravik_LC_GetBoardStatus();
}
