#pragma once
// The transmit and receive X-trailer components and the flow control component. A trailer's flag
// shows ticked only for 1; flow control shows ticked for any enable that is not 0.

#include "device/KorvexAPI.h"
#include "portsetup/setting_component.h"

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;

namespace portsetup {
class DiOffsetEdit;
}

// The components' screen records: part of their interfaces, read and written by nothing.
struct Ravik_SetTxDTrailer_GUI_T {
  uint8_t Reserved[12] = {};
};
struct Ravik_SetRxDTrailer_GUI_T {
  uint8_t Reserved[12] = {};
};
struct Ravik_FlowControl_GUI_T {
  uint8_t Reserved[4] = {};
};

class TfrmRavik_TxXTrailerSetup : public QWidget {
 public:
  explicit TfrmRavik_TxXTrailerSetup(QWidget* parent = nullptr);
  QCheckBox* chkTx_XTrial = nullptr;
  QLabel* lblTx_DI_Offset = nullptr;
  portsetup::DiOffsetEdit* edtDI_Offset = nullptr;
  QCheckBox* cbTx_Sernum_Reset = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QGroupBox* gbTimeStampAppend = nullptr;  // never shown; its box carries the stored value
  QCheckBox* chkTimeStampAppend = nullptr;
};

class TfrmRavik_RxDTrailerSetup : public QWidget {
 public:
  explicit TfrmRavik_RxDTrailerSetup(QWidget* parent = nullptr);
  QCheckBox* chkEnable = nullptr;
  QLabel* lblTx_DI_Offset = nullptr;
  portsetup::DiOffsetEdit* edtDI_Offset = nullptr;
};

class TFrmRavik_FlowControl : public QWidget {
 public:
  explicit TFrmRavik_FlowControl(QWidget* parent = nullptr);
  QCheckBox* chkEnableFlowCtrl = nullptr;
};

class TVMRavik_TxXTrailerSetup : public portsetup::SettingComponent<TfrmRavik_TxXTrailerSetup> {
 public:
  explicit TVMRavik_TxXTrailerSetup(QWidget* parent = nullptr) : SettingComponent(parent) {}
  void Initial(uint8_t port_index, TVMRavik_TxXTrailerSetup* owner) {
    InitialFrame(port_index, owner);
  }
  uint16_t SyncParameter(Ravik_SetTxXTrailer_T record, Ravik_SetTxDTrailer_GUI_T screen);
  // controls::EConvertError when the DI offset is no number; the flags are written before it.
  uint16_t GetParameter(Ravik_SetTxXTrailer_T* record, Ravik_SetTxDTrailer_GUI_T* screen);
};

class TVMRavik_RxDTrailerSetup : public portsetup::SettingComponent<TfrmRavik_RxDTrailerSetup> {
 public:
  explicit TVMRavik_RxDTrailerSetup(QWidget* parent = nullptr) : SettingComponent(parent) {}
  void Initial(uint8_t port_index, TVMRavik_RxDTrailerSetup* owner) {
    InitialFrame(port_index, owner);
  }
  uint16_t SyncParameter(Ravik_SetRxXTrailer_T record, Ravik_SetRxDTrailer_GUI_T screen);
  // controls::EConvertError when the DI offset is no number. Bytes 6-9 are never touched.
  uint16_t GetParameter(Ravik_SetRxXTrailer_T* record, Ravik_SetRxDTrailer_GUI_T* screen);
};

class TVMRavik_FlowControl : public portsetup::SettingComponent<TFrmRavik_FlowControl> {
 public:
  explicit TVMRavik_FlowControl(QWidget* parent = nullptr) : SettingComponent(parent) {}
  void Initial(uint8_t port_index, TVMRavik_FlowControl* owner) { InitialFrame(port_index, owner); }
  uint16_t SyncParameter(Ravik_FlowControl_T record, Ravik_FlowControl_GUI_T screen);
  uint16_t GetParameter(Ravik_FlowControl_T* record, Ravik_FlowControl_GUI_T* screen);
};
