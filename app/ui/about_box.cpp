/*
 * Builds the About box at fixed pixel positions and fills in its software and hardware versions.
 * The constructor creates the widgets once; each showing runs FormShow, which refreshes the texts
 * from the program constants and, with a device connected, from the board status. Key presses
 * reach FormKeyPress by two ways, the dialog's own handler and an event filter on the button, and
 * there "v" shows or hides the full FPGA version.
 */
#include "app/ui/about_box.h"

#include "app/ui/design_font.h"
#include "app/ui/program_pictures.h"
#include "core/about_texts.h"
#include "core/program_state.h"
#include "platform/ui_text.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// The parent owns the label and deletes it, so the raw pointers kept by the box need no delete.
QLabel* label(QWidget* parent, const QString& name, int left, int top, const QString& text = {}) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->move(left, top);
  l->setMinimumWidth(120);
  return l;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowTitle(KorvexText::tr("About"));
  UseDesignFont(this);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // The design's outer size less the frame.
  setFixedSize(221, 183);

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Panel1->setGeometry(12, 8, 189, 129);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName("ProgramIcon");
  ProgramIcon->setGeometry(144, 8, 33, 33);
  ProgramIcon->setPixmap(ProgramPicture(QSize(33, 33)));

  Label1 = label(Panel1, "Label1", 8, 4, KorvexText::tr("Software:"));
  ProductName = label(Panel1, "ProductName", 20, 20);
  Version = label(Panel1, "Version", 20, 36);
  lblDate = label(Panel1, "lblDate", 20, 52);
  Label2 = label(Panel1, "Label2", 8, 76, KorvexText::tr("Hardware:"));
  Label3 = label(Panel1, "Label3", 20, 92, "FPGA");
  lblDebug = label(Panel1, "lblDebug", 20, 104);
  // A child of the dialog, not of the panel, because it sits below the panel, whose lower edge is
  // at 8 + 129 = 137.
  lblFPGAVer = label(this, "lblFPGAVer", 16, 144);
  lblFPGAVer->hide();
  // With the minimum set in label() this fixes the width at 120: a label at 20 ends at 140, short
  // of the icon at 144.
  for (QLabel* l : {Label1, ProductName, Version, lblDate, Label2, Label3, lblDebug})
    l->setMaximumWidth(120);

  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setGeometry(150, 142, 51, 20);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  // The box sees keys before its button does.
  OKButton->installEventFilter(this);
}

void TAboutBox::FormShow() {
  ProductName->setText(kProductName);
  Version->setText(kSoftwareVersion);
  lblDate->setText(kSoftwareDate);
  // Without a device the two FPGA labels keep what they held, which is empty text until a showing
  // with a device connected.
  if (!DeviceConnected) return;
  const BoardStatusRecord::FpgaVersion fpga = BoardStatus.fpga();
  lblDebug->setText(QString::fromStdString(FpgaShortVersion(fpga)));
  lblFPGAVer->setText(QString::fromStdString(FpgaFullVersion(fpga)));
}

void TAboutBox::showEvent(QShowEvent* event) {
  // The texts are set before the base class handles the event, so the box appears with current
  // values.
  FormShow();
  // rect().center() is half the box's size; taking it from the screen's centre gives the top left
  // corner that centres the box.
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  QDialog::showEvent(event);
}

bool TAboutBox::FormKeyPress(const QKeyEvent& key) {
  // Compares the typed text and not the key code, so a capital "V" does not match.
  if (key.text() != "v") return false;
  lblFPGAVer->setHidden(!lblFPGAVer->isHidden());
  return true;
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  // Other keys must go on to QDialog, which closes the box on Escape and presses the default
  // button on Enter.
  if (!FormKeyPress(*event)) QDialog::keyPressEvent(event);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  // Returning true stops the event before it reaches the button, so one press cannot switch the
  // label twice.
  if (event->type() == QEvent::KeyPress && FormKeyPress(*static_cast<QKeyEvent*>(event)))
    return true;
  return QDialog::eventFilter(watched, event);
}
