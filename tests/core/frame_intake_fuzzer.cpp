// Any frame the device link hands over, in any mode and capture state.
#include "core/capture_store.h"
#include "core/frame_intake.h"
#include "core/program_state.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
// Fuzzes DeviceFrameCallback: the first input byte picks mode and logging, the rest is the frame.
// Captures are started once and nothing is reset between inputs, so a result can depend on earlier
// ones. The path is global because the exit handler takes no arguments.
std::string workspace;
void RemoveWorkspace() {
  std::error_code ec;
  std::filesystem::remove_all(workspace, ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-intake-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  workspace = pattern;
  std::atexit(RemoveWorkspace);
  std::filesystem::create_directories(workspace + "/Record/Filter");
  InitProgramState();
  WorkSpaceDir.set(workspace);
  for (auto& settings : PortSettings) {
    settings.RxCaptureGUI.FilePath = workspace;
    settings.RxCaptureGUI.FilePrefix = "F";
  }
  StartCapture(1, PgCaptureOn[0]);
  StartCapture(2, PgCaptureOn[1]);
  StartCapture(1, TapCaptureOn);
  NicCaptureOn[0] = 1;
  NicCaptureOn[1] = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static constexpr uint8_t kModes[] = {ModeTap, ModePg, ModeNicA, ModeNicB, ModeNotSet};
  CurrentMode = kModes[data[0] % 5];
  DebugLogOn = data[0] >> 7;
  // Byte 0x80 gives 128 % 5 = 3, ModeNicB, with the log on. A one-byte input passes a frame of
  // length 0.
  DeviceFrameCallback(data + 1, static_cast<int32_t>(size - 1), 1000, static_cast<int32_t>(size));
  return 0;
}
