#pragma once
// The language the main program runs in, chosen by its option --language=ja|en.

#include <QStringList>

enum class ProgramLanguage { English, Japanese };

// --language=ja: Japanese; --language=en, no option or any other value: English.
ProgramLanguage LanguageFromArguments(const QStringList& arguments);

// Loads the program's catalogue translations/RavikAP_ja.qm beside the executable and Qt's own
// qtbase_ja.qm and routes every user text through them. A missing program catalogue leaves the
// program in English and says so on stderr. Call once after the QApplication exists and before
// any window is made.
void InstallProgramLanguage(ProgramLanguage language);
