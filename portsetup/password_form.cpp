#include "portsetup/password_form.h"

#include "controls/child_window.h"
#include "controls/design_font.h"
#include "platform/message_box.h"
#include "portsetup/fpga_access_codes.h"
#include "platform/ui_text.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>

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

void TFrm_Password::btnOkClick() {
  const std::string typed = edtpassword->text().toStdString();
  edtpassword->clear();
  if (portsetup::FpgaAccessCodeAccepted(typed, access_file_)) {
    if (onAccepted) onAccepted();
  } else {
    platform::message_box(KorvexText::tr("invalid password!"), KorvexText::tr("warning"));
  }
  // Every attempt ends here: the next needs the menu command again.
  controls::CloseChildWindow(this);
}
