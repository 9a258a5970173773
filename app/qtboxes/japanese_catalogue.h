#pragma once
// The Japanese texts of the Qt programs (the main program and the launcher), from the catalogue
// the build compiles into translations/ beside them.

#include <QString>

// Loads RavikAP_ja.qm from `folder` and Qt's own qtbase_ja.qm (standard buttons, file dialogs)
// and routes every user text through them. Needs the application object. False, and nothing
// changed, when the program's catalogue is not there.
bool InstallJapaneseCatalogue(const QString& folder);
