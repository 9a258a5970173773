/*
 * Lets the user name a capture file and save the frame table to it. The constructor builds the
 * widgets and connects the buttons; browsing only fills in edtExport, and Button2Click passes that
 * text to WriteEncFile. The dialog ends as accepted after a successful save and as rejected on
 * Cancel. The widgets have parents, so Qt deletes them with the dialog.
 */
#include "capfile/frm_enc.h"

#include "capfile/enc_writer.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TfrmEnc* frmEnc = nullptr;

TfrmEnc::TfrmEnc(QWidget* parent) : QDialog(parent) {
  setWindowTitle(KorvexText::tr("Enc File Export"));
  move(387, 467);
  setFixedSize(213, 139);

  GroupBox2 = new QGroupBox(KorvexText::tr("  Export  "), this);
  GroupBox2->setGeometry(2, 4, 197, 101);
  edtExport = new QLineEdit("exportsniffer.enc", GroupBox2);
  edtExport->setGeometry(12, 28, 129, 21);
  Button3 = new QPushButton(".......", GroupBox2);
  Button3->setGeometry(152, 28, 35, 21);
  Button2 = new QPushButton(KorvexText::tr("Save"), GroupBox2);
  Button2->setGeometry(14, 66, 71, 21);
  Button1 = new QPushButton(KorvexText::tr("Cancel"), GroupBox2);
  Button1->setGeometry(118, 66, 71, 21);
  // Buttons in a dialog are auto-default in Qt; with that off, Enter in the name field presses
  // none of them.
  Button2->setAutoDefault(false);
  Button1->setAutoDefault(false);
  Button3->setAutoDefault(false);

  SaveDialog1 = new QFileDialog(this);
  SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1->setNameFilter("*.enc (*.enc)");
  SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);

  connect(Button3, &QPushButton::clicked, this, &TfrmEnc::Button3Click);
  connect(Button2, &QPushButton::clicked, this, &TfrmEnc::Button2Click);
  connect(Button1, &QPushButton::clicked, this, &TfrmEnc::Button1Click);
  frmEnc = this;
}

TfrmEnc::~TfrmEnc() {
  // If a second dialog has taken over frmEnc, destroying the first leaves it set.
  if (frmEnc == this) frmEnc = nullptr;
}

void TfrmEnc::Button3Click() {
  // Read at the click, since BrowseFolder can be set after construction.
  SaveDialog1->setDirectory(BrowseFolder);
  // A cancelled browse leaves the typed name alone.
  if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty())
    edtExport->setText(SaveDialog1->selectedFiles().constFirst());
}

void TfrmEnc::Button2Click() {
  // WriteEncFile has shown its warning by then; the dialog stays open so the name can be changed.
  if (!encio::WriteEncFile(edtExport->text().toLocal8Bit().toStdString())) return;
  platform::message_box(KorvexText::tr("File is completed!"), KorvexText::tr("Message"));
  accept();
}

void TfrmEnc::Button1Click() { reject(); }
