#pragma once
// The bar meter: three horizontal bars (packets, utilization, errors) on logarithmic scales, each
// in front of its threshold zone, and the component that carries it.

#include "counters/bar_meter_model.h"

#include <QChartView>
#include <QWidget>

class QBarSet;
class QGraphicsPixmapItem;
class QGraphicsSimpleTextItem;
class QLabel;
class QLogValueAxis;

namespace counters {

// One bar's chart: a horizontal bar series on a logarithmic axis from 0.1 to the bar's maximum,
// its value as a mark and the zone as the plot area's background image.
class MeterBarChart : public QChartView {
  Q_OBJECT

 public:
  MeterBarChart(const BarMeterModel& model, int bar, QWidget* parent);
  // The plot area in the chart's coordinates, between the label spaces of the side axes.
  QRect PlotArea() const;
  // The model's length, colour, maximum and zone of this bar into the chart.
  void ShowModel();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  const BarMeterModel& model_;
  int bar_;
  QBarSet* set_;
  QLogValueAxis* axis_;
  QGraphicsPixmapItem* zone_;
  QGraphicsSimpleTextItem* mark_;
};

class TfrmRavikMeter : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmRavikMeter(QWidget* parent = nullptr);

  MeterBarChart *chtMeter1, *chtMeter2, *chtMeter3;
  QLabel *Label1, *Label2, *Label3;     // captions
  QLabel *Label11, *Label21, *Label31;  // scale maxima

  void refreshMeter();
  void setDataSource(const uint64_t* packets, const uint64_t* utilization, const uint64_t* errors);
  void setMeterThreshold(int32_t t1, int32_t t2, int32_t t3);
  void SetMeterMaximum(int32_t m1, int32_t m2, int32_t m3);
  void GetPlotAreaSize(int32_t* width, int32_t* height);
  void SetBackImageSize(int32_t width, int32_t height);

  const BarMeterModel& Model() const { return model_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  MeterBarChart* Chart(int bar) const;
  QLabel* ScaleLabel(int bar) const;
  BarMeterModel model_;
};

class TVMRavik_Meter : public QWidget {
  Q_OBJECT

 public:
  explicit TVMRavik_Meter(QWidget* parent = nullptr);

  TfrmRavikMeter* frmRavikMeter;

  void refreshMeter() { frmRavikMeter->refreshMeter(); }
  void setDataSource(const uint64_t* packets, const uint64_t* utilization, const uint64_t* errors) {
    frmRavikMeter->setDataSource(packets, utilization, errors);
  }
  void setMeterThreshold(int32_t t1, int32_t t2, int32_t t3) {
    frmRavikMeter->setMeterThreshold(t1, t2, t3);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace counters
