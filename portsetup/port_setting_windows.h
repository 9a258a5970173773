#pragma once
// The per-port setting windows the main window opens: capture setup, media type, X-trailers,
// flow control and receive BERT. Each is made for one port, which its caption shows.

#include "portsetup/capture_setup_panel.h"
#include "portsetup/media_type_component.h"
#include "portsetup/port_setting_window.h"
#include "portsetup/xtrailer_components.h"

class QCheckBox;
class QTabWidget;

// The capture setup window: its panel shows the port's capture setup frame.
class TFrmRxCapture : public portsetup::PortSettingWindow {
  Q_OBJECT

 public:
  explicit TFrmRxCapture(int port, QWidget* parent = nullptr);
  portsetup::TVMLavik_CaptureSetup* VMLavik_CaptureSetup1 = nullptr;

 protected:
  bool apply(int port) override;
};

class TFrmSetMediaType : public portsetup::PortSettingWindow {
  Q_OBJECT

 public:
  explicit TFrmSetMediaType(int port, QWidget* parent = nullptr);
  TVMRavik_MediaType* VMRavik_MediaType1 = nullptr;

 protected:
  bool apply(int port) override;
};

class TFrmTxXTrailer : public portsetup::PortSettingWindow {
  Q_OBJECT

 public:
  explicit TFrmTxXTrailer(int port, QWidget* parent = nullptr);
  QTabWidget* pgcXTailer = nullptr;
  QWidget* tbsTxXTrailer = nullptr;
  QWidget* tbsRxXTrailer = nullptr;
  TVMRavik_TxXTrailerSetup* VMRavik_TxXTrailerSetup1 = nullptr;
  TVMRavik_RxDTrailerSetup* VMRavik_RxDTrailerSetup1 = nullptr;

 protected:
  bool apply(int port) override;
};

class TFrmSetFlowControl : public portsetup::PortSettingWindow {
  Q_OBJECT

 public:
  explicit TFrmSetFlowControl(int port, QWidget* parent = nullptr);
  TVMRavik_FlowControl* VMRavik_FlowControl1 = nullptr;

 protected:
  bool apply(int port) override;
};

class TFrm_SetRxBERT : public portsetup::PortSettingWindow {
  Q_OBJECT

 public:
  explicit TFrm_SetRxBERT(int port, QWidget* parent = nullptr);
  QCheckBox* chkRxBERT = nullptr;

 protected:
  bool apply(int port) override;
};
