#pragma once
// The save dialog of the program's commands, behind a function tests replace.

#include <QString>

#include <functional>

class QWidget;

struct SaveFileRequest {
  QString title;           // empty: the dialog's own
  QString folder;          // where the dialog starts
  QString file_name;       // proposed name, may be empty
  QString filter;          // e.g. "Log(*.log)"
  QString default_suffix;  // added when the user types a name without one
};

// The chosen file's path, or an empty text when the user cancelled.
using SaveFileChooser = std::function<QString(QWidget* parent, const SaveFileRequest& request)>;

// Replaces the dialog; an empty function restores it.
void SetSaveFileChooser(SaveFileChooser chooser);
QString ChooseSaveFile(QWidget* parent, const SaveFileRequest& request);
