/*
 * Reads a monitor log into memory and shows it as a pannable line chart beside a legend grid.
 * OpenMeterLogViewer drives the order: check the file, reuse a viewer with the same caption or
 * take a free table entry, load, reject what cannot be shown, then build the chart and show the
 * frame. After that, mouse events on the chart move a marker or the time axis, and each such
 * change refreshes the legend or the visible points from the parsed log. The table of viewers is
 * shared state: an entry is filled on opening and cleared by the viewer's destructor.
 */
#include "counters/load_meter_log_form.h"

#include "controls/vm_grid.h"
#include "counters/monitor_chart_model.h"
#include "counters/tool_window.h"
#include "platform/damage_report.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace counters {

// The entries do not own the forms. Each form deletes itself on close, and its destructor sets its
// entry back to null.
std::array<TLoadMeterLogForm*, kMaxMeterLogForms> MeterLogForms{};

namespace {
// A logarithmic axis cannot reach zero, so 0.1 stands as its lower end and ShowWindow lifts
// smaller values to it.
constexpr double kAxisBottom = 0.1;
constexpr double kAxisTop = 100000000;
constexpr double kViewSpan = 60;
// Samples drawn past each edge of the view, so lines run out of it.
constexpr int kDrawMargin = 2;
// ShowLogChart takes the colours in turn and starts over after the eighth, so series 8 is red like
// series 0.
const QList<QColor> kSeriesColours{Qt::red,   Qt::green, QColor(255, 255, 0), Qt::blue,
                                   Qt::white, Qt::gray,  Qt::magenta,         Qt::cyan};
}  // namespace

TLoadMeterLogForm::TLoadMeterLogForm(QWidget* parent)
    : QWidget(parent),
      LogChart(new QChartView(this)),
      sgChartGrid(new controls::TVMGrid(this)),
      btnClose(new QPushButton(KorvexText::tr("Close"), this)),
      MarkerSeries(new QLineSeries(this)),
      chart_(new QChart),
      time_axis_(new QValueAxis),
      value_axis_(new QLogValueAxis),
      marker_axis_(new QValueAxis) {
  // Closing must destroy the form, because the destructor is what frees its entry in
  // MeterLogForms.
  setAttribute(Qt::WA_DeleteOnClose);
  LogChart->setObjectName("LogChart");
  sgChartGrid->setObjectName("sgChartGrid");
  btnClose->setObjectName("btnClose");
  chart_->legend()->hide();
  chart_->setTitle("");
  // The view takes ownership of the chart, and the chart takes over the axes and series added to
  // it below.
  LogChart->setChart(chart_);
  LogChart->setRenderHint(QPainter::Antialiasing, false);
  time_axis_->setRange(0, kViewSpan);
  time_axis_->setLabelFormat("%d");
  value_axis_->setBase(10);
  value_axis_->setRange(kAxisBottom, kAxisTop);
  value_axis_->setLabelFormat("%g");
  // The marker has its own linear axis from 0 to 10, so a line from 0 to 10 spans the whole plot
  // height whatever the logarithmic axis shows.
  marker_axis_->setRange(0, 10);
  marker_axis_->setLabelsVisible(false);
  chart_->addAxis(time_axis_, Qt::AlignBottom);
  chart_->addAxis(value_axis_, Qt::AlignLeft);
  chart_->addAxis(marker_axis_, Qt::AlignRight);
  MarkerSeries->setColor(Qt::red);
  chart_->addSeries(MarkerSeries);
  // A series can be attached to an axis once both belong to the chart, so this has to follow
  // addAxis and addSeries.
  MarkerSeries->attachAxis(time_axis_);
  MarkerSeries->attachAxis(marker_axis_);
  // The first marker position repeats the initial value of marker_, sample 10.
  MarkerSeries->replace({QPointF(10, 0), QPointF(10, 10)});
  // A graphics view receives its mouse events at the viewport, so a filter on the view itself
  // would miss them.
  LogChart->viewport()->installEventFilter(this);

  sgChartGrid->SetFixedRows(0);
  sgChartGrid->SetColCount(4);
  sgChartGrid->SetDefaultRowHeight(18);
  sgChartGrid->SetRowCount(0);
  // The columns hold the tick box, the line colour, the series name and the value at the marker.
  const int widths[] = {20, 20, 150, 80};
  for (int c = 0; c < 4; ++c) sgChartGrid->SetColWidth(c, widths[c]);
  sgChartGrid->setFixedWidth(300);
  connect(sgChartGrid, &controls::TVMGrid::CheckBoxClick, this, [this](int, int row, bool ticked) {
    // The grid has one row more than there are series, and the pointers stay null until
    // ShowLogChart, so both the row and the pointer are checked before use.
    if (row >= 0 && row < static_cast<int>(std::min<uint32_t>(ValueCount, kMaxLogSeries)) &&
        LogSeries[static_cast<std::size_t>(row)])
      LogSeries[static_cast<std::size_t>(row)]->setVisible(ticked);
  });
  connect(sgChartGrid, &controls::TVMGrid::SelectCell, this,
          [this](int, int row) { SelectSeries(row); });
  connect(btnClose, &QPushButton::clicked, this, [this] { CloseWindow(); });

  auto* side = new QVBoxLayout();
  side->addWidget(sgChartGrid, 1);
  side->addWidget(btnClose, 0, Qt::AlignRight);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(LogChart, 1);
  layout->addLayout(side);
}

TLoadMeterLogForm::~TLoadMeterLogForm() {
  // A form that never got an entry keeps FormSlot at -1. The comparison with this makes sure that
  // an entry held by another form is left alone.
  if (FormSlot >= 0 && FormSlot < kMaxMeterLogForms &&
      MeterLogForms[static_cast<std::size_t>(FormSlot)] == this)
    MeterLogForms[static_cast<std::size_t>(FormSlot)] = nullptr;
}

// The result tells whether the file exists, not whether it was understood. A file that cannot be
// read is parsed as empty text and still returns true, so the caller has to look at FileEmpty and
// Log.
bool TLoadMeterLogForm::LoadLogFile(const QString& file_name) {
  const std::filesystem::path file(file_name.toStdString());
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return false;
  const std::optional<std::string> bytes = ReadFileText(file);
  log_ = ParseMeterLog(bytes ? *bytes : std::string());
  ValueCount = static_cast<uint32_t>(log_.names.size());
  return true;
}

// Needs a LoadLogFile before it and is meant for one call per form, since each call adds new
// series to the chart. LogSeries has kMaxLogSeries entries, which ValueCount must not exceed.
void TLoadMeterLogForm::ShowLogChart() {
  SampleCount = static_cast<uint32_t>(log_.times.size());
  // The header line alone (a log saved right after a reset): an empty chart, no series and no
  // legend rows.
  if (log_.empty || SampleCount == 0) return;
  // The extra row stays empty and takes the current cell below, so that no series starts out
  // selected.
  sgChartGrid->SetRowCount(static_cast<int>(ValueCount) + 1);
  for (uint32_t v = 0; v < ValueCount; ++v) {
    auto* series = new QLineSeries(this);
    series->setColor(kSeriesColours[static_cast<int>(v) % kSeriesColours.size()]);
    QPen pen = series->pen();
    // Two is the normal width; SelectSeries returns a line to it when the selection moves on.
    pen.setWidth(2);
    series->setPen(pen);
    LogSeries[v] = series;
    chart_->addSeries(series);
    series->attachAxis(time_axis_);
    series->attachAxis(value_axis_);
    const int row = static_cast<int>(v);
    sgChartGrid->SetCheckBoxCell(0, row, true);
    sgChartGrid->SetCellColor(1, row, series->color());
    sgChartGrid->SetCells(2, row, QString::fromStdString(log_.names[v]));
    sgChartGrid->SetCellAlignment(3, row, Qt::AlignRight | Qt::AlignVCenter);
  }
  // This row number equals ValueCount, which SelectSeries ignores.
  sgChartGrid->SetCurrentCell(0, static_cast<int>(ValueCount));
  time_axis_->setRange(0, kViewSpan);
  // ShowWindow reads the range of the time axis, so the range has to be set first. Until this call
  // the new series hold no points.
  ShowWindow();
  // The marker starts at sample 10, which exists from 11 samples on (0 to 10). A shorter log
  // passes -1 instead of a sample number.
  ShowLegendValues(SampleCount >= 11 ? 10 : -1);
}

void TLoadMeterLogForm::ShowWindow() {
  // Only the samples in view are handed to the series, so a day's log pans as fast as a minute's.
  const auto first = static_cast<int64_t>(std::floor(time_axis_->min())) - kDrawMargin;
  const auto last = static_cast<int64_t>(std::ceil(time_axis_->max())) + kDrawMargin;
  // Clipping to the log keeps the indices valid. A view of 0 to 60 asks for -2 to 62, and a log of
  // 40 samples leaves 0 to 39. A view wholly outside the log makes from larger than to, and the
  // series become empty.
  const int64_t from = std::max<int64_t>(first, 0);
  const int64_t to = std::min<int64_t>(last, static_cast<int64_t>(SampleCount) - 1);
  for (uint32_t v = 0; v < ValueCount; ++v) {
    // One buffer serves all series in turn, which spares an allocation for each of them while
    // panning.
    buffer_.clear();
    const std::vector<double>& values = log_.values[v];
    for (int64_t x = from; x <= to; ++x)
      // Values below the axis lie on its bottom edge; the legend keeps the true numbers.
      buffer_.append(QPointF(static_cast<double>(x),
                             std::max(values[static_cast<std::size_t>(x)], kAxisBottom)));
    LogSeries[v]->replace(buffer_);
  }
}

// Rewrites the value column of every series from the parsed log, not from the drawn points, which
// may have been raised to the axis bottom. The tick state goes along because the text depends on
// it.
void TLoadMeterLogForm::ShowLegendValues(int64_t sample) {
  for (uint32_t v = 0; v < ValueCount; ++v) {
    const int row = static_cast<int>(v);
    sgChartGrid->SetCells(
        3, row,
        QString::fromStdString(LogLegendText(log_, v, sample, sgChartGrid->CellChecked(0, row))));
  }
}

double TLoadMeterLogForm::ViewLeft() const { return time_axis_->min(); }
double TLoadMeterLogForm::PlotLeft() const { return chart_->plotArea().left(); }
double TLoadMeterLogForm::PlotRight() const { return chart_->plotArea().right(); }

void TLoadMeterLogForm::LogChartMouseDown(double x) {
  const int32_t offset = MarkerOffsetForClick(x, PlotLeft(), PlotRight());
  // A negative offset means the press gave no marker position, so marker and legend stay as they
  // were.
  if (offset < 0) return;
  // The offset counts from the first whole sample in view: with a view of 120 to 180, offset 15
  // puts the marker on sample 135.
  marker_ = offset + static_cast<int64_t>(std::ceil(time_axis_->min()));
  MarkerSeries->replace(
      {QPointF(static_cast<double>(marker_), 0), QPointF(static_cast<double>(marker_), 10)});
  // The marker may stand beyond the last sample, and that number is passed on as it is; -1 is used
  // when the log has no samples.
  ShowLegendValues(SampleCount > 0 ? marker_ : -1);
}

// Both ends move by the same amount, so the span stays at 60. There is no stop at either end of
// the log, and the marker keeps its sample while the view moves.
void TLoadMeterLogForm::PanBy(double samples) {
  time_axis_->setRange(time_axis_->min() + samples, time_axis_->max() + samples);
  ShowWindow();
}

void TLoadMeterLogForm::SelectSeries(int row) {
  auto widen = [this](int r, int width) {
    // Covers the -1 before the first selection and the empty last row.
    if (r < 0 || r >= static_cast<int>(ValueCount)) return;
    QPen pen = LogSeries[static_cast<std::size_t>(r)]->pen();
    pen.setWidth(width);
    LogSeries[static_cast<std::size_t>(r)]->setPen(pen);
  };
  // The old line is narrowed before the new one is widened, so picking the same row again still
  // ends at width 3.
  widen(selected_row_, 2);
  widen(row, 3);
  selected_row_ = row;
}

bool TLoadMeterLogForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LogChart->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* press = static_cast<QMouseEvent*>(event);
      // A press with any button sets the marker; the right button also begins a drag.
      LogChartMouseDown(press->position().x());
      // The right button drags the view along the time axis.
      pan_from_ = press->button() == Qt::RightButton ? press->position().x() : -1;
      return true;
    }
    if (event->type() == QEvent::MouseMove && pan_from_ >= 0) {
      auto* move = static_cast<QMouseEvent*>(event);
      // Pixels per sample, held at 1 or more so that a very narrow plot does not divide by zero.
      const double per_sample = std::max((PlotRight() - PlotLeft()) / kViewSpan, 1.0);
      const double samples = std::round((pan_from_ - move->position().x()) / per_sample);
      if (samples != 0) {
        PanBy(samples);
        // The movement already used is taken off and the rest is kept for the next event. At 10
        // pixels per sample, a drag of 23 pixels to the left pans 2 samples forward and leaves 3
        // pixels, so slow drags lose nothing to rounding.
        pan_from_ -= samples * per_sample;
      }
      return true;
    }
    // The release ends the drag but is still passed on to the base class.
    if (event->type() == QEvent::MouseButtonRelease) pan_from_ = -1;
  }
  return QWidget::eventFilter(watched, event);
}

void TLoadMeterLogForm::CloseWindow() {
  // Inside an MDI area the frame has to close, since closing the form alone would leave an empty
  // frame behind.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
    frame->close();
  else
    close();
}

namespace {

// The box for a log that cannot be shown whole, or nothing when it can.
std::optional<std::string> LogDamageText(const std::filesystem::path& file, const MeterLog& log) {
  if (!log.fault) return std::nullopt;
  const MeterLogFault& fault = *log.fault;
  platform::FileDamage damage;
  damage.file = file.string();
  damage.place = platform::fill_text(KorvexText::tr("line %1"), {std::to_string(fault.line)});
  damage.value = fault.value;
  damage.has_value = true;
  switch (fault.kind) {
    // This is the one fault that leaves something to show: the samples before the bad line. With
    // 25 of them read, the text says 1-25.
    case MeterLogFault::Kind::BadValue:
      damage.first_line =
          platform::fill_text(KorvexText::tr("'%1' is not a valid floating point value"),
                              {platform::readable_text(fault.value)});
      damage.key = fault.column;
      damage.action = platform::fill_text(
          KorvexText::tr("Samples 1-%1 are shown; the lines from this one on were not read."),
          {std::to_string(log.times.size())});
      break;
    case MeterLogFault::Kind::NotText:
      damage.first_line =
          KorvexText::tr("The file is not a monitor log: it holds bytes that are not text.");
      damage.action = KorvexText::tr("Nothing was shown.");
      break;
    case MeterLogFault::Kind::NoValueColumn:
      damage.first_line =
          KorvexText::tr("The file is not a monitor log: its first line names no value.");
      damage.action = KorvexText::tr("Nothing was shown.");
      break;
  }
  return platform::damage_text(damage);
}

void ShowLogError(const std::string& text) {
  platform::message_box(text, KorvexText::tr("Error"), platform::Buttons::Ok,
                        platform::Icon::Error);
}

}  // namespace

TLoadMeterLogForm* OpenMeterLogViewer(QMdiArea* area, const std::filesystem::path& file) {
  std::error_code error;
  // The status of the link itself is asked for, so a dangling link counts as present and goes on
  // to the regular file check, which tells the user. A missing path returns silently.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return nullptr;
  // Read only as a regular file: a pipe would never end, a link may lead anywhere.
  if (std::optional<std::string> reason = platform::not_a_regular_file(file)) {
    platform::FileDamage damage;
    damage.file = file.string();
    damage.first_line = std::move(*reason);
    damage.action = KorvexText::tr("Nothing was shown.");
    ShowLogError(platform::damage_text(damage));
    return nullptr;
  }
  const QString caption = QString::fromStdString(file.string());
  for (TLoadMeterLogForm* viewer : MeterLogForms)
    if (viewer && viewer->windowTitle() == caption) {
      ShowAsMdiChild(viewer, area, std::nullopt, std::nullopt);
      return viewer;
    }
  const auto free_slot = std::find(MeterLogForms.begin(), MeterLogForms.end(), nullptr);
  if (free_slot == MeterLogForms.end()) {
    platform::message_box(
        KorvexText::tr("The number of Meter Log Form exceeds 20, please close some of them"),
        KorvexText::tr("message"));
    return nullptr;
  }
  auto* viewer = new TLoadMeterLogForm();
  *free_slot = viewer;
  // The destructor finds its table entry through this number, so it must be set before any path
  // that deletes the viewer.
  viewer->FormSlot = static_cast<int32_t>(free_slot - MeterLogForms.begin());
  viewer->setWindowTitle(caption);
  viewer->LoadLogFile(caption);
  // A viewer holds its entry only while it is shown.
  const std::optional<std::string> damage = LogDamageText(file, viewer->Log());
  if (viewer->FileEmpty() ||
      (damage && viewer->Log().fault->kind != MeterLogFault::Kind::BadValue)) {
    // Deleting the viewer also clears its table entry, so a rejected file uses up none of the 20.
    delete viewer;
    ShowLogError(
        damage ? *damage
               : platform::fill_text(KorvexText::tr("The file %1 is empty."), {file.string()}));
    return nullptr;
  }
  viewer->ShowLogChart();
  ShowAsMdiChild(viewer, area, QPoint(25, 25), QSize(714, 280));
  // The viewer is a child of the frame, so deleting the frame on close deletes it too and frees
  // the table entry.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
    frame->setAttribute(Qt::WA_DeleteOnClose);
  // The box comes after the chart is up, so the samples that were read are already on screen.
  if (damage) ShowLogError(*damage);
  return viewer;
}

}  // namespace counters
