#pragma once
// The platform's message boxes as QMessageBoxes. Needs the QApplication.

#include "platform/message_box.h"

#include <string>

// Shows the box modally on the calling thread, which must be the GUI thread.
platform::Answer ShowQtMessageBox(const std::string& text, const std::string& title,
                                  platform::Buttons buttons, platform::Icon icon);

// Installs the hook: boxes asked for on another thread are shown on the GUI thread, and the
// asking thread waits for the answer.
void InstallQtMessageBoxHook();
