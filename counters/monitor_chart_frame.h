#pragma once
// The monitor chart: a line chart on a logarithmic value axis with a sliding window of 61 sample
// positions, or a pie chart, beside a legend of check box, colour, name, value at the marker and
// alarm icon; and the component that carries it. The model holds the data; the series hold only
// what can come into view.

#include "counters/monitor_chart_model.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <vector>

class QChart;
class QChartView;
class QLineSeries;
class QGraphicsSimpleTextItem;
class QLogValueAxis;
class QPieSeries;
class QPlainTextEdit;
class QValueAxis;
namespace controls {
class TVMGrid;
}

namespace counters {

class TfrmMNTGraphTemplate : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmMNTGraphTemplate(QWidget* parent = nullptr);

 private:
  QChart* chart_;

 public:
  QChartView* chtGraphTemp;
  controls::TVMGrid* sgChartGrid;
  QPlainTextEdit* Memo1;
  QPixmap ilChartColor;  // the alarm icon
  QLineSeries* ssVerLine = nullptr;

  void setEnvironment(const std::string* time_text, const std::string* stamp_text,
                      VikCounterAlarmList* alarms) {
    model_.SetEnvironment(time_text, stamp_text, alarms);
  }
  void SetDataSource(const std::vector<VikCounterDataSource*>& sources);
  bool ResetHistory();
  // Writes the history only; throws std::runtime_error with the file-create error, keeping the
  // history, when the file cannot be written.
  bool SaveHistory(const QString& file_name);
  // The samples' spacing, named in the time axis's title.
  void SetSampleTime(int32_t sample_time);
  void tmRefreshChartTimer(QObject* sender = nullptr);

  // A press at x in the chart view's coordinates.
  void chtGraphTempMouseDown(double x);

  const MonitorChartModel& Model() const { return model_; }
  // The line series of source i; null for pie rows.
  QLineSeries* LineSeries(int i) const;
  QPieSeries* Pie() const { return pie_; }
  QChart* Chart() const { return chart_; }
  // The value axis's labels, bottom to top.
  QStringList ValueLabels() const;
  const std::vector<QGraphicsSimpleTextItem*>& ValueLabelItems() const { return value_labels_; }
  // The plot area's left and right edges in the view's coordinates.
  double PlotLeft() const;
  double PlotRight() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ClearSeries();
  // A value's name in the program's language; the history and its log keep the English one.
  QString ShownName(int i) const;
  void ShowHistoryInMemo();
  void AddMarker();
  // One slice a source, labelled with its name; a reset pie gets them back at its next refresh.
  void AddSlices(double value);
  void PlaceMarker();
  void ShowLines();
  void ShowLegendRow(int i);
  void ShowTimeUnit();
  // The value axis's decades labelled beside it, with the room they need on its left.
  void PlaceValueLabels();
  void SelectRow(int row);

  MonitorChartModel model_;
  QValueAxis* time_axis_;
  QLogValueAxis* value_axis_;
  std::vector<QLineSeries*> lines_;
  std::vector<QGraphicsSimpleTextItem*> value_labels_;
  QPieSeries* pie_ = nullptr;
  std::vector<QColor> slice_colours_;
  QList<QPointF> buffer_;
  int selected_row_ = -1;
};

class TMNTGraphTemplate : public QWidget {
  Q_OBJECT

 public:
  explicit TMNTGraphTemplate(QWidget* parent = nullptr);

  TfrmMNTGraphTemplate* frmMNTGraph;

  void setEnvironment(const std::string* time_text, const std::string* stamp_text,
                      VikCounterAlarmList* alarms) {
    frmMNTGraph->setEnvironment(time_text, stamp_text, alarms);
  }
  void SetDataSource(const std::vector<VikCounterDataSource*>& sources) {
    frmMNTGraph->SetDataSource(sources);
  }
  bool ResetHistory() { return frmMNTGraph->ResetHistory(); }
  // Writes the history and starts it afresh; the history stays when the write fails.
  bool SaveHistory(const QString& file_name);
  void SetSampleTime(int32_t sample_time) { frmMNTGraph->SetSampleTime(sample_time); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace counters
