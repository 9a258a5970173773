/*
 * Shows up to three live values as horizontal bars on logarithmic scales, each with its number
 * beside it and a threshold zone behind it. One BarMeterModel belongs to the frame, and the charts
 * hold a const reference to it, so every change is made in the model first and becomes visible
 * when ShowModel copies it into a chart. A refresh runs from the caller's counters through the
 * stored pointers into the model's lengths and then into the bars. The zones are images drawn only
 * when thresholds are set, so the back-image size and the maxima have to be in place before that.
 */
#include "counters/bar_meter_frame.h"
#include "platform/ui_text.h"

#include <QBarSet>
#include <QGraphicsLayout>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLogValueAxis>

namespace counters {
namespace {
// The frame stacks its charts at this pitch, so three bars make it 90 pixels high.
constexpr int kChartHeight = 30;
// Label space kept by the left and right axes; the plot area lies between.
constexpr int kLeftLabelSpace = 60;
// The scale label is 53 pixels wide at the chart's right edge, which leaves 3 pixels between it
// and the plot area.
constexpr int kRightLabelSpace = 56;
constexpr int kPlotMarginY = 3;
// The scale's left edge: log10 of it + 1 is 0, which the zones count from.
constexpr double kScaleMinimum = 0.1;
}  // namespace

// The axis has to be added to the chart before the series can be attached to it. ShowModel comes
// last because it uses the bar set, the axis, the zone item and the mark.
MeterBarChart::MeterBarChart(const BarMeterModel& model, int bar, QWidget* parent)
    : QChartView(new QChart, parent),
      model_(model),
      bar_(bar),
      set_(new QBarSet({})),
      axis_(new QLogValueAxis) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QChart* chart = this->chart();
  // 30 pixels high: the chart's own margins and minimum would not fit.
  setMinimumSize(1, 1);
  chart->setMinimumSize(1, 1);
  chart->setMargins({});
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  chart->legend()->hide();
  chart->setBackgroundRoundness(0);
  chart->setBackgroundBrush(kMeterBackground);
  auto* series = new QHorizontalBarSeries;
  series->setBarWidth(0.9);
  *set_ << 0;
  set_->setColor(kBarGreen);
  set_->setBorderColor(kBarGreen);
  series->append(set_);
  chart->addSeries(series);
  axis_->setBase(10);
  axis_->setLabelsVisible(false);
  axis_->setGridLineVisible(false);
  axis_->setMinorGridLineVisible(false);
  axis_->setLineVisible(false);
  chart->addAxis(axis_, Qt::AlignBottom);
  series->attachAxis(axis_);
  // Above the plot area's own background (z 0), below the grid, axes and series.
  zone_ = new QGraphicsPixmapItem(chart);
  zone_->setZValue(0.5);
  mark_ = chart->scene()->addSimpleText({});
  QFont font = mark_->font();
  font.setPixelSize(10);
  mark_->setFont(font);
  ShowModel();
}

// At 443 x 30 this gives 327 x 24 at (60, 3). The lower bound of 1 keeps the rectangle valid when
// the widget is narrower than its label spaces.
QRect MeterBarChart::PlotArea() const {
  return QRect(kLeftLabelSpace, kPlotMarginY,
               std::max(width() - kLeftLabelSpace - kRightLabelSpace, 1),
               std::max(height() - 2 * kPlotMarginY, 1));
}

// The base class resizes the chart first. The zone and the mark are placed from PlotArea, so they
// have to be placed again after each change of size.
void MeterBarChart::resizeEvent(QResizeEvent* event) {
  QChartView::resizeEvent(event);
  chart()->setPlotArea(PlotArea());
  ShowModel();
}

void MeterBarChart::ShowModel() {
  const auto i = static_cast<std::size_t>(bar_);
  // A maximum of 0 is shown as 1, the same floor that LogScaleOffset uses, so the bar and the mark
  // agree on the scale.
  axis_->setRange(kScaleMinimum, std::max<double>(model_.maxima[i], 1));
  // A bar of 0 ends at the axis minimum: empty.
  const double length = model_.lengths[i];
  set_->replace(0, std::max(length, kScaleMinimum));
  set_->setColor(model_.BarColour(bar_));
  set_->setBorderColor(model_.BarColour(bar_));
  const QRect plot = PlotArea();
  const QImage& zone = model_.zones[i];
  // Until a threshold is set the image is null and the item shows nothing.
  zone_->setPixmap(QPixmap::fromImage(zone));
  // The image stands centred in the plot area, behind the bar.
  zone_->setPos(plot.left() + (plot.width() - zone.width()) / 2,
                plot.top() + (plot.height() - zone.height()) / 2);
  // With a maximum of 148810 and a plot 327 wide, 1000 lies 4 x 327 / 6.17 = 212 pixels in. The
  // offset is clamped, so a value above the maximum has its mark at the right edge while the text
  // still gives the full value.
  const double end = plot.left() + LogScalePixels(length, model_.maxima[i], plot.width());
  mark_->setText(QString::number(static_cast<qulonglong>(length)));
  mark_->setPos(end + 3, plot.top() + (plot.height() - mark_->boundingRect().height()) / 2);
}

// Qt holds back the resize event of a hidden widget until it is shown, so resizing here, before
// the charts exist, does not reach them through resizeEvent.
TfrmRavikMeter::TfrmRavikMeter(QWidget* parent) : QWidget(parent) {
  resize(443, 3 * kChartHeight);
  MeterBarChart** charts[] = {&chtMeter1, &chtMeter2, &chtMeter3};
  QLabel** captions[] = {&Label1, &Label2, &Label3};
  QLabel** scales[] = {&Label11, &Label21, &Label31};
  const char* texts[] = {KorvexText::tr("Packets/s"), KorvexText::tr("Utilization"),
                         KorvexText::tr("Errors/s")};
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

// The bar must be 0 to 2; the index is used as it comes.
MeterBarChart* TfrmRavikMeter::Chart(int bar) const {
  MeterBarChart* const charts[] = {chtMeter1, chtMeter2, chtMeter3};
  return charts[bar];
}

QLabel* TfrmRavikMeter::ScaleLabel(int bar) const {
  QLabel* const labels[] = {Label11, Label21, Label31};
  return labels[bar];
}

// Bar 2, for example, starts at y 60. The scale label's offset, 443 - 390, is its own width of 53,
// so it ends at the edge.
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
  for (int i = 0; i < kMeterBars; ++i) Chart(i)->ShowModel();
}

// Keeps the pointers, not the values: the counters must stay alive until other pointers replace
// them. The bars change at the next refreshMeter.
void TfrmRavikMeter::setDataSource(const uint64_t* packets, const uint64_t* utilization,
                                   const uint64_t* errors) {
  model_.values = {packets, utilization, errors};
}

void TfrmRavikMeter::setMeterThreshold(int32_t t1, int32_t t2, int32_t t3) {
  model_.SetThresholds(t1, t2, t3);
  for (int i = 0; i < kMeterBars; ++i) Chart(i)->ShowModel();
}

// The zone images are not drawn again here; they keep the scale that was in force when the
// thresholds were set.
void TfrmRavikMeter::SetMeterMaximum(int32_t m1, int32_t m2, int32_t m3) {
  model_.SetMaxima(m1, m2, m3);
  const int32_t args[] = {m1, m2, m3};
  for (int i = 0; i < kMeterBars; ++i)
    if (args[i] >= 0) {
      ScaleLabel(i)->setText(QString::number(args[i]));
      Chart(i)->ShowModel();
    }
}

// Also stores the size as the model's back-image size, so calling this before setMeterThreshold
// makes the zones fit the plot area. The first chart can speak for all, since they share one size.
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

TVMRavik_Meter::TVMRavik_Meter(QWidget* parent)
    : QWidget(parent), frmRavikMeter(new TfrmRavikMeter(this)) {
  frmRavikMeter->move(0, 0);
  resize(frmRavikMeter->size());
}

void TVMRavik_Meter::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  frmRavikMeter->resize(size());  // the frame fills its component
}

}  // namespace counters
