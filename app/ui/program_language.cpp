#include "app/ui/program_language.h"

#include "platform/ui_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

ProgramLanguage LanguageFromArguments(const QStringList& arguments) {
  ProgramLanguage language = ProgramLanguage::English;
  for (const QString& argument : arguments) {
    if (argument.startsWith("--language="))
      language = argument == "--language=ja" ? ProgramLanguage::Japanese : ProgramLanguage::English;
  }
  return language;
}

QString CatalogueFolder() {
  return QDir(QCoreApplication::applicationDirPath()).filePath("translations");
}

bool InstallProgramLanguage(ProgramLanguage language, const QString& folder) {
  if (language != ProgramLanguage::Japanese) return false;
  auto* program = new QTranslator(QCoreApplication::instance());
  if (!program->load("RavikAP_ja", folder)) {
    std::fprintf(stderr, "RavikAP: no Japanese catalogue in %s, running in English\n",
                 folder.toLocal8Bit().constData());
    delete program;
    return false;
  }
  QCoreApplication::installTranslator(program);
  // Qt's own texts: the standard buttons and the file dialogs.
  auto* qt = new QTranslator(QCoreApplication::instance());
  if (qt->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  else
    delete qt;
  platform::set_translator_hook([](const char* source) {
    return QCoreApplication::translate("KorvexText", source).toStdString();
  });
  return true;
}
