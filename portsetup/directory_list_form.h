#pragma once
// The capture folder chooser of the capture setup frames' "..." buttons. At most one is open;
// OK writes the chosen folder into the "File :" edit of the frame whose button opened it.

#include "controls/folder_chooser.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace portsetup {

class CaptureSetupFrame;

// One open chooser: the dialog titled "Select Default Directory" at a start folder.
class TFrmDirectoryList {
 public:
  explicit TFrmDirectoryList(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // Modal; the folder taken with OK, or none for Cancel and the close box.
  std::optional<std::filesystem::path> ShowModal(QWidget* parent) const;

 private:
  std::filesystem::path folder_;
};

// The open chooser, or none.
extern TFrmDirectoryList* FrmDirectoryList;
// Port A's and port B's frame: whose "..." opened the chooser.
extern std::array<bool, 2> DirectoryChooserForPort;
// The last folder taken with OK.
extern std::string ChosenCaptureFolder;
// The dialog the choosers show; tests answer it.
extern controls::FolderChooser CaptureFolderDialog;

// The "..." of `pressed`: opens a chooser at the folder its "File :" names (the program folder
// when empty) unless one is open. A "File :" naming no folder is reported, and no chooser opens.
// True when OK wrote a folder.
bool btnFileClick(const CaptureSetupFrame& pressed, QWidget* parent);

}  // namespace portsetup
