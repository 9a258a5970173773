#include "app/ui/qt_platform_hooks.h"

#include "app/qtboxes/qt_message_box.h"
#include "controls/widget_text.h"
#include "platform/input_box.h"
#include "platform/wait.h"

#include <QApplication>
#include <QInputDialog>
#include <QThread>

namespace {

platform::InputBoxAnswer show_input_box(const std::string& title, const std::string& prompt,
                                        const std::string& text) {
  QInputDialog box(QApplication::activeWindow());
  box.setWindowTitle(controls::ToQString(title));
  box.setLabelText(controls::ToQString(prompt));
  box.setTextValue(controls::ToQString(text));
  const bool ok = box.exec() == QDialog::Accepted;
  return {ok, controls::ToText(box.textValue())};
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
