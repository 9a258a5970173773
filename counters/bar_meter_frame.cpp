#include "counters/bar_meter_frame.h"

#include <QLabel>
#include <QPainter>

namespace counters {
namespace {
constexpr int kChartHeight = 30;
// Label space kept by the left and right axes; the plot area lies between.
constexpr int kLeftLabelSpace = 60;
constexpr int kRightLabelSpace = 56;
constexpr int kPlotMarginY = 3;
}  // namespace

MeterBarChart::MeterBarChart(const BarMeterModel& model, int bar, QWidget* parent)
    : QWidget(parent), model_(model), bar_(bar) {}

QRect MeterBarChart::PlotArea() const {
  return QRect(kLeftLabelSpace, kPlotMarginY, std::max(width() - kLeftLabelSpace - kRightLabelSpace, 1),
               std::max(height() - 2 * kPlotMarginY, 1));
}

void MeterBarChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kMeterBackground);
  const QRect plot = PlotArea();
  const QImage& zone = model_.zones[static_cast<std::size_t>(bar_)];
  if (!zone.isNull()) painter.drawImage(plot.center() - QPoint(zone.width() / 2, zone.height() / 2), zone);
  painter.setPen(Qt::gray);
  painter.drawRect(plot.adjusted(0, 0, -1, -1));
  const double length = model_.lengths[static_cast<std::size_t>(bar_)];
  const int pixels = static_cast<int>(LogScalePixels(length, model_.maxima[static_cast<std::size_t>(bar_)], plot.width()));
  const int bar_height = plot.height() * 9 / 10;
  const QRect bar(plot.left(), plot.top() + (plot.height() - bar_height) / 2, pixels, bar_height);
  if (pixels > 0) painter.fillRect(bar, model_.BarColour(bar_));
  // The value as the bar's mark.
  QFont font = painter.font();
  font.setPixelSize(10);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRect(plot.left() + pixels + 3, plot.top(), 200, plot.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::number(static_cast<qulonglong>(length)));
}

TfrmRavikMeter::TfrmRavikMeter(QWidget* parent) : QWidget(parent) {
  resize(443, 3 * kChartHeight);
  MeterBarChart** charts[] = {&chtMeter1, &chtMeter2, &chtMeter3};
  QLabel** captions[] = {&Label1, &Label2, &Label3};
  QLabel** scales[] = {&Label11, &Label21, &Label31};
  const char* texts[] = {"Packets/s", "Utilization", "Errors/s"};
  for (int i = 0; i < kMeterBars; ++i) {
    MeterBarChart* chart = new MeterBarChart(model_, i, this);
    chart->setObjectName(QString("chtMeter%1").arg(i + 1));
    *charts[i] = chart;
    *captions[i] = new QLabel(texts[i], chart);
    QFont small = (*captions[i])->font();
    small.setPixelSize(11);
    (*captions[i])->setFont(small);
    (*captions[i])->setGeometry(0, 5, 57, 16);
    (*captions[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    *scales[i] = new QLabel(chart);
    (*scales[i])->setFont(small);
  }
}

MeterBarChart* TfrmRavikMeter::Chart(int bar) const {
  MeterBarChart* const charts[] = {chtMeter1, chtMeter2, chtMeter3};
  return charts[bar];
}

QLabel* TfrmRavikMeter::ScaleLabel(int bar) const {
  QLabel* const labels[] = {Label11, Label21, Label31};
  return labels[bar];
}

void TfrmRavikMeter::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (int i = 0; i < kMeterBars; ++i) {
    Chart(i)->setGeometry(0, i * kChartHeight, width(), kChartHeight);
    // Anchored to the chart's right edge.
    ScaleLabel(i)->setGeometry(width() - (443 - 390), 13, 53, 16);
  }
}

void TfrmRavikMeter::refreshMeter() {
  model_.Refresh();
  for (int i = 0; i < kMeterBars; ++i) Chart(i)->update();
}

void TfrmRavikMeter::setDataSource(const uint64_t* packets, const uint64_t* utilization, const uint64_t* errors) {
  model_.values = {packets, utilization, errors};
}

void TfrmRavikMeter::setMeterThreshold(int32_t t1, int32_t t2, int32_t t3) {
  model_.SetThresholds(t1, t2, t3);
  for (int i = 0; i < kMeterBars; ++i) Chart(i)->update();
}

void TfrmRavikMeter::SetMeterMaximum(int32_t m1, int32_t m2, int32_t m3) {
  model_.SetMaxima(m1, m2, m3);
  const int32_t args[] = {m1, m2, m3};
  for (int i = 0; i < kMeterBars; ++i)
    if (args[i] >= 0) {
      ScaleLabel(i)->setText(QString::number(args[i]));
      Chart(i)->update();
    }
}

void TfrmRavikMeter::GetPlotAreaSize(int32_t* width, int32_t* height) {
  const QRect plot = chtMeter1->PlotArea();
  SetBackImageSize(plot.width(), plot.height());
  *width = plot.width();
  *height = plot.height();
}

void TfrmRavikMeter::SetBackImageSize(int32_t width, int32_t height) {
  model_.back_width = width;
  model_.back_height = height;
}

TVMRavik_Meter::TVMRavik_Meter(QWidget* parent) : QWidget(parent), frmRavikMeter(new TfrmRavikMeter(this)) {
  frmRavikMeter->move(0, 0);
  resize(frmRavikMeter->size());
}

void TVMRavik_Meter::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  frmRavikMeter->resize(size());  // the frame fills its component
}

}  // namespace counters
