/*
 * Draws a set of counter values with a legend grid, either as lines over time on a logarithmic
 * axis or as a pie. SetDataSource builds the series and legend rows from the model's sources; each
 * tmRefreshChartTimer call then has the model refresh and copies the outcome to the chart, axes,
 * marker, legend and, while it is visible, the history memo. The model holds the samples and the
 * widgets show them, so a reset clears both. TMNTGraphTemplate wraps the frame and joins saving
 * with resetting.
 */
#include "counters/monitor_chart_frame.h"

#include "controls/number_text.h"
#include "controls/vm_grid.h"
#include "counters/axis_labels.h"
#include "counters/threshold_file.h"
#include "platform/ui_text.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace counters {
namespace {
constexpr int kLegendWidth = 229;
constexpr int kCheckCol = 0, kColourCol = 1, kNameCol = 2, kValueCol = 3, kAlarmCol = 4;

QPixmap AlarmIcon() {
  QPixmap icon(16, 16);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(230, 0, 0));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(1, 1, 14, 14);
  painter.setPen(QPen(Qt::white, 2));
  painter.drawLine(8, 4, 8, 9);
  painter.drawPoint(8, 12);
  return icon;
}

// A null line is ignored, so SelectRow can pass rows that have no line.
void SetLineWidth(QLineSeries* line, int width) {
  if (!line) return;
  QPen pen = line->pen();
  pen.setWidth(width);
  line->setPen(pen);
}
}  // namespace

TfrmMNTGraphTemplate::TfrmMNTGraphTemplate(QWidget* parent)
    : QWidget(parent),
      chart_(new QChart),
      // Given its chart at once: a view made without one makes one of its own, which a later
      // chart only releases.
      chtGraphTemp(new QChartView(chart_, this)),
      sgChartGrid(new controls::TVMGrid(this)),
      Memo1(new QPlainTextEdit(this)),
      ilChartColor(AlarmIcon()),
      time_axis_(new QValueAxis),
      value_axis_(new QLogValueAxis) {
  chart_->legend()->hide();
  chart_->setBackgroundRoundness(0);
  chart_->setMargins(QMargins(2, 4, 4, 2));
  chart_->setPlotAreaBackgroundVisible(true);
  chart_->setPlotAreaBackgroundBrush(Qt::white);
  time_axis_->setRange(0, kTimeWindow);
  time_axis_->setLineVisible(false);
  time_axis_->setLabelFormat("%d");
  time_axis_->setTickCount(4);
  value_axis_->setBase(10);
  // A logarithmic axis has no zero, so the range starts at 1, here and at each refresh.
  value_axis_->setRange(1, 1000);
  // The axis's own labels can only be printf patterns, elided when wide: ours are short texts
  // with units, placed beside its ticks.
  value_axis_->setLabelsVisible(false);
  chart_->addAxis(time_axis_, Qt::AlignBottom);
  chart_->addAxis(value_axis_, Qt::AlignLeft);
  // The labels are separate items beside the axis, so they have to follow each move of the plot
  // area.
  connect(chart_, &QChart::plotAreaChanged, this, [this] { PlaceValueLabels(); });
  time_axis_->setTitleFont(time_axis_->labelsFont());
  ShowTimeUnit();
  // A graphics view gets its mouse presses through its viewport, so the filter goes there.
  chtGraphTemp->viewport()->installEventFilter(this);

  sgChartGrid->SetFixedRows(0);
  sgChartGrid->SetColCount(5);
  sgChartGrid->SetDefaultRowHeight(16);
  // Together 225 of the legend's 229 pixels.
  const int widths[] = {20, 20, 91, 74, 20};
  for (int col = 0; col < 5; ++col) sgChartGrid->SetColWidth(col, widths[col]);
  connect(sgChartGrid, &controls::TVMGrid::CheckBoxClick, this,
          [this](int col, int row, bool checked) {
            // Unticking only hides the line; its points are still refreshed, so ticking it again
            // shows the whole window.
            if (QLineSeries* line = col == kCheckCol ? LineSeries(row) : nullptr)
              line->setVisible(checked);
          });
  connect(sgChartGrid, &controls::TVMGrid::SelectCell, this,
          [this](int, int row) { SelectRow(row); });

  // The history is shown only while the memo is; filling it never slows a refresh down.
  Memo1->setReadOnly(true);
  // Past this count the memo drops its oldest line at each append.
  Memo1->setMaximumBlockCount(static_cast<int>(kMaxChartSamples) + 1);
  Memo1->hide();
  Memo1->installEventFilter(this);
  resize(443, 277);
}

// Null for -1, for the empty last legend row and for every pie row, as lines_ is empty then.
QLineSeries* TfrmMNTGraphTemplate::LineSeries(int i) const {
  return i >= 0 && static_cast<std::size_t>(i) < lines_.size() ? lines_[static_cast<std::size_t>(i)]
                                                               : nullptr;
}

void TfrmMNTGraphTemplate::ClearSeries() {
  chart_->removeAllSeries();  // deletes them
  // The deleted series' pointers, the marker's included, must not be used again, and a kept
  // selected row would refer to the next set of lines.
  lines_.clear();
  pie_ = nullptr;
  ssVerLine = nullptr;
  selected_row_ = -1;
}

void TfrmMNTGraphTemplate::SetDataSource(const std::vector<VikCounterDataSource*>& sources) {
  if (sources.empty()) return;
  // The model goes first: the count, kind and names below are read from it.
  model_.SetDataSource(sources);
  ClearSeries();
  const int n = model_.SourceCount();
  sgChartGrid->Table()->clearContents();
  sgChartGrid->SetRowCount(n + 1);
  std::vector<QColor> colours;
  // Emptied before AddSlices, which would otherwise paint the new slices in the old sources'
  // colours.
  slice_colours_.clear();
  if (model_.IsPie()) {
    pie_ = new QPieSeries;
    // Equal values give equal slices until the first refresh brings real ones.
    AddSlices(100);
    chart_->addSeries(pie_);  // gives the slices their colours
    chart_->setMargins(QMargins(2, 10, 4, 10));
    for (QPieSlice* slice : pie_->slices()) colours.push_back(slice->color());
    slice_colours_ = colours;
  } else {
    for (int i = 0; i < n; ++i) {
      auto* line = new QLineSeries;
      line->setName(ShownName(i));
      chart_->addSeries(line);
      // An axis can be attached only once the series is in the chart. The theme also gives the
      // line its colour on adding, so the colour is read after that.
      line->attachAxis(time_axis_);
      line->attachAxis(value_axis_);
      SetLineWidth(line, 2);
      lines_.push_back(line);
      colours.push_back(line->color());
      sgChartGrid->SetCheckBoxCell(kCheckCol, i, true);
    }
  }
  time_axis_->setVisible(!model_.IsPie());
  value_axis_->setVisible(!model_.IsPie());
  for (int i = 0; i < n; ++i) {
    sgChartGrid->SetCellColor(kColourCol, i, colours[static_cast<std::size_t>(i)]);
    sgChartGrid->SetCells(kNameCol, i, ShownName(i));
    sgChartGrid->SetCellAlignment(kValueCol, i, Qt::AlignRight | Qt::AlignVCenter);
  }
  // The empty last row is selected, so no value row starts highlighted.
  sgChartGrid->SetCurrentCell(kNameCol, n);
  // Added after the value lines, so it takes none of their theme colours. It stays out of lines_,
  // whose indexes are the legend rows.
  AddMarker();
  if (Memo1->isVisible()) ShowHistoryInMemo();
}

QString TfrmMNTGraphTemplate::ShownName(int i) const {
  return QString::fromUtf8(KorvexText::tr(model_.Source(i).name.c_str()));
}

void TfrmMNTGraphTemplate::ShowHistoryInMemo() {
  QStringList lines;
  for (const std::string& line : model_.HistoryLines()) lines << QString::fromStdString(line);
  Memo1->setPlainText(lines.join('\n'));
}

void TfrmMNTGraphTemplate::AddMarker() {
  ssVerLine = new QLineSeries;
  ssVerLine->setPen(QPen(Qt::red, 1));
  chart_->addSeries(ssVerLine);
  ssVerLine->attachAxis(time_axis_);
  ssVerLine->attachAxis(value_axis_);
  ssVerLine->setVisible(!model_.IsPie());
  PlaceMarker();
}

void TfrmMNTGraphTemplate::PlaceMarker() {
  if (!ssVerLine) return;
  const double x = model_.MarkerX();
  // Spans the full height, so it has to be placed again whenever the axis maximum or the marker
  // changes.
  ssVerLine->replace(QList<QPointF>{{x, 1}, {x, model_.AxisMaximum()}});
}

void TfrmMNTGraphTemplate::AddSlices(double value) {
  for (int i = 0; i < model_.SourceCount(); ++i) {
    QPieSlice* slice = pie_->append(ShownName(i), value);
    // Slices made again after a reset keep the colours the legend shows.
    if (static_cast<std::size_t>(i) < slice_colours_.size())
      slice->setColor(slice_colours_[static_cast<std::size_t>(i)]);
    slice->setLabelVisible(true);
    slice->setLabelArmLengthFactor(0.05);
  }
}

// Sources and line objects stay, and the legend keeps its last values until the next refresh.
bool TfrmMNTGraphTemplate::ResetHistory() {
  model_.ResetHistory();
  for (QLineSeries* line : lines_) line->clear();
  // Removes the slices themselves; the next refresh makes them again in the kept colours.
  if (pie_) pie_->clear();
  time_axis_->setRange(0, kTimeWindow);
  PlaceMarker();
  if (Memo1->isVisible()) ShowHistoryInMemo();
  return true;
}

bool TfrmMNTGraphTemplate::SaveHistory(const QString& file_name) {
  const std::filesystem::path file(file_name.toStdString());
  if (!model_.WriteHistory(file)) throw std::runtime_error(FileCreateErrorText(file));
  return true;
}

void TfrmMNTGraphTemplate::ShowLines() {
  const int32_t last = model_.SampleIndex();
  // Only points inside the time window are copied. With first point 100, window left 250 and
  // sample index 300, x runs from 250 to 300 and reads points[150] to points[200].
  const int32_t first = std::max(model_.FirstPointX(), model_.WindowLeft());
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::deque<double>& points = model_.Points(static_cast<int>(i));
    buffer_.clear();
    for (int32_t x = first; x <= last; ++x)
      // The value axis starts at 1: smaller values lie on its bottom edge.
      buffer_.append(
          QPointF(x, std::max(points[static_cast<std::size_t>(x - model_.FirstPointX())], 1.0)));
    // One replace updates the line once, not once per point.
    lines_[i]->replace(buffer_);
  }
}

void TfrmMNTGraphTemplate::tmRefreshChartTimer(QObject*) {
  if (model_.SourceCount() == 0) return;
  // Everything below shows the model's new state, so this comes first.
  model_.Refresh();
  if (pie_) {
    if (pie_->count() == 0) AddSlices(0);
    for (int i = 0; i < pie_->count(); ++i) pie_->slices()[i]->setValue(model_.SliceValue(i));
  } else {
    ShowLines();
    value_axis_->setRange(1, model_.AxisMaximum());
    // A new range need not move the plot area, so plotAreaChanged alone would leave old labels
    // standing.
    PlaceValueLabels();
    time_axis_->setRange(model_.WindowLeft(), model_.WindowLeft() + kTimeWindow);
    PlaceMarker();
  }
  for (int i = 0; i < model_.SourceCount(); ++i) ShowLegendRow(i);
  // Only the newest line is added; lines missed while hidden return when the memo is shown and
  // filled anew.
  if (Memo1->isVisible())
    Memo1->appendPlainText(QString::fromStdString(model_.HistoryLines().back()));
}

void TfrmMNTGraphTemplate::ShowLegendRow(int i) {
  sgChartGrid->SetCells(kValueCol, i,
                        QString::fromStdString(controls::FormatFloat(
                            "#,##0", static_cast<double>(model_.LegendValue(i)))));
  // Set once, not again at each refresh, and not taken off here.
  if (model_.AlarmIconShown(i) && !sgChartGrid->CellHasImage(kAlarmCol, i))
    sgChartGrid->SetCellImage(kAlarmCol, i, ilChartColor);
}

void TfrmMNTGraphTemplate::SelectRow(int row) {
  // The previous line goes back to 2 pixels and the new one gets 3; the empty row just ends the
  // highlight.
  if (row == selected_row_) return;
  SetLineWidth(LineSeries(selected_row_), 2);
  SetLineWidth(LineSeries(row), 3);
  selected_row_ = row;
}

void TfrmMNTGraphTemplate::SetSampleTime(int32_t sample_time) {
  model_.SetSampleTime(sample_time);
  ShowTimeUnit();
}

void TfrmMNTGraphTemplate::ShowTimeUnit() {
  time_axis_->setTitleText(QString::fromStdString(
      platform::fill_text(KorvexText::tr("%1 s/sample"), {std::to_string(model_.SampleTime())})));
}

void TfrmMNTGraphTemplate::PlaceValueLabels() {
  const std::vector<double> ticks = DecadeTicks(value_axis_->min(), value_axis_->max());
  QStringList texts;
  for (double tick : ticks) texts << QString::fromStdString(ScaledValueText(tick));
  const QFontMetrics metrics(value_axis_->labelsFont());
  int widest = 0;
  for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
  // Room left of the plot area for the widest label.
  constexpr int kGap = 4;
  const QMargins margins = chart_->margins();
  // New margins move the plot area, which calls this method again through plotAreaChanged; the
  // test ends that loop. A widest label of 30 pixels gives a margin of 38.
  if (margins.left() != widest + 2 * kGap)
    chart_->setMargins(
        QMargins(widest + 2 * kGap, margins.top(), margins.right(), margins.bottom()));
  // Label items are reused; only the difference in count is deleted or made.
  while (value_labels_.size() > ticks.size()) {
    delete value_labels_.back();
    value_labels_.pop_back();
  }
  while (value_labels_.size() < ticks.size()) {
    auto* label = new QGraphicsSimpleTextItem(chart_);
    label->setFont(value_axis_->labelsFont());
    label->setBrush(value_axis_->labelsBrush());
    value_labels_.push_back(label);
  }
  const QRectF plot = chart_->plotArea();
  const double low = std::log10(std::max(value_axis_->min(), 1.0));
  const double span = std::log10(value_axis_->max()) - low;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    QGraphicsSimpleTextItem* label = value_labels_[i];
    label->setText(texts[static_cast<qsizetype>(i)]);
    // The tick's share of the height on the logarithmic scale: from 1 to 1000, a tick at 10 gives
    // (1 - 0) / 3, a third of the way up. A range without span puts it at the bottom.
    const double share = span > 0 ? (std::log10(ticks[i]) - low) / span : 0;
    const QRectF box = label->boundingRect();
    label->setPos(plot.left() - kGap - box.width(),
                  plot.bottom() - share * plot.height() - box.height() / 2);
  }
}

QStringList TfrmMNTGraphTemplate::ValueLabels() const {
  QStringList texts;
  for (const QGraphicsSimpleTextItem* label : value_labels_) texts << label->text();
  return texts;
}

double TfrmMNTGraphTemplate::PlotLeft() const {
  // Mapped from chart to scene to view, so the edge is in the same viewport pixels as a mouse
  // press.
  return chtGraphTemp->mapFromScene(chart_->mapToScene(chart_->plotArea().topLeft())).x();
}

double TfrmMNTGraphTemplate::PlotRight() const {
  return chtGraphTemp->mapFromScene(chart_->mapToScene(chart_->plotArea().topRight())).x();
}

void TfrmMNTGraphTemplate::chtGraphTempMouseDown(double x) {
  if (model_.SourceCount() == 0 || model_.IsPie()) return;
  const int32_t offset = MarkerOffsetForClick(x, PlotLeft(), PlotRight());
  // A negative offset leaves the marker where it is.
  if (offset < 0) return;
  MarkerOffset = offset;
  PlaceMarker();
}

bool TfrmMNTGraphTemplate::eventFilter(QObject* watched, QEvent* event) {
  if (watched == chtGraphTemp->viewport() && event->type() == QEvent::MouseButtonPress)
    chtGraphTempMouseDown(static_cast<QMouseEvent*>(event)->position().x());
  // Showing the memo fills it from the whole history. Neither event is consumed, so the watched
  // widgets still handle them.
  if (watched == Memo1 && event->type() == QEvent::Show) ShowHistoryInMemo();
  return QWidget::eventFilter(watched, event);
}

void TfrmMNTGraphTemplate::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The legend keeps its width and the chart gets the rest: 443 - 229 = 214 pixels at the first
  // size, none at 229 or less.
  const int legend_left = std::max(width() - kLegendWidth, 0);
  chtGraphTemp->setGeometry(0, 0, legend_left, height());
  sgChartGrid->setGeometry(legend_left, 0, kLegendWidth, height());
  Memo1->setGeometry(legend_left + 8, 168, 209, 57);
}

TMNTGraphTemplate::TMNTGraphTemplate(QWidget* parent)
    : QWidget(parent), frmMNTGraph(new TfrmMNTGraphTemplate(this)) {
  frmMNTGraph->move(0, 0);
  resize(frmMNTGraph->size());
}

bool TMNTGraphTemplate::SaveHistory(const QString& file_name) {
  // A failed save throws from here before the reset, so the history is kept.
  frmMNTGraph->SaveHistory(file_name);
  return frmMNTGraph->ResetHistory();
}

void TMNTGraphTemplate::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  frmMNTGraph->resize(size());  // the frame fills its component
}

}  // namespace counters
