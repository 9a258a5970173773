/*
 * Takes the program from its first state to a connected tester in three calls that must keep their
 * order. PrepareProgramState fills the program-wide state and registers the frame callback,
 * ConnectTester detects and connects or explains why not, and FinishConnection asks for the links
 * before the first TAP switch. CurrentMode is left at ModeNotSet until that switch, and a close
 * request made before then is put off.
 */
#include "core/startup_sequence.h"

#include "core/debug_log.h"
#include "core/exit_status.h"
#include "core/frame_intake.h"
#include "core/mode_switch.h"
#include "core/port_commands.h"
#include "core/port_counters.h"
#include "core/program_state.h"
#include "core/settings/capture_filter_file.h"
#include "core/settings/capture_option_file.h"
#include "core/settings/program_paths.h"
#include "core/settings/workspace_index.h"
#include "core/start_failure_text.h"
#include "core/tester_contact.h"
#include "device/KorvexAPI.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/ui_text.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

std::string PrepareProgramState(const platform::BoxSink& boxes) {
  InitProgramState();
  ResetTesterContact();
  const std::filesystem::path app_dir = AppDir.get();
  const settings::WorkspaceIndex index = settings::LoadWorkspaceIndex(app_dir);
  if (index.box) boxes(*index.box);
  const std::string& name = index.name;
  WorkSpaceName.set(name);
  const std::filesystem::path workspace = settings::workspace_dir(app_dir, name);
  // Setting the folder also raises its generation, by which the station tallies notice the new
  // workspace.
  WorkSpaceDir.set(workspace.string());

  // Starts from the current value, so a load that leaves option alone changes nothing.
  int32_t option = CaptureOption;
  if (auto load = settings::LoadCaptureOption(settings::capture_option_file(workspace), option);
      load.box)
    boxes(*load.box);
  CaptureOption = option;

  TapCaptureOn = 0;
  for (int port = 1; port <= 2; ++port) {
    // Ports count from 1 in calls but from 0 in the arrays: port 2 has index 1.
    const int i = port - 1;
    PgCaptureOn[i] = 0;
    NicCaptureOn[i] = 0;
    TxRunning[i] = 0;
    FilterResetPending[i] = 1;
    ZeroPortCounters(port);
    settings::ResetRxCaptureConfig(workspace, port, &PortSettings[i].RxCaptureGUI, boxes);
    PortSettings[i].RxBERT = {static_cast<uint32_t>(port), 0};
  }
  RouteLibraryLog();
  // Registered only now, so that the counters and capture flags are already zeroed when the
  // callback can first run.
  Ravik_SYS_Init(DeviceFrameCallback);
  CurrentMode = ModeNotSet;
  return "Korvex Window - " + settings::workspace_file(app_dir, name).string();
}

namespace {

// The path the program was started from, for the remedy's setcap line.
std::string ProgramPath() {
  // With an error code read_symlink reports failure without throwing, and the bare program name
  // then stands in for the path.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("RavikAP") : exe.string();
}

// Kinds without a case of their own, such as RAVIK_START_NO_ANSWER, end as kExitCannotConnect.
int ExitStatusOf(uint32_t failure) {
  switch (failure) {
    case RAVIK_START_NO_ADAPTER_LIST:
    case RAVIK_START_NO_TESTER_ADAPTER: return kExitNotDetected;
    case RAVIK_START_NO_RIGHTS: return kExitNoCaptureRights;
    default: return kExitCannotConnect;
  }
}

// The cause and the remedy, line by line, on stderr and in the log window.
void ExplainStartFailure(uint32_t failure, const std::string& detail) {
  const std::string text = StartFailureExplanation(
      failure, detail, platform::setting("ADAPTER").value_or(""), ProgramPath());
  size_t begin = 0;
  while (begin < text.size()) {
    // Without a further newline find gives npos, which min cuts to the text's size. For "ab\ncd"
    // the lines are 0 to 2 and 3 to 5; begin then becomes 6 and the loop ends.
    const size_t end = std::min(text.find('\n', begin), text.size());
    const std::string line = text.substr(begin, end - begin);
    std::fprintf(stderr, "RavikAP: %s\n", line.c_str());
    AddTimedLogLine(": " + line);
    begin = end + 1;
  }
  std::fflush(stderr);
}

}  // namespace

int ConnectTester() {
  char description[60] = {};
  const char* failure = nullptr;
  // Connecting is tried only after a successful detection, so at most one of the two texts is set.
  if (!Ravik_SYS_DetectRavikDevice(description))
    failure = KorvexText::tr("Korvex not detected! Please check again!");
  else if (!Ravik_SYS_ConnectToRavikDevice())
    failure = KorvexText::tr("Unable to connect to Korvex! Please check again!");
  if (failure) {
    char detail[1024] = {};
    const uint32_t kind = Ravik_SYS_GetStartFailure(detail, sizeof detail);
    // The box first keeps its own text; the lines beside it say what to mend.
    ExplainStartFailure(kind, detail);
    platform::message_box(failure, KorvexText::tr("Warning"), platform::Buttons::Ok,
                          platform::Icon::Warning);
    return ExitStatusOf(kind);
  }
  DeviceConnected = 1;
  return kExitStarted;
}

void FinishConnection(StartupView& startup, SequenceView& sequences) {
  startup.ShowAdapterName();
  startup.CreateControlWindow();
  // Each report reaches the callback on this thread before the call returns.
  Ravik_LC_GetLinkStatus(1);
  Ravik_LC_GetLinkStatus(2);
  SetAutoNegotiateAll(1);
  SetAutoNegotiateAll(2);
  // Both link reports have been through the callback by now, so the refresh comes after them.
  startup.RefreshLinkStatus();
  SwitchToTapMode(sequences);
  Ravik_LC_GetBoardStatus();
}
