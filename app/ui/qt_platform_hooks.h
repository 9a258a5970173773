#pragma once

// Connects the platform layer to Qt: waits pump the Qt event loop, message boxes are
// QMessageBoxes on the GUI thread. Call once after the QApplication exists.
void InstallQtPlatformHooks();
