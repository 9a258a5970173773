#include "counters/meter_threshold_form.h"

#include "controls/convert_error.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace counters {

TfrmMeterThreshold* frmMeterThreshold = nullptr;

TfrmMeterThreshold::TfrmMeterThreshold(QWidget* parent)
    : QWidget(parent), frmVIKThresholdConfig(new TVMRavik_ThresholdConfig(this)), btnApply(new QPushButton("Apply", this)) {
  setWindowTitle("Meter Threshold Config");
  resize(432, 464);
  frmVIKThresholdConfig->setGeometry(0, 0, 409, 447);
  btnApply->setGeometry(340, 416, 75, 25);
  connect(btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
}

bool TfrmMeterThreshold::PrepareOpening(const QString& workspace_folder) {
  frmVIKThresholdConfig->resize(409, 447);
  TfrmThresholdConfig& frame = *frmVIKThresholdConfig->frmThresholdConfig;
  frame.SetSourcePath(workspace_folder);
  try {
    frame.LoadThresholdConfig();
  } catch (const ThresholdFileError& error) {
    ShowThresholdError(error);
    return false;
  }
  const int32_t interval = 1;
  frmVIKThresholdConfig->SetSampleingInterval(&interval);
  frame.Label1->hide();
  frame.edtSampling->hide();
  return true;
}

void TfrmMeterThreshold::btnApplyClick() {
  // Converted before anything is written, so a bad cell leaves the file and the thresholds whole.
  T_COUNTERTHRESHOLD_Ravik thresholds{};
  try {
    frmVIKThresholdConfig->GetThresholdValue(&thresholds);
  } catch (const controls::EConvertError& error) {
    controls::report_convert_error(error);
    return;
  }
  try {
    frmVIKThresholdConfig->SaveThresholdConfig();
  } catch (const ThresholdFileError& error) {
    ShowThresholdError(error);
    return;
  }
  if (apply_target_) apply_target_->ApplyThresholds(thresholds);
  CloseWindow();
}

void TfrmMeterThreshold::CloseWindow() {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
    frame->hide();
  else
    hide();
}

void TfrmMeterThreshold::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Apply keeps its distance to the right and bottom edges.
  btnApply->move(width() - (432 - 340), height() - (464 - 416));
  frmVIKThresholdConfig->update();
  update();
}

}  // namespace counters
