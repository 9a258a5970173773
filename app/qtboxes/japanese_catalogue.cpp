/*
 * Installs the program's Japanese catalogue, adds Qt's own when that loads, and then points the
 * platform's text hook at Qt's translation.
 */
#include "app/qtboxes/japanese_catalogue.h"

#include "platform/ui_text.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallJapaneseCatalogue(const QString& folder) {
  auto* program = new QTranslator(QCoreApplication::instance());
  if (!program->load("RavikAP_ja", folder)) {
    delete program;
    return false;
  }
  QCoreApplication::installTranslator(program);
  auto* qt = new QTranslator(QCoreApplication::instance());
  if (qt->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  else
    delete qt;
  // The hook captures nothing: each call looks the text up under the context "KorvexText" in the
  // translators installed at that moment.
  platform::set_translator_hook([](const char* source) {
    return QCoreApplication::translate("KorvexText", source).toStdString();
  });
  return true;
}
