#pragma once
// The folder dialog behind a function, the twin of file_chooser.h, so windows ask for folders
// through something a test can replace.

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace controls {

struct FolderDialogRequest {
  QWidget* parent = nullptr;
  QString title;
  std::filesystem::path folder;  // where the dialog starts
};

// None when the user cancels or closes the dialog.
using FolderChooser =
    std::function<std::optional<std::filesystem::path>(const FolderDialogRequest&)>;

// Qt's file dialog choosing an existing folder.
std::optional<std::filesystem::path> ChooseFolderWithDialog(const FolderDialogRequest& request);

}  // namespace controls
