/*
 * Asks for one existing folder in a modal QFileDialog limited to directories, starting at the
 * request's folder, and returns nothing unless the dialog is accepted with a selection.
 */
#include "controls/folder_chooser.h"

#include <QFileDialog>

namespace controls {

std::optional<std::filesystem::path> ChooseFolderWithDialog(const FolderDialogRequest& request) {
  QFileDialog dialog(request.parent, request.title);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setDirectory(QString::fromStdString(request.folder.string()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

}  // namespace controls
