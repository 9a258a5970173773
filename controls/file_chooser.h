#pragma once
// Open and save dialogs behind a function, so windows ask for files through something a test
// can replace.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace controls {

struct FileDialogRequest {
  enum class Mode { Open, Save };
  Mode mode = Mode::Open;
  QWidget* parent = nullptr;
  QString title;                 // empty: the dialog's own
  std::filesystem::path folder;  // where the dialog starts; empty: where it last was
  QStringList filters;           // "CSV (*.csv)", ... in the order of their indexes
  QString default_suffix;        // added to a typed name without one
  // A save dialog adds the chosen filter's extension to a name without one; off for callers
  // that add their own extension to every name.
  bool suffix_from_filter = true;
  bool confirm_overwrite = true;
};

struct FileDialogChoice {
  std::filesystem::path file;
  int filter_index = 1;  // counted from 1, as the filters are listed
};

// None when the user cancels.
using FileChooser = std::function<std::optional<FileDialogChoice>(const FileDialogRequest&)>;

// Qt's file dialog. A save dialog adds the chosen filter's extension to a name without one
// (unless the request says not to) before it asks about overwriting.
std::optional<FileDialogChoice> ChooseFileWithDialog(const FileDialogRequest& request);

}  // namespace controls
