/*
 * Runs the threshold window around its grid component. PrepareOpening loads the grid from the
 * workspace and sizes the window before it is shown; Apply converts the cells, saves them, hands
 * the result to the target and hides the window. Both report their failures themselves.
 * LayOutGrid, run at each opening and each resize, keeps the grid in step with the window's
 * height.
 */
#include "counters/meter_threshold_form.h"

#include "controls/convert_error.h"
#include "controls/vm_grid.h"
#include "platform/ui_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace counters {

TfrmMeterThreshold* frmMeterThreshold = nullptr;

TfrmMeterThreshold::TfrmMeterThreshold(QWidget* parent)
    : QWidget(parent),
      frmVIKThresholdConfig(new TVMRavik_ThresholdConfig(this)),
      btnApply(new QPushButton(KorvexText::tr("Apply"), this)) {
  setWindowTitle(KorvexText::tr("Meter Threshold Config"));
  resize(432, 464);
  frmVIKThresholdConfig->setGeometry(0, 0, 409, 447);
  btnApply->setGeometry(340, 416, 75, 25);
  connect(btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
}

bool TfrmMeterThreshold::PrepareOpening(const QString& workspace_folder) {
  // Sized first, because GrowToShowEveryRow later compares the rows with the table's height.
  LayOutGrid();
  TfrmThresholdConfig& frame = *frmVIKThresholdConfig->frmThresholdConfig;
  frame.SetSourcePath(workspace_folder);
  try {
    frame.LoadThresholdConfig();
  } catch (const ThresholdFileError& error) {
    ShowThresholdError(error);
    return false;
  }
  // The interval is fixed at 1, so the label and field for it are hidden.
  const int32_t interval = 1;
  frmVIKThresholdConfig->SetSampleingInterval(&interval);
  frame.Label1->hide();
  frame.edtSampling->hide();
  GrowToShowEveryRow();
  return true;
}

void TfrmMeterThreshold::GrowToShowEveryRow() {
  const QTableWidget* table = frmVIKThresholdConfig->frmThresholdConfig->sgThresholdSet->Table();
  const int rows =
      table->verticalHeader()->length() +
      (table->horizontalHeader()->isHidden() ? 0 : table->horizontalHeader()->height()) +
      2 * table->frameWidth();
  int extra = rows - table->height();
  QWidget* shown = this;
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    shown = frame;
    // QRect's bottom() is the last pixel row inside, hence the 1: in a 600-pixel viewport a frame
    // at 100 with height 450 ends at 549 and may grow by 50.
    if (frame->mdiArea())
      extra =
          std::min(extra, frame->mdiArea()->viewport()->height() - frame->geometry().bottom() - 1);
  }
  // Only ever grows: with rows that fit, or no room below, the size is left alone.
  if (extra > 0) shown->resize(shown->width(), shown->height() + extra);
}

void TfrmMeterThreshold::LayOutGrid() {
  // The design: a 464-pixel window holds the 447-pixel component, its grid as tall.
  constexpr int kDesignHeight = 464, kComponentHeight = 447;
  // A 564-pixel window gives 564 - 17 = 547; at 464 or less the height stays 447.
  const int height =
      std::max(kComponentHeight, this->height() - (kDesignHeight - kComponentHeight));
  TfrmThresholdConfig& frame = *frmVIKThresholdConfig->frmThresholdConfig;
  frmVIKThresholdConfig->resize(409, height);
  frame.resize(frame.width(), height + 1);
  frame.sgThresholdSet->resize(frame.sgThresholdSet->width(), height);
}

void TfrmMeterThreshold::btnApplyClick() {
  // Converted before anything is written, so a bad cell leaves the file and the thresholds whole.
  T_COUNTERTHRESHOLD_Ravik thresholds{};
  // A failed conversion or save returns with the window still open and the target not called.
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
  LayOutGrid();
  frmVIKThresholdConfig->update();
  update();
}

}  // namespace counters
