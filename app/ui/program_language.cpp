/*
 * Turns the command line into a language choice and, for Japanese, tries to install the catalogue,
 * falling back to English when that fails.
 */
#include "app/ui/program_language.h"

#include "app/qtboxes/japanese_catalogue.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

ProgramLanguage LanguageFromArguments(const QStringList& arguments) {
  ProgramLanguage language = ProgramLanguage::English;
  for (const QString& argument : arguments) {
    // The last --language option wins: "--language=ja --language=en" gives English. Other
    // arguments leave the choice alone.
    if (argument.startsWith("--language="))
      language = argument == "--language=ja" ? ProgramLanguage::Japanese : ProgramLanguage::English;
  }
  return language;
}

QString CatalogueFolder() {
  return QDir(QCoreApplication::applicationDirPath()).filePath("translations");
}

bool InstallProgramLanguage(ProgramLanguage language, const QString& folder) {
  // English needs no catalogue, so false here is the normal result and prints nothing.
  if (language != ProgramLanguage::Japanese) return false;
  if (InstallJapaneseCatalogue(folder)) return true;
  std::fprintf(stderr, "RavikAP: no Japanese catalogue in %s, running in English\n",
               folder.toLocal8Bit().constData());
  return false;
}
