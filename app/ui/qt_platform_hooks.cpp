#include "app/ui/qt_platform_hooks.h"

#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/wait.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

namespace {

QMessageBox::StandardButtons buttons_for(platform::Buttons b) {
  switch (b) {
    case platform::Buttons::Ok: return QMessageBox::Ok;
    case platform::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case platform::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case platform::Buttons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case platform::Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case platform::Buttons::AbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon icon_for(platform::Icon i) {
  switch (i) {
    case platform::Icon::None: return QMessageBox::NoIcon;
    case platform::Icon::Information: return QMessageBox::Information;
    case platform::Icon::Warning: return QMessageBox::Warning;
    case platform::Icon::Error: return QMessageBox::Critical;
    case platform::Icon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

platform::Answer answer_for(int button) {
  switch (button) {
    case QMessageBox::Cancel: return platform::Answer::Cancel;
    case QMessageBox::Yes: return platform::Answer::Yes;
    case QMessageBox::No: return platform::Answer::No;
    case QMessageBox::Retry: return platform::Answer::Retry;
    case QMessageBox::Abort: return platform::Answer::Abort;
    case QMessageBox::Ignore: return platform::Answer::Ignore;
    default: return platform::Answer::Ok;
  }
}

platform::Answer show_box(const std::string& text, const std::string& title,
                          platform::Buttons buttons, platform::Icon icon) {
  // A box without a title of its own carries the program's.
  const QString caption =
      title.empty() ? QApplication::applicationName() : QString::fromLocal8Bit(title.c_str());
  QMessageBox box(icon_for(icon), caption,
                  QString::fromLocal8Bit(text.c_str()), buttons_for(buttons),
                  QApplication::activeWindow());
  return answer_for(box.exec());
}

platform::InputBoxAnswer show_input_box(const std::string& title, const std::string& prompt,
                                       const std::string& text) {
  QInputDialog box(QApplication::activeWindow());
  box.setWindowTitle(QString::fromLatin1(title.c_str()));
  box.setLabelText(QString::fromLatin1(prompt.c_str()));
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
  platform::set_message_box_hook([](const std::string& text, const std::string& title,
                                    platform::Buttons buttons, platform::Icon icon) {
    if (QThread::currentThread() == qApp->thread()) return show_box(text, title, buttons, icon);
    platform::Answer answer = platform::default_answer(buttons);
    QMetaObject::invokeMethod(
        qApp, [&] { answer = show_box(text, title, buttons, icon); },
        Qt::BlockingQueuedConnection);
    return answer;
  });
  // Input boxes are asked for on the GUI thread only.
  platform::set_input_box_hook(show_input_box);
}
