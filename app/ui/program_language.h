#pragma once
// The language the main program runs in, chosen by its option --language=ja|en.

#include <QStringList>

enum class ProgramLanguage { English, Japanese };

// --language=ja: Japanese; --language=en, no option or any other value: English.
ProgramLanguage LanguageFromArguments(const QStringList& arguments);

// The folder of the program's catalogues: translations/ beside the executable.
QString CatalogueFolder();

// For Japanese, loads RavikAP_ja.qm from `folder` and Qt's own qtbase_ja.qm and routes every
// user text through them. A missing program catalogue leaves the program in English and says so
// in one line on stderr. True when the program runs in Japanese. Call once after the
// QApplication exists and before any window is made.
bool InstallProgramLanguage(ProgramLanguage language, const QString& folder = CatalogueFolder());
