/*
 * Runs a modal QFileDialog built from a request and reduces the result to one path and a filter
 * number counted from 1. For a save that takes its extension from the filter, the default suffix
 * follows the selected filter until the dialog closes.
 */
#include "controls/file_chooser.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace controls {
namespace {

// "CSV (Comma delimited) (*.csv)" -> "csv"; empty when the filter names no single extension.
QString SuffixOfFilter(const QString& filter) {
  static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.(\\w+)\\)\\s*$"));
  const QRegularExpressionMatch match = pattern.match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

std::optional<FileDialogChoice> ChooseFileWithDialog(const FileDialogRequest& request) {
  const bool save = request.mode == FileDialogRequest::Mode::Save;
  QFileDialog dialog(request.parent);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
  if (!request.folder.empty()) dialog.setDirectory(QString::fromStdString(request.folder.string()));
  dialog.setNameFilters(request.filters);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_overwrite);
  dialog.setDefaultSuffix(request.default_suffix);
  if (save && request.suffix_from_filter && !request.filters.isEmpty()) {
    // This replaces request.default_suffix. The first filter is applied by hand because
    // filterSelected reports only later choices; "All (*)" yields an empty suffix, so nothing is
    // added.
    dialog.setDefaultSuffix(SuffixOfFilter(request.filters.first()));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOfFilter(filter)); });
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // indexOf counts from 0, so the third filter gives 2 and is returned as 3; a filter not in the
  // list gives -1 and is returned as 1.
  const int index = static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter()));
  return FileDialogChoice{dialog.selectedFiles().first().toStdString(), index < 0 ? 1 : index + 1};
}

}  // namespace controls
