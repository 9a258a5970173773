#include "app/ui/qt_platform_hooks.h"

#include "app/qtboxes/qt_message_box.h"
#include "platform/input_box.h"
#include "platform/wait.h"

#include <QApplication>
#include <QInputDialog>
#include <QThread>

namespace {

platform::InputBoxAnswer show_input_box(const std::string& title, const std::string& prompt,
                                       const std::string& text) {
  QInputDialog box(QApplication::activeWindow());
  box.setWindowTitle(QString::fromUtf8(title.c_str()));
  box.setLabelText(QString::fromUtf8(prompt.c_str()));
  box.setTextValue(QString::fromLatin1(text.c_str()));
  const bool ok = box.exec() == QDialog::Accepted;
  return {ok, box.textValue().toLatin1().toStdString()};
}

}  // namespace

void InstallQtPlatformHooks() {
  platform::set_pump_hook([] {
    // Only the GUI thread owns the window messages; a wait on another thread just waits.
    if (QThread::currentThread() == qApp->thread()) QCoreApplication::processEvents();
  });
  InstallQtMessageBoxHook();
  // Input boxes are asked for on the GUI thread only.
  platform::set_input_box_hook(show_input_box);
}
