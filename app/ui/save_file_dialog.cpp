/*
 * Asks for a file name to save to, through a replaceable chooser if one is set and otherwise
 * through Qt's file dialog.
 */
#include "app/ui/save_file_dialog.h"

#include <QFileDialog>

namespace {

// A function-local static is built on first use, so a chooser can be set at any time, even during
// static initialisation. It starts empty, which selects the real dialog.
SaveFileChooser& replacement() {
  static SaveFileChooser chooser;
  return chooser;
}

QString ShowSaveDialog(QWidget* parent, const SaveFileRequest& request) {
  QFileDialog dialog(parent, request.title, request.folder, request.filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(request.default_suffix);
  // The commands replace an existing file without asking, as they always have.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // Without a proposed name the dialog opens with nothing selected.
  if (!request.file_name.isEmpty()) dialog.selectFile(request.file_name);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

}  // namespace

void SetSaveFileChooser(SaveFileChooser chooser) { replacement() = std::move(chooser); }

QString ChooseSaveFile(QWidget* parent, const SaveFileRequest& request) {
  if (replacement()) return replacement()(parent, request);
  return ShowSaveDialog(parent, request);
}
