#pragma once
// The inter-frame-gap converter as a control: a unit box, an editable rate box and the "V"
// button with its info pop-up, over IfgConverterCore.

#include "txgen/ifg_converter_core.h"

#include <QWidget>

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace txgen {

class TfrmIFGConvert : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmIFGConvert(QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QComboBox* cbUnit;
  QComboBox* cbRate;
  QPushButton* btInfo;
  QMenu* pmInfo;
  QLabel* lbVersion;
  std::vector<QAction*> InfoItems;

  IfgConverterCore& core() { return core_; }
  // Puts the core's list, selection and captions on the controls.
  void ShowState();
  void SetViewType(uint32_t type);

  void cbUnitChange();
  void cbRateExit();
  void btInfoClick();
  void itmInfoOnClick(QAction* item);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  IfgConverterCore core_;
  bool showing_ = false;
};

// What a window places: the frame at 0,0, shown as far as the control reaches.
class TVMIFGConverter : public QWidget {
  Q_OBJECT

 public:
  explicit TVMIFGConverter(QWidget* parent = nullptr);

  TfrmIFGConvert* frmIFGCvt;

  bool SetViewType(uint32_t type);
  bool SetUnitDisplay(uint8_t preamble, uint16_t frame_size, uint8_t unit, uint8_t speed_index,
                      uint8_t granularity);
  bool SetGapDisplay(uint32_t gap, uint8_t unit, uint8_t speed_index, uint8_t granularity);
  bool SetUnitDisplay2(uint8_t preamble, uint16_t frame_size, uint8_t unit, uint16_t mbit,
                       uint8_t granularity);
  bool InitialFrame();
  bool InitialFrame(uint8_t speed_index);
  double GetIFGValue() const { return frmIFGCvt->core().GetIFGValue(); }
  int GetUnitType() const { return frmIFGCvt->core().GetUnitType(); }

 private:
  template <typename Operation>
  bool Apply(Operation operation);
};

}  // namespace txgen
