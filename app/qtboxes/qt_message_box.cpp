#include "app/qtboxes/qt_message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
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

// The box sizes itself to its text; a short text would leave its title cut between the icon
// and the title-bar buttons. A spacer as wide as the title, in the bold font title bars use, with
// room for those, keeps the box wide enough.
void KeepTitleWhole(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont bold = box.font();
  bold.setBold(true);
  // A desktop's title bar: its icon and three buttons of about 32 pixels, and the margins.
  constexpr int kTitleBarRoom = 4 * 32 + 16;
  const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

platform::Answer ShowQtMessageBox(const std::string& text, const std::string& title,
                                  platform::Buttons buttons, platform::Icon icon) {
  // A box without a title of its own carries the program's.
  const QString caption =
      title.empty() ? QApplication::applicationName() : QString::fromLocal8Bit(title.c_str());
  QMessageBox box(icon_for(icon), caption, QString::fromLocal8Bit(text.c_str()),
                  buttons_for(buttons), QApplication::activeWindow());
  KeepTitleWhole(box);
  return answer_for(box.exec());
}

void InstallQtMessageBoxHook() {
  platform::set_message_box_hook([](const std::string& text, const std::string& title,
                                    platform::Buttons buttons, platform::Icon icon) {
    if (QThread::currentThread() == qApp->thread())
      return ShowQtMessageBox(text, title, buttons, icon);
    platform::Answer answer = platform::default_answer(buttons);
    QMetaObject::invokeMethod(
        qApp, [&] { answer = ShowQtMessageBox(text, title, buttons, icon); },
        Qt::BlockingQueuedConnection);
    return answer;
  });
}
