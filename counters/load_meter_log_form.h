#pragma once
// The meter log viewer: one monitor log as a line chart over the sample number on a logarithmic
// value axis, a legend to show, pick and read each series at a movable marker. Freed when closed.

#include "counters/meter_log_reader.h"

#include <QList>
#include <QPointF>
#include <QWidget>

#include <array>
#include <filesystem>
#include <vector>

class QChart;
class QChartView;
class QLineSeries;
class QMdiArea;
class QLogValueAxis;
class QPushButton;
class QValueAxis;
namespace controls {
class TVMGrid;
}

namespace counters {

inline constexpr int kMaxMeterLogForms = 20;

class TLoadMeterLogForm : public QWidget {
  Q_OBJECT

 public:
  explicit TLoadMeterLogForm(QWidget* parent = nullptr);
  ~TLoadMeterLogForm() override;

  int32_t FormSlot = -1;
  uint32_t ValueCount = 0;
  uint32_t SampleCount = 0;
  QChartView* LogChart;
  controls::TVMGrid* sgChartGrid;
  QPushButton* btnClose;
  std::array<QLineSeries*, kMaxLogSeries> LogSeries{};
  QLineSeries* MarkerSeries;

  // False when the file is missing. An empty file, a foreign one or a field that is no number
  // are told by Log().
  bool LoadLogFile(const QString& file_name);
  void ShowLogChart();
  bool FileEmpty() const { return log_.empty; }
  const MeterLog& Log() const { return log_; }

  // A press at x in the chart view's coordinates.
  void LogChartMouseDown(double x);
  // Moves the view by `samples` along the time axis.
  void PanBy(double samples);
  int64_t MarkerSample() const { return marker_; }
  double ViewLeft() const;
  double PlotLeft() const;
  double PlotRight() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowWindow();
  void ShowLegendValues(int64_t sample);
  void SelectSeries(int row);
  void CloseWindow();

  MeterLog log_;
  QChart* chart_;
  QValueAxis* time_axis_;
  QLogValueAxis* value_axis_;
  QValueAxis* marker_axis_;
  int64_t marker_ = 10;
  int selected_row_ = -1;
  double pan_from_ = -1;
  QList<QPointF> buffer_;
};

// The main window's table of open viewers; an entry is null while free.
extern std::array<TLoadMeterLogForm*, kMaxMeterLogForms> MeterLogForms;

// The "Load Monitor Log" command for a chosen file: shows the viewer of that file when one is
// open, else opens a new one in the first free entry. Null when nothing is shown: the file is
// missing, all entries are taken or the file is empty (the last two with a box).
TLoadMeterLogForm* OpenMeterLogViewer(QMdiArea* area, const std::filesystem::path& file);

}  // namespace counters
