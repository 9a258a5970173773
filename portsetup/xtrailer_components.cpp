/*
 * Builds the transmit trailer, receive trailer and flow control frames at fixed pixel positions
 * and copies settings between them and the device records. SyncParameter puts a record into a
 * frame and GetParameter reads the frame back into a record. Both find the frame through
 * FrameOfPort, so Initial must have made it first; they return 1 when done and 0, with nothing
 * changed, when there is no frame. The widgets themselves hold the settings between the two calls.
 */
#include "portsetup/xtrailer_components.h"

#include "portsetup/di_offset_edit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The parent owns the box, and `place` is relative to that parent.
QCheckBox* Box(QWidget* parent, const QString& name, const QString& caption, const QRect& place) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setGeometry(place);
  return box;
}

// The DI offset label and edit of a trailer frame, the edit `top` pixels down.
portsetup::DiOffsetEdit* OffsetRow(QWidget* parent, int top, QLabel** label) {
  *label = new QLabel("DI Offset : ", parent);
  (*label)->setObjectName("lblTx_DI_Offset");
  (*label)->setGeometry(8, top + 2, 70, 20);
  auto* edit = new portsetup::DiOffsetEdit(parent);
  // The 24 pixel edit and the 20 pixel label two pixels lower share a centre line: with `top` 34
  // both centre on 46.
  edit->setGeometry(80, top, 90, 24);
  return edit;
}

// Yields exactly 1 or 0, so other values do not survive a round trip: an Enable of 2 comes back as
// 0 from a trailer frame and as 1 from the flow control frame.
uint16_t Flag(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

}  // namespace

TfrmRavik_TxXTrailerSetup::TfrmRavik_TxXTrailerSetup(QWidget* parent) : QWidget(parent) {
  setObjectName("frmRavik_TxXTrailerSetup");
  resize(365, 132);
  chkTx_XTrial = Box(this, "chkTx_XTrial", "Enable Tx X-Trailer", {8, 8, 200, 20});
  edtDI_Offset = OffsetRow(this, 34, &lblTx_DI_Offset);
  cbTx_Sernum_Reset = Box(this, "cbTx_Sernum_Reset", "Reset Tx Serial Number", {8, 64, 200, 20});
  Memo1 = new QPlainTextEdit("user must confirm the DI setup is\nconsistent on both Tx & Rx side!",
                             this);
  Memo1->setObjectName("Memo1");
  // Disabled because it is a notice to read, not a field to fill in.
  Memo1->setEnabled(false);
  Memo1->setStyleSheet("color: blue;");
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setGeometry(8, 88, 349, 40);
  gbTimeStampAppend = new QGroupBox("Loopback Test", this);
  gbTimeStampAppend->setObjectName("gbTimeStampAppend");
  gbTimeStampAppend->setGeometry(210, 4, 150, 50);
  chkTimeStampAppend =
      Box(gbTimeStampAppend, "chkTimeStampAppend", "Enable Timestamp (T1) Append", {6, 20, 140, 20});
  // An explicitly hidden child stays hidden when InitialFrame shows the frame. The box inside
  // still keeps its checked state, which is how AppendTimeStamp gets from SyncParameter to
  // GetParameter.
  gbTimeStampAppend->hide();
}

TfrmRavik_RxDTrailerSetup::TfrmRavik_RxDTrailerSetup(QWidget* parent) : QWidget(parent) {
  setObjectName("frmRavik_RxDTrailerSetup");
  resize(190, 75);
  chkEnable = Box(this, "chkEnable", "Enable Rx-XTrailer", {8, 8, 175, 20});
  edtDI_Offset = OffsetRow(this, 36, &lblTx_DI_Offset);
}

TFrmRavik_FlowControl::TFrmRavik_FlowControl(QWidget* parent) : QWidget(parent) {
  setObjectName("FrmRavik_FlowControl");
  resize(165, 49);
  chkEnableFlowCtrl = Box(this, "chkEnableFlowCtrl", "Enable Flow Control", {8, 14, 155, 20});
}

uint16_t TVMRavik_TxXTrailerSetup::SyncParameter(Ravik_SetTxXTrailer_T record,
                                                 Ravik_SetTxDTrailer_GUI_T) {
  // Only the low byte of Port picks the frame: 0x0102 means port 2.
  TfrmRavik_TxXTrailerSetup* f = FrameOfPort(record.Port & 0xFF);
  if (!f) return 0;
  f->chkTx_XTrial->setChecked(record.Enable == 1);
  f->cbTx_Sernum_Reset->setChecked(record.ResetSerialNumber == 1);
  f->chkTimeStampAppend->setChecked(record.AppendTimeStamp == 1);
  f->edtDI_Offset->setText(QString::number(record.DIOffset));
  return 1;
}

uint16_t TVMRavik_TxXTrailerSetup::GetParameter(Ravik_SetTxXTrailer_T* record,
                                                Ravik_SetTxDTrailer_GUI_T*) {
  // The null test comes before Port is read; a null record ends in 0 like a port without a frame.
  TfrmRavik_TxXTrailerSetup* f = record ? FrameOfPort(record->Port & 0xFF) : nullptr;
  if (!f) return 0;
  record->Enable = Flag(f->chkTx_XTrial);
  record->ResetSerialNumber = Flag(f->cbTx_Sernum_Reset);
  record->AppendTimeStamp = Flag(f->chkTimeStampAppend);
  // Read last because value() can throw; the record then keeps its old DIOffset beside the new
  // flags.
  record->DIOffset = f->edtDI_Offset->value();
  return 1;
}

uint16_t TVMRavik_RxDTrailerSetup::SyncParameter(Ravik_SetRxXTrailer_T record,
                                                 Ravik_SetRxDTrailer_GUI_T) {
  TfrmRavik_RxDTrailerSetup* f = FrameOfPort(record.Port & 0xFF);
  if (!f) return 0;
  f->chkEnable->setChecked(record.Enable == 1);
  f->edtDI_Offset->setText(QString::number(record.DIOffset));
  return 1;
}

uint16_t TVMRavik_RxDTrailerSetup::GetParameter(Ravik_SetRxXTrailer_T* record,
                                                Ravik_SetRxDTrailer_GUI_T*) {
  TfrmRavik_RxDTrailerSetup* f = record ? FrameOfPort(record->Port & 0xFF) : nullptr;
  if (!f) return 0;
  // Written before the offset is read, so Enable is already new if value() throws.
  record->Enable = Flag(f->chkEnable);
  record->DIOffset = f->edtDI_Offset->value();
  return 1;
}

uint16_t TVMRavik_FlowControl::SyncParameter(Ravik_FlowControl_T record, Ravik_FlowControl_GUI_T) {
  // The whole Port value is compared here, without the low-byte mask of the trailer components.
  TFrmRavik_FlowControl* f = FrameOfPort(record.Port);
  if (!f) return 0;
  f->chkEnableFlowCtrl->setChecked(record.Enable != 0);
  return 1;
}

uint16_t TVMRavik_FlowControl::GetParameter(Ravik_FlowControl_T* record, Ravik_FlowControl_GUI_T*) {
  TFrmRavik_FlowControl* f = record ? FrameOfPort(record->Port) : nullptr;
  if (!f) return 0;
  record->Enable = Flag(f->chkEnableFlowCtrl);
  return 1;
}
