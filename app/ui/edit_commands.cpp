#include "app/ui/edit_commands.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

void RunEditCommand(EditCommand command) {
  QWidget* field = QApplication::focusWidget();
  if (!field) return;
  if (command != EditCommand::Copy && field->property("readOnly").toBool()) return;
  const char* slot = command == EditCommand::Cut    ? "cut"
                     : command == EditCommand::Copy ? "copy"
                                                    : "paste";
  // Line and text edits have the three slots; other controls have none and are left alone.
  const QByteArray signature = QByteArray(slot) + "()";
  if (field->metaObject()->indexOfMethod(signature.constData()) < 0) return;
  QMetaObject::invokeMethod(field, slot);
}
