/*
 * Builds the per-port setting windows and supplies the apply() that the shared base calls from its
 * Apply button. Most overrides copy the port's stored record, let the component overwrite the copy
 * with what is on screen, and pass the result to the matching function in port_apply, which does
 * the storing and sending. PortSettings is only read here, so a failed read leaves it as it was.
 * The returned bool tells the base whether to close.
 */
#include "portsetup/port_setting_windows.h"

#include "core/program_state.h"
#include "portsetup/capture_setup_frame_widget.h"
#include "portsetup/port_apply.h"
#include "platform/ui_text.h"

#include <QCheckBox>
#include <QTabWidget>

TFrmRxCapture::TFrmRxCapture(int port, QWidget* parent)
    : PortSettingWindow("FrmRxCapture", port, parent) {
  VMLavik_CaptureSetup1 = new portsetup::TVMLavik_CaptureSetup(this);
  VMLavik_CaptureSetup1->setGeometry(0, 0, portsetup::TFrmRavik_CaptureSetup::DesignWidth,
                                     portsetup::TFrmRavik_CaptureSetup::DesignHeight);
  placeButtons(540, 316);
}

bool TFrmRxCapture::apply(int port) {
  // Bound as const: edits go to the two copies below, and ApplyCaptureSetup commits them only
  // after its file is written.
  const T_OPRavik_Template& stored = PortSettings[port - 1];
  Ravik_StartRxCapture_T record = stored.RxCapture;
  Ravik_StartRxCapture_GUI_T screen = stored.RxCaptureGUI;
  record.Port = static_cast<uint32_t>(port);
  // Changes neither record when a text does not convert.
  if (!VMLavik_CaptureSetup1->GetParameter(&record, &screen)) return false;
  return portsetup::ApplyCaptureSetup(port, record, screen);
}

TFrmSetMediaType::TFrmSetMediaType(int port, QWidget* parent)
    : PortSettingWindow("FrmSetMediaType", port, parent) {
  VMRavik_MediaType1 = new TVMRavik_MediaType(this);
  VMRavik_MediaType1->setObjectName("VMRavik_MediaType1");
  VMRavik_MediaType1->setGeometry(40, 8, 217, 163);
  placeButtons(60, 176);
}

bool TFrmSetMediaType::apply(int port) {
  Ravik_SetMediaType_T read = PortSettings[port - 1].MediaType;
  // The stored record's own Port is not relied on; the copy is given the port this window was
  // opened for.
  read.Port = static_cast<uint8_t>(port);
  Ravik_SetMediaType_GUI_T screen;
  VMRavik_MediaType1->GetParameter(&read, &screen);
  // Blocks input while the files are written and the commands sent, which in TAP mode includes the
  // pause between the ports. btnApplyClick enables the window again.
  setEnabled(false);
  // Only the code and the abilities go on; ApplyMediaType sets the port itself, since in TAP mode
  // it fills a record for each port.
  return portsetup::ApplyMediaType(port, read.MediaType, read.Ability);
}

TFrmTxXTrailer::TFrmTxXTrailer(int port, QWidget* parent)
    : PortSettingWindow("FrmTxXTrailer", port, parent) {
  pgcXTailer = new QTabWidget(this);
  pgcXTailer->setObjectName("pgcXTailer");
  pgcXTailer->setGeometry(8, 8, 420, 190);
  // Made without a parent because addTab hands the page to the tab widget, which then owns it.
  tbsTxXTrailer = new QWidget();
  tbsTxXTrailer->setObjectName("tbsTxXTrailer");
  pgcXTailer->addTab(tbsTxXTrailer, KorvexText::tr("Tx-XTrailer"));
  tbsRxXTrailer = new QWidget();
  tbsRxXTrailer->setObjectName("tbsRxXTrailer");
  pgcXTailer->addTab(tbsRxXTrailer, KorvexText::tr("Rx-XTrailer"));
  pgcXTailer->setCurrentWidget(tbsTxXTrailer);
  // The component is a child of its page, so it shows and hides with the tab and its position
  // counts from the page's corner.
  VMRavik_TxXTrailerSetup1 = new TVMRavik_TxXTrailerSetup(tbsTxXTrailer);
  VMRavik_TxXTrailerSetup1->setObjectName("VMRavik_TxXTrailerSetup1");
  VMRavik_TxXTrailerSetup1->move(8, 8);
  VMRavik_RxDTrailerSetup1 = new TVMRavik_RxDTrailerSetup(tbsRxXTrailer);
  VMRavik_RxDTrailerSetup1->setObjectName("VMRavik_RxDTrailerSetup1");
  VMRavik_RxDTrailerSetup1->move(8, 8);
  placeButtons(260, 208);
}

bool TFrmTxXTrailer::apply(int port) {
  // Both trailers are read before either is sent: a bad receive offset sends nothing.
  const T_OPRavik_Template& stored = PortSettings[port - 1];
  // Copies, so a conversion error thrown while the second component is read leaves both stored
  // trailers untouched. btnApplyClick catches it and the window stays open.
  Ravik_SetTxXTrailer_T tx = stored.TxXTrailer;
  Ravik_SetRxXTrailer_T rx = stored.RxXTrailer;
  tx.Port = static_cast<uint16_t>(port);
  rx.Port = static_cast<uint16_t>(port);
  Ravik_SetTxDTrailer_GUI_T tx_screen;
  Ravik_SetRxDTrailer_GUI_T rx_screen;
  VMRavik_TxXTrailerSetup1->GetParameter(&tx, &tx_screen);
  VMRavik_RxDTrailerSetup1->GetParameter(&rx, &rx_screen);
  return portsetup::ApplyXTrailers(port, tx, rx);
}

TFrmSetFlowControl::TFrmSetFlowControl(int port, QWidget* parent)
    : PortSettingWindow("FrmSetFlowControl", port, parent) {
  VMRavik_FlowControl1 = new TVMRavik_FlowControl(this);
  VMRavik_FlowControl1->setObjectName("VMRavik_FlowControl1");
  VMRavik_FlowControl1->setGeometry(70, 8, 165, 49);
  placeButtons(70, 70);
}

bool TFrmSetFlowControl::apply(int port) {
  // Disabling the window does not hinder the read below: the component's controls keep their
  // state.
  setEnabled(false);
  Ravik_FlowControl_T read = PortSettings[port - 1].FlowControl;
  read.Port = static_cast<uint8_t>(port);
  Ravik_FlowControl_GUI_T screen;
  VMRavik_FlowControl1->GetParameter(&read, &screen);
  return portsetup::ApplyFlowControl(port, read.Enable);
}

// The box starts unchecked; the constructor does not look at the stored RxBERT record.
TFrm_SetRxBERT::TFrm_SetRxBERT(int port, QWidget* parent)
    : PortSettingWindow("Frm_SetRxBERT", port, parent) {
  chkRxBERT = new QCheckBox(KorvexText::tr("Enable Rx BERT"), this);
  chkRxBERT->setObjectName("chkRxBERT");
  chkRxBERT->setGeometry(60, 20, 150, 20);
  placeButtons(50, 70);
}

// A check box has no text to convert and this setting has no file, so the only failure left is a
// command not taken in PG mode.
bool TFrm_SetRxBERT::apply(int port) {
  return portsetup::ApplyRxBert(port, chkRxBERT->isChecked());
}
