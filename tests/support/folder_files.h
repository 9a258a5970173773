#pragma once
// The files a program run left in its folder, for tests that compare two runs made in folders of
// their own (one a language, say).

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>

#include <filesystem>

namespace testsupport {

// Every file under `folder` by its path there, with the folder's own name taken out of the
// contents.
inline QMap<QString, QByteArray> FilesUnder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  QMap<QString, QByteArray> files;
  const QByteArray own_name = QByteArray::fromStdString(folder.string());
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    QFile file(QString::fromStdString(entry.path().string()));
    if (!file.open(QIODevice::ReadOnly)) continue;
    files.insert(QString::fromStdString(fs::relative(entry.path(), folder).string()),
                 file.readAll().replace(own_name, "<program folder>"));
  }
  return files;
}

}  // namespace testsupport
