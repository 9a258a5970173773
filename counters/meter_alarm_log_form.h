#pragma once
// The alarm log window "Alarm Info": the alarms of the run, numbered, with a type filter on the
// Information column. There is one in the program; closing hides it with its rows.

#include "counters/alarm_log_model.h"

#include <QWidget>

class QComboBox;
class QLabel;
namespace controls {
class TVMGrid;
}

namespace counters {

class TfrmMeterAlarmLog : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmMeterAlarmLog(QWidget* parent = nullptr);

  QWidget* plInfoSelect;
  QLabel* lbType;
  QComboBox* cboType;
  controls::TVMGrid* sgAlarmLog;
  int32_t TypeIndex = 0;

  // Moves the pending alarms into the grid, shown or hidden, and returns the rows added.
  std::vector<AlarmRow> TakeAlarms(VikCounterAlarmList& alarms);
  const AlarmLogModel& Model() const { return model_; }
  int64_t NextAlarmRow() const { return model_.NextAlarmRow(); }

  void cboTypeChange();
  // Hides the window, with its MDI frame when it has one; rows and type stay.
  void CloseWindow();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormShow();
  void ApplyFilter(int first_row);

  AlarmLogModel model_;
  std::string type_prefix_;
};

// The program's one alarm log window; null until first made.
extern TfrmMeterAlarmLog* frmMeterAlarmLog;

}  // namespace counters
