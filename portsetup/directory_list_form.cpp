/*
 * Runs the folder choice behind the "..." buttons. A press first marks its frame in
 * DirectoryChooserForPort, then a chooser is built on the stack and shown modally, with
 * FrmDirectoryList pointing at it for that time only. After OK the folder goes to
 * ChosenCaptureFolder and into the marked frame's edit.
 */
#include "portsetup/directory_list_form.h"

#include "platform/message_box.h"
#include "portsetup/capture_setup_component.h"

#include <system_error>

namespace portsetup {

TFrmDirectoryList* FrmDirectoryList = nullptr;
std::array<bool, 2> DirectoryChooserForPort{};
std::string ChosenCaptureFolder;
controls::FolderChooser CaptureFolderDialog = controls::ChooseFolderWithDialog;

std::optional<std::filesystem::path> TFrmDirectoryList::ShowModal(QWidget* parent) const {
  return CaptureFolderDialog({parent, QStringLiteral("Select Default Directory"), folder_});
}

namespace {

// Clears FrmDirectoryList however the dialog ends.
struct OpenChooser {
  explicit OpenChooser(TFrmDirectoryList& chooser) { FrmDirectoryList = &chooser; }
  ~OpenChooser() { FrmDirectoryList = nullptr; }
  // A copy's destructor would clear FrmDirectoryList while the dialog is still open.
  OpenChooser(const OpenChooser&) = delete;
  OpenChooser& operator=(const OpenChooser&) = delete;
};

std::filesystem::path ProgramFolder() {
  if (!CaptureSetupAppFolder.empty()) return CaptureSetupAppFolder;
  std::error_code error;
  // The error_code overload does not throw; on failure the chooser gets an empty start folder.
  return std::filesystem::current_path(error);
}

}  // namespace

bool btnFileClick(const CaptureSetupFrame& pressed, QWidget* parent) {
  for (size_t port = 0; port < DirectoryChooserForPort.size(); ++port)
    DirectoryChooserForPort[port] = CaptureSetupFrames[port] == &pressed;
  // A press while the dialog is up, possible because a modal dialog runs its own event loop, ends
  // here.
  if (FrmDirectoryList) return false;
  const std::string& named = pressed.edtFile.Text;
  std::error_code error;
  // With the error_code, a path that cannot be examined counts as no folder instead of throwing.
  if (!named.empty() && !std::filesystem::is_directory(named, error)) {
    platform::message_box("Folder '" + named + "' does not exist.", "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
    return false;
  }
  TFrmDirectoryList chooser(named.empty() ? ProgramFolder() : std::filesystem::path(named));
  std::optional<std::filesystem::path> chosen;
  {
    OpenChooser open(chooser);
    chosen = chooser.ShowModal(parent);
  }
  if (!chosen) return false;
  ChosenCaptureFolder = chosen->string();
  // The frames are looked up again after the dialog, and a port without a frame is skipped.
  for (size_t port = 0; port < DirectoryChooserForPort.size(); ++port)
    if (DirectoryChooserForPort[port] && CaptureSetupFrames[port])
      CaptureSetupFrames[port]->edtFile.Text = ChosenCaptureFolder;
  return true;
}

}  // namespace portsetup
