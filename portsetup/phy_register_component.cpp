#include "portsetup/phy_register_component.h"

#include "util/VelmoraDLL.h"
#include "platform/ui_text.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Four hex digits, letters in upper case, free places shown as "_". The text is the four digits
// alone: a separating blank in the mask would become part of every text the edit gives.
constexpr char kHexMask[] = ">HHHH;_";

QLineEdit* HexRow(QWidget* parent, const QString& caption, const QString& edit_name, int top,
                  QLabel** label) {
  *label = new QLabel(caption, parent);
  (*label)->setGeometry(8, top + 2, 120, 20);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(edit_name);
  edit->setInputMask(kHexMask);
  edit->setText("0000");
  edit->setGeometry(130, top, 60, 22);
  return edit;
}

QString FourHexDigits(uint16_t value) {
  return QString::asprintf("%04X", static_cast<unsigned>(value));
}

// The edit's value as the hex number its text spells ("0x" put in front unless there);
// ConversionError while places are free.
uint16_t HexValue(const QLineEdit* edit) {
  return static_cast<uint16_t>(HexToInt(edit->displayText().toStdString()));
}

}  // namespace

TfrmRavik_RWPHY::TfrmRavik_RWPHY(QWidget* parent) : QWidget(parent) {
  setObjectName("frmRavik_RWPHY");
  resize(209, 90);
  gbRWPHY = new QGroupBox(KorvexText::tr("Read/Write PHY"), this);
  gbRWPHY->setObjectName("gbRWPHY");
  gbRWPHY->setGeometry(0, 0, 209, 90);
  meRegisterAddress = HexRow(gbRWPHY, KorvexText::tr("Register Address (hex) :"),
                             "meRegisterAddress", 22, &lblRegisterAddress);
  lblRegisterAddress->setObjectName("lblRegisterAddress");
  mePHYData = HexRow(gbRWPHY, KorvexText::tr("PHY data (Hex) :"), "mePHYData", 52, &lblPHYData);
  lblPHYData->setObjectName("lblPHYData");
  mePHYAddress =
      HexRow(gbRWPHY, KorvexText::tr("PHY address (Hex) :"), "mePHYAddress", 82, &lblPHYAddress);
  lblPHYAddress->setObjectName("lblPHYAddress");
  lblPHYAddress->hide();
  mePHYAddress->hide();
}

uint16_t TVMRavik_RWPHY::SyncParameter(Ravik_WritePHY_T record, Ravik_WritePHY_GUI_T) {
  TfrmRavik_RWPHY* f = FrameOfPort(record.Port);
  if (!f) return 0;
  f->mePHYAddress->setText(FourHexDigits(record.PHYAddress));
  f->mePHYData->setText(FourHexDigits(record.PHYData));
  f->meRegisterAddress->setText(FourHexDigits(record.RegisterAddress));
  return 1;
}

uint16_t TVMRavik_RWPHY::GetParameter(Ravik_WritePHY_T* record, Ravik_WritePHY_GUI_T*) {
  TfrmRavik_RWPHY* f = record ? FrameOfPort(record->Port) : nullptr;
  if (!f) return 0;
  record->PHYAddress = HexValue(f->mePHYAddress);
  record->PHYData = HexValue(f->mePHYData);
  record->RegisterAddress = HexValue(f->meRegisterAddress);
  return 1;
}
