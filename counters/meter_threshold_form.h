#pragma once
// The threshold window: the threshold component and Apply. There is one in the program; closing
// hides it, and every opening reloads the grid from threshold.trs.

#include "counters/threshold_config_frame.h"

#include <QWidget>

#include <filesystem>

class QPushButton;

namespace counters {

// What Apply hands the meter dashboard: the converted thresholds, for its Thresholds and the zones
// of its bar meters. Without a target Apply only saves.
class ThresholdApplyTarget {
 public:
  virtual ~ThresholdApplyTarget() = default;
  virtual void ApplyThresholds(const T_COUNTERTHRESHOLD_Ravik& thresholds) = 0;
};

class TfrmMeterThreshold : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmMeterThreshold(QWidget* parent = nullptr);

  TVMRavik_ThresholdConfig* frmVIKThresholdConfig;
  QPushButton* btnApply;

  void SetApplyTarget(ThresholdApplyTarget* target) { apply_target_ = target; }

  // Reloads the grid for an opening: false, after the error box, when threshold.trs is missing
  // or short; the window is then not to be shown.
  bool PrepareOpening(const QString& workspace_folder);

  void btnApplyClick();
  // Hides the window, with its MDI frame when it has one; it is kept for the next opening.
  void CloseWindow();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Taller, down to the MDI area's bottom edge at most, until every row of the grid shows.
  void GrowToShowEveryRow();
  // The grid as tall as the window leaves it.
  void LayOutGrid();
  ThresholdApplyTarget* apply_target_ = nullptr;
};

// The program's one threshold window; null until first opened.
extern TfrmMeterThreshold* frmMeterThreshold;

}  // namespace counters
