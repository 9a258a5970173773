#pragma once
// The meter dashboard "Dashboard": per port a dockable panel with its groups' bar meters and
// monitor charts, the tool bar, and the one-second sampler that feeds meters, charts, the alarm
// log window and the monitor and alarm logs. There is one in the program; closing hides it.

#include "counters/alarm_log_model.h"
#include "counters/bar_meter_frame.h"
#include "counters/meter_dashboard_model.h"
#include "counters/meter_threshold_form.h"
#include "counters/monitor_chart_frame.h"

#include <QWidget>

#include <array>
#include <functional>

class QDockWidget;
class QLabel;
class QMainWindow;
class QMdiArea;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace counters {

class TfrmMeters : public QWidget, public ThresholdApplyTarget {
  Q_OBJECT

 public:
  // The threshold and alarm log windows are made in `area` when the program has none yet.
  TfrmMeters(QMdiArea* area, const QString& workspace_dir, QWidget* parent = nullptr);
  ~TfrmMeters() override;

  QToolBar* tbMeters;
  QToolButton *tbnTHConfig, *tbnAlarLog, *tbnReset, *tbnShowGraph, *tbnVisible, *tbnSaveChart,
      *tbnTimeSetup;
  QLabel* lbInterval;
  QMainWindow* plMainMeters;
  QDockWidget *plPort1, *plPort2;
  QWidget *plPort1Base, *plPort2Base;  // the light green strips of floating panels
  QTabWidget *pcPort1, *pcPort2;
  std::array<QWidget*, kMeterGroups> tsMeter{};
  std::array<QTabWidget*, kMeterGroups> pcGraph{};
  std::array<TVMRavik_Meter*, kMeterGroups> Meters{};
  std::array<std::array<TMNTGraphTemplate*, kChartsPerGroup>, kMeterGroups> Graphs{};
  QTimer *tmSetMeterDisplay, *Timer1, *tmSaveChart;

  bool ShowGraph = false;
  bool SaveDue = false;
  int32_t SampleInterval = 1;
  std::string WorkspaceFolder;
  VikCounterAlarmList MeterAlarmList;

  // Whether the counter window is shown: the close leaves the counters running then.
  void SetCounterWindowQuery(std::function<bool()> query) {
    counter_window_shown_ = std::move(query);
  }

  MeterDashboardModel& Model() { return model_; }
  void StartMeters(const QString& workspace_folder, uint8_t group_kind, bool is100Mbit);
  void tmSetMeterDisplayTimer();
  void Timer1Timer();
  void ApplyThresholds(const T_COUNTERTHRESHOLD_Ravik& thresholds) override;
  void ApplySampleInterval(int32_t interval);

  void tbnTHConfigClick();
  void tbnAlarLogClick();
  void tbnResetClick();
  void tbnShowGraphClick();
  void tbnVisibleClick();
  void tbnSaveChartClick();
  void tbnTimeSetupClick();

  // Closes as the close box does: counters, sampler, tool windows, histories; then hides.
  void CloseWindow();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QDockWidget* MakePortPanel(int port, Qt::DockWidgetArea area);
  QWidget* MakeGroupPage(int group);
  void FormClose();
  void ResetHistories();
  void SaveLogs(std::time_t now);
  void ShowRefreshRate();
  void ShowGraphButton();
  void PanelHeights();
  void PanelDocked(int port, bool floating);
  void FitHeight();
  QTabWidget* PortTabs(int group) const { return GroupPort(group) == 1 ? pcPort1 : pcPort2; }
  QMdiArea* area_;
  QString workspace_dir_;
  MeterDashboardModel model_;
  AlarmFileWriter alarm_file_;
  std::function<bool()> counter_window_shown_;
};

// The program's one dashboard; null until first made.
extern TfrmMeters* frmMeters;

// The threshold window's Apply: hands the thresholds to the dashboard, made hidden when there is
// none yet, as `make` makes it.
class DashboardThresholdApply : public ThresholdApplyTarget {
 public:
  explicit DashboardThresholdApply(std::function<TfrmMeters*()> make) : make_(std::move(make)) {}
  void ApplyThresholds(const T_COUNTERTHRESHOLD_Ravik& thresholds) override;

 private:
  std::function<TfrmMeters*()> make_;
};

}  // namespace counters
