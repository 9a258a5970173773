#pragma once
// The capture setup frame on screen: a view of one port's CaptureSetupFrame. Every widget shows
// its model member; clicks and typing go to the model, whose rules then change what they
// change, and the whole frame is shown again. The filters' working rows have no widgets.

#include "portsetup/capture_setup_frame.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace controls {
class TVMGrid;
class TVMIPEditor;
}  // namespace controls

namespace portsetup {

class TFrmRavik_CaptureSetup : public QWidget {
  Q_OBJECT

 public:
  static constexpr int DesignWidth = 689;
  static constexpr int DesignHeight = 303;

  // Shows `model`, which must outlive the widget.
  TFrmRavik_CaptureSetup(CaptureSetupFrame& model, QWidget* parent = nullptr);
  ~TFrmRavik_CaptureSetup() override;

  CaptureSetupFrame& Model() { return model_; }
  // Model to widgets; the station list too when asked (it changes only with the layer and
  // SyncParameter, and has 2000 rows).
  void ShowModel(bool stationList = false);
  // The texts of open cell editors into the model, before it is read.
  void TakeOpenEdits();

  // Page "General".
  QTabWidget* PageControl1;
  QWidget *TabSheet1, *tbsUDF1, *tbsUDF2, *tbsWizard, *tbsBuffer;
  QGroupBox* gbCapture_Type;
  QRadioButton *rbCaptureAll, *rbWizard, *rbAdvanced, *rbCap_Size;
  QGroupBox* gbAdvancedSetup;
  QCheckBox *chkFilter1, *chkFilter2, *chkCap_CRC, *chkCap_Align, *chkCap_Dribble, *chkCap_SerNum,
      *chkCap_DI;
  QGroupBox* gbCap_Size;
  QRadioButton *rbCapSize_SmallLower, *rbCapSize_BiggerUpper, *rbCapSize_BtwLowerUpper;
  QLineEdit *edtCapSize_Lower, *edtCapSize_Upper;
  QGroupBox* gbTrafficDirection;
  QLabel* imgTrafficDirection;

  // Pages "Filter 1" and "Filter 2" (index 0 and 1).
  struct FilterWidgets {
    QTabWidget* Pages;
    QWidget *tbsTemplate, *tbsSetup;
    std::array<QRadioButton*, 6> rbTemplate;
    QRadioButton* rbAllUserDefined;
    QCheckBox *chkSIP, *chkDIP, *chkTCPSrcPort, *chkTCPDstPort, *chkVLAN;
    controls::TVMIPEditor *VMIPedtSIP, *VMIPedtDIP;
    QLineEdit *edtTCPSrcPort, *edtTCPDstPort;
    controls::TVMGrid* AdvString;
    QComboBox* cbLogicCtrl;
  };
  std::array<FilterWidgets, 2> Filters;

  // Page "Wizard" and the station list.
  QComboBox* cbWizard_Layer;
  controls::TVMGrid *AdvStringGridWizard, *AdvStringGridWizardL3;
  QPushButton* btnAny;
  QLabel* Label2;
  QGroupBox* GroupBox3;
  controls::TVMGrid* AdvStringGridMAC;

  // Page "Buffer".
  QGroupBox* gbCaptureFile;
  QLineEdit *edtFile, *edtFilename;
  QPushButton* btnFile;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildGeneralPage();
  void BuildFilterPage(int filter);
  void BuildWizardPage();
  void BuildBufferPage();
  void BuildStationList();
  void Connect(QRadioButton* widget, RadioButton& model);
  void Connect(QCheckBox* widget, CheckBox& model);
  void Connect(QLineEdit* widget, Edit& model);
  void ConnectFilter(int filter);
  void ConnectWizardGrid(controls::TVMGrid* grid, WizardGrid& model, bool layer3);
  void ShowFilter(int filter);
  void ShowStationList();
  void ClampLengths(int filter);
  // The station list's drag gives its current address; any other, the address book's cell.
  void StationDropped(WizardGrid& grid, int col, int row, const QMimeData* mime);
  void BoundLeft(QLineEdit* edit);

  CaptureSetupFrame& model_;
  std::array<int, 2> pattern_rows_{1, 1};  // each pattern grid's current row
};

}  // namespace portsetup
