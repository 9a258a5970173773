#include "portsetup/password_form.h"

#include "controls/child_window.h"
#include "controls/design_font.h"
#include "platform/event.h"
#include "platform/message_box.h"
#include "platform/wait.h"
#include "portsetup/fpga_access_codes.h"
#include "platform/ui_text.h"

#include <QByteArray>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QKeySequence>
#include <QPushButton>
#include <QPointer>
#include <QShortcut>
#include <QShowEvent>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

TFrm_Password::TFrm_Password(std::filesystem::path access_file, QWidget* parent)
    : QWidget(parent), access_file_(std::move(access_file)) {
  setObjectName("Frm_Password");
  controls::UseDesignFont(this);
  setWindowTitle(KorvexText::tr("Password"));

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setGeometry(8, 4, 206, 62);
  Label1 = new QLabel(KorvexText::tr("Password "), GroupBox1);
  Label1->setObjectName("Label1");
  Label1->setGeometry(10, 24, 64, 21);
  edtpassword = new QLineEdit(GroupBox1);
  edtpassword->setObjectName("edtpassword");
  edtpassword->setGeometry(76, 22, 120, 24);
  edtpassword->setEchoMode(QLineEdit::Password);
  // Nothing offers the typed code to another program.
  edtpassword->setContextMenuPolicy(Qt::NoContextMenu);

  btnOk = new QPushButton(KorvexText::tr("Ok"), this);
  btnOk->setObjectName("btnOk");
  btnOk->setGeometry(74, 76, 75, 25);

  connect(edtpassword, &QLineEdit::returnPressed, this, [this] { edtpasswordKeyPress(); });
  connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  // Enter presses Ok once the focus is on it, as Space does (a window, not a dialog, has no
  // default button to do that).
  for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* press = new QShortcut(QKeySequence(key), btnOk, nullptr, nullptr, Qt::WidgetShortcut);
    connect(press, &QShortcut::activated, btnOk, &QPushButton::click);
  }
}

void TFrm_Password::FormShow() { edtpassword->clear(); }

void TFrm_Password::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FormShow();
  QWidget::showEvent(event);
}

void TFrm_Password::edtpasswordKeyPress() { btnOk->setFocus(Qt::OtherFocusReason); }

namespace {

// The typed code as UTF-8, taken out of the edit; every copy made on the way is wiped. The
// edit's own text buffer is shared with `text` until the edit is given a new one; then `text`
// alone holds it and it is overwritten in place.
std::string TakeTypedCode(QLineEdit* edit) {
  QString text = edit->text();
  edit->setText(QString());
  QByteArray utf8 = text.toUtf8();
  std::string code(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  portsetup::WipeSecret(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
  portsetup::WipeSecret(utf8.data(), static_cast<std::size_t>(utf8.size()));
  return code;
}

}  // namespace

void TFrm_Password::btnOkClick() {
  if (checking_) return;
  checking_ = true;
  // The hashes take a while to check: the check runs on a thread of its own while the window
  // keeps its messages flowing, and the lock takes no second code meanwhile.
  struct Check {
    std::string typed;
    std::filesystem::path file;
    portsetup::FpgaAccessCheck result;
    platform::AutoResetEvent done;
    std::atomic<bool> finished{false};
  };
  const auto check = std::make_shared<Check>();
  check->typed = TakeTypedCode(edtpassword);
  check->file = access_file_;
  GroupBox1->setEnabled(false);
  btnOk->setEnabled(false);
  std::thread([check] {
    check->result = portsetup::CheckFpgaAccessCode(check->typed, check->file);
    portsetup::WipeSecret(check->typed.data(), check->typed.size());
    check->finished = true;
    check->done.set();
  }).detach();
  const QPointer<TFrm_Password> self(this);
  while (!check->finished) platform::waiter().wait_event(check->done, 100);
  if (!self) return;  // the lock was closed meanwhile: nothing to report to
  checking_ = false;
  GroupBox1->setEnabled(true);
  btnOk->setEnabled(true);
  if (!check->result.file_refused.empty())
    platform::message_box(
        platform::fill_text(KorvexText::tr("The access code file %1 is not used: %2."),
                            {check->file.string(), check->result.file_refused}),
        KorvexText::tr("warning"), platform::Buttons::Ok, platform::Icon::Warning);
  if (check->result.damage) platform::show_box(*check->result.damage);
  if (check->result.accepted) {
    if (onAccepted) onAccepted();
  } else {
    platform::message_box(KorvexText::tr("invalid password!"), KorvexText::tr("warning"));
  }
  // Every attempt ends here: the next needs the menu command again.
  controls::CloseChildWindow(this);
}
