/*
 * Builds the dashboard's widgets once and then runs it with timers. StartMeters sets the mode and
 * starts a one-shot delay; when that ends, tmSetMeterDisplayTimer wires the model, loads the
 * thresholds, points meters and charts into the model and starts Timer1. Each Timer1 tick copies
 * the rates, computes every group in use, refreshes the widgets, moves new alarms to the log
 * window and file, and saves chart logs when SaveDue is set. Closing stops the sampler and hides
 * the widgets, so sampling resumes only through StartMeters.
 */
#include "counters/meter_dashboard.h"

#include "controls/convert_error.h"
#include "controls/design_font.h"
#include "core/local_time.h"
#include "core/port_counters.h"
#include "core/program_state.h"
#include "core/tester_contact.h"
#include "core/timer_report.h"
#include "counters/dashboard_state.h"
#include "counters/meter_alarm_log_form.h"
#include "counters/meter_refresh_file.h"
#include "counters/meter_tool_windows.h"
#include "counters/threshold_config_frame.h"
#include "counters/tool_window.h"
#include "device/KorvexAPI.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace counters {

TfrmMeters* frmMeters = nullptr;

namespace {
// The two panel heights are lower bounds: PanelHeights raises them when the side tabs need more
// room.
constexpr int kPanelHeightCharts = 270;
constexpr int kPanelHeightMeters = 110;
constexpr int kStripHeight = 5;
constexpr int kMeterPanelHeight = 100;
// In milliseconds, so 60 minutes; also used when the typed save interval is no number.
constexpr int kDefaultSaveInterval = 3600000;
const QColor kFloatingMark{128, 255, 128};

void ShowError(const std::string& text) {
  platform::message_box(text, KorvexText::tr("Error"), platform::Buttons::Ok,
                        platform::Icon::Error);
}
}  // namespace

// Only tmSaveChart starts here. The other two timers wait for StartMeters, since nothing is wired
// yet and GroupCount is still 0.
TfrmMeters::TfrmMeters(QMdiArea* area, const QString& workspace_dir, QWidget* parent)
    : QWidget(parent), area_(area), workspace_dir_(workspace_dir) {
  setObjectName("frmMeters");
  setWindowTitle(KorvexText::tr("Dashboard"));
  tbMeters = new QToolBar(this);
  tbMeters->setObjectName("tbMeters");
  // Every button and the rate label fit the window's width.
  QFont small = tbMeters->font();
  small.setPointSizeF(small.pointSizeF() * 0.72);
  tbMeters->setFont(small);
  // The hint serves as both caption and tool tip; the handler is a member pointer called on this
  // dashboard at each click.
  auto button = [this](const char* name, const char* hint, void (TfrmMeters::*handler)()) {
    auto* b = new QToolButton(tbMeters);
    b->setObjectName(name);
    b->setText(hint);
    b->setToolTip(hint);
    tbMeters->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    return b;
  };
  tbnTHConfig =
      button("tbnTHConfig", KorvexText::tr("Threshold Config"), &TfrmMeters::tbnTHConfigClick);
  tbnAlarLog = button("tbnAlarLog", KorvexText::tr("Alarm Info"), &TfrmMeters::tbnAlarLogClick);
  tbnReset = button("tbnReset", KorvexText::tr("Reset"), &TfrmMeters::tbnResetClick);
  tbnShowGraph =
      button("tbnShowGraph", KorvexText::tr("Show Diagram"), &TfrmMeters::tbnShowGraphClick);
  tbnShowGraph->setCheckable(true);
  tbnVisible = button("tbnVisible", KorvexText::tr("View All Prot"), &TfrmMeters::tbnVisibleClick);
  tbnSaveChart = button("tbnSaveChart", KorvexText::tr("Save Meters Interval"),
                        &TfrmMeters::tbnSaveChartClick);
  tbnTimeSetup =
      button("tbnTimeSetup", KorvexText::tr("Set Refresh Timer"), &TfrmMeters::tbnTimeSetupClick);
  lbInterval = new QLabel(KorvexText::tr("Refresh Rate: 1 (sec) "), tbMeters);
  lbInterval->setObjectName("lbInterval");
  tbMeters->addWidget(lbInterval);

  plMainMeters = new QMainWindow(this);
  plMainMeters->setWindowFlags(Qt::Widget);  // a part of the dashboard, not a window of its own
  plMainMeters->setObjectName("plMainMeters");
  // The places of floating panels: thin strips their own panel docks back onto.
  auto* centre = new QWidget(plMainMeters);
  auto* strips = new QVBoxLayout(centre);
  strips->setContentsMargins(0, 0, 0, 0);
  plPort1Base = new QWidget(centre);
  plPort2Base = new QWidget(centre);
  // Both strips start hidden; PanelDocked shows one while its panel floats.
  for (QWidget* strip : {plPort1Base, plPort2Base}) {
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, kFloatingMark);
    strip->setPalette(palette);
    strip->setFixedHeight(kStripHeight);
    strip->hide();
  }
  plPort1Base->setObjectName("plPort1Base");
  plPort2Base->setObjectName("plPort2Base");
  strips->addWidget(plPort1Base);
  strips->addStretch();
  strips->addWidget(plPort2Base);
  plMainMeters->setCentralWidget(centre);
  plPort1 = MakePortPanel(1, Qt::TopDockWidgetArea);
  plPort2 = MakePortPanel(2, Qt::BottomDockWidgetArea);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tbMeters);
  layout->addWidget(plMainMeters, 1);

  tmSetMeterDisplay = new QTimer(this);
  tmSetMeterDisplay->setInterval(1000);
  connect(tmSetMeterDisplay, &QTimer::timeout, this, [this] { tmSetMeterDisplayTimer(); });
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  tmSaveChart = new QTimer(this);
  tmSaveChart->setInterval(kDefaultSaveInterval);
  // The timer only raises the flag and Timer1Timer writes the files at the end of a tick. A flag
  // raised while the sampler is stopped therefore waits for the first tick after the next start.
  connect(tmSaveChart, &QTimer::timeout, this, [this] { SaveDue = true; });
  tmSaveChart->start();
  ReportTimers(TimerReportWindow::Meters, {{"frmMeters->tmSetMeterDisplay", tmSetMeterDisplay},
                                           {"frmMeters->Timer1", Timer1},
                                           {"frmMeters->tmSaveChart", tmSaveChart}});

  if (area_ && area_->window()) area_->window()->showMaximized();
  if (!frmMeterThreshold) {
    TfrmMeterThreshold* threshold = EnsureThresholdWindow(area_);
    PlaceToolFrame(threshold, QPoint(0, 0), QSize(420, 475));
    threshold->frmVIKThresholdConfig->resize(409, 447);
    threshold->frmVIKThresholdConfig->SetSampleingInterval(&SampleInterval);
  }
  if (!frmMeterAlarmLog)
    PlaceToolFrame(EnsureAlarmLogWindow(area_), QPoint(25, 25), QSize(720, 480));
  model_.RefreshRate = LoadRefreshRate(MeterRefreshFile(workspace_dir_.toStdString()), 1);
  ShowRefreshRate();
  // The query captures this object, so the destructor has to replace it.
  SetDashboardShownQuery([this] { return isVisible(); });
}

// Takes back the query first, as it would call into a destroyed object. The global pointer is
// cleared only if it still names this dashboard.
TfrmMeters::~TfrmMeters() {
  SetDashboardShownQuery({});
  if (frmMeters == this) frmMeters = nullptr;
}

// Builds one port's dock panel and stores its tab widget in pcPort1 or pcPort2, which PortTabs
// later picks from by group.
QDockWidget* TfrmMeters::MakePortPanel(int port, Qt::DockWidgetArea area) {
  auto* panel = new QDockWidget(port == 1 ? KorvexText::tr("Port A") : KorvexText::tr("Port B"),
                                plMainMeters);
  panel->setObjectName(port == 1 ? "plPort1" : "plPort2");
  // Each panel docks only into its own place.
  panel->setAllowedAreas(area);
  panel->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  auto* tabs = new QTabWidget(panel);
  tabs->setObjectName(port == 1 ? "pcPort1" : "pcPort2");
  tabs->setTabPosition(QTabWidget::East);
  (port == 1 ? pcPort1 : pcPort2) = tabs;
  // Groups alternate between the ports: port 1 takes groups 0 and 2, port 2 takes 1 and 3. A
  // group's tab index is therefore g / 2, which StartMeters and the setup rely on.
  for (int g = port - 1; g < kMeterGroups; g += 2) tabs->addTab(MakeGroupPage(g), "");
  panel->setWidget(tabs);
  plMainMeters->addDockWidget(area, panel);
  // PanelDocked reaches FitHeight, which reads both plPort1 and plPort2; these are assigned only
  // after this method has returned for each port.
  connect(panel, &QDockWidget::topLevelChanged, this,
          [this, port](bool floating) { PanelDocked(port, floating); });
  return panel;
}

// Makes a group's page with the bar meter above its chart tabs and records each widget under the
// group's zero-based index. Object names count from 1, so group 0, chart 1 is "frmGraph12".
QWidget* TfrmMeters::MakeGroupPage(int group) {
  const auto g = static_cast<std::size_t>(group);
  auto* page = new QWidget();
  page->setObjectName(QString("tsMeter%1").arg(group + 1));
  tsMeter[g] = page;
  auto* meter = new TVMRavik_Meter(page);
  meter->setObjectName(QString("frmMeter%1").arg(group + 1));
  meter->setFixedHeight(kMeterPanelHeight);
  Meters[g] = meter;
  auto* charts = new QTabWidget(page);
  charts->setObjectName(QString("pcGraph%1").arg(group + 1));
  pcGraph[g] = charts;
  for (int c = 0; c < kChartsPerGroup; ++c) {
    auto* chart = new TMNTGraphTemplate();
    chart->setObjectName(QString("frmGraph%1%2").arg(group + 1).arg(c + 1));
    Graphs[g][static_cast<std::size_t>(c)] = chart;
    charts->addTab(chart,
                   QString::fromUtf8(KorvexText::tr(kChartPageNames[static_cast<std::size_t>(c)])));
  }
  charts->hide();
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(meter);
  layout->addWidget(charts, 1);
  return page;
}

// Stops the sampler before the model changes, so no tick runs on a half-changed mode. Tabs of
// groups beyond GroupCount are hidden: with two groups each port keeps only its first tab.
void TfrmMeters::StartMeters(const QString& workspace_folder, uint8_t group_kind, bool is100Mbit) {
  Timer1->stop();
  model_.Start(group_kind, is100Mbit);
  for (int g = 0; g < kMeterGroups; ++g) PortTabs(g)->setTabVisible(g / 2, g < model_.GroupCount);
  WorkspaceFolder = workspace_folder.toStdString();
  int32_t interval = 0;
  if (frmMeterThreshold) frmMeterThreshold->frmVIKThresholdConfig->GetSampleingInterval(&interval);
  // Zero means that no interval was given, also when there is no threshold window; 10 is used
  // then.
  SampleInterval = interval == 0 ? 10 : interval;
  tmSetMeterDisplay->start();
}

// Finishes what StartMeters began. Wiring comes before the meters and charts get their pointers,
// and Timer1 starts last, so the first tick finds sources, thresholds and sizes in place. Each
// early return leaves the sampler stopped.
void TfrmMeters::tmSetMeterDisplayTimer() {
  // A QTimer repeats by default; stopping it here makes this a single run for each StartMeters.
  tmSetMeterDisplay->stop();
  if (pcPort1->currentIndex() < 0) return;
  for (QTabWidget* charts : pcGraph) charts->setVisible(ShowGraph);
  plPort1->show();
  plPort2->show();
  model_.Wire();
  for (int g = 0; g < kMeterGroups; ++g) {
    const bool shown = g < model_.GroupCount && (model_.GroupKind == 2 || g < 2);
    // The model keeps the captions in English for the alarms; only the tab text is translated.
    if (shown)
      PortTabs(g)->setTabText(
          g / 2, QString::fromUtf8(
                     KorvexText::tr(model_.GroupCaption[static_cast<std::size_t>(g)].c_str())));
  }
  TfrmMeterThreshold* threshold = EnsureThresholdWindow(area_);
  TfrmThresholdConfig& config = *threshold->frmVIKThresholdConfig->frmThresholdConfig;
  // From here on, Apply in the threshold window reaches this dashboard directly.
  threshold->SetApplyTarget(this);
  config.SetSourcePath(QString::fromStdString(WorkspaceFolder));
  try {
    // A threshold that is no number was reported by the load.
    if (!config.LoadThresholdConfig()) return;
    threshold->frmVIKThresholdConfig->GetThresholdValue(&model_.Thresholds);
  } catch (const ThresholdFileError& error) {
    ShowThresholdError(error);
    return;
  } catch (const controls::EConvertError& error) {
    controls::report_convert_error(error);
    return;
  }
  // With group 2's page in front, Meters[0] lies on the page behind it, so the plot size is read
  // from group 1's meter on the other port. That one size is then given to every meter.
  TVMRavik_Meter* sized = pcPort1->currentWidget() == tsMeter[2] ? Meters[1] : Meters[0];
  int32_t width = 0, height = 0;
  sized->frmRavikMeter->GetPlotAreaSize(&width, &height);
  const auto& t = model_.Thresholds.Value;
  for (int g = 0; g < kMeterGroups; ++g) {
    const auto gi = static_cast<std::size_t>(g);
    TVMRavik_Meter* meter = Meters[gi];
    meter->setDataSource(model_.RateSource[gi][0], &model_.Utilization[gi], &model_.ErrorSum[gi]);
    // The middle scale is a percentage and ends at 100; the outer two end at the packet rate of
    // the line, for example 14880 at 10 Mbit/s.
    meter->frmRavikMeter->SetMeterMaximum(model_.MaxPacketRate, 100, model_.MaxPacketRate);
    meter->frmRavikMeter->SetBackImageSize(width, height);
    meter->setMeterThreshold(t[0], t[1], t[2]);
    if (!IsReceiveGroup(g)) meter->frmRavikMeter->Label3->setText(KorvexText::tr("Collisions/s"));
  }
  for (int g = 0; g < model_.GroupCount; ++g)
    for (int c = 0; c < kChartsPerGroup; ++c) {
      // The pointers lead into model_.DataSources, whose fixed arrays stay in place, so later
      // ticks need no new hand-over. The charts also get the address of MeterAlarmList, which
      // Timer1Timer empties.
      const std::vector<VikCounterDataSource*> sources = model_.ChartSources(g, c);
      if (sources.empty()) continue;
      TMNTGraphTemplate* chart = Graphs[static_cast<std::size_t>(g)][static_cast<std::size_t>(c)];
      chart->setEnvironment(&model_.TimeText, &model_.StampText, &MeterAlarmList);
      chart->SetDataSource(sources);
    }
  ApplySampleInterval(SampleInterval);
  ResetHistories();
  // Covers unused groups too, so tabs left visible by an earlier mode are set again.
  for (int g = 0; g < kMeterGroups; ++g)
    for (int c = 0; c < kChartsPerGroup; ++c)
      pcGraph[static_cast<std::size_t>(g)]->setTabVisible(c, ChartHasData(g, c));
  PanelHeights();
  for (QTabWidget* charts : pcGraph) charts->setVisible(ShowGraph);
  // The meters' captions and tabs are set just now: they get their room first.
  controls::FitTextsOf(this);
  FitHeight();
  Timer1->start();
}

// Keeps the interval and hands it to the charts that have data. Before the first StartMeters there
// are no groups in use, so only the member changes.
void TfrmMeters::ApplySampleInterval(int32_t interval) {
  SampleInterval = interval;
  for (int g = 0; g < model_.GroupCount; ++g)
    for (int c = 0; c < kChartsPerGroup; ++c)
      if (ChartHasData(g, c))
        Graphs[static_cast<std::size_t>(g)][static_cast<std::size_t>(c)]->SetSampleTime(interval);
}

// Asks ChartHasHistory, not ChartHasData, because the reset concerns only charts that keep a
// history.
void TfrmMeters::ResetHistories() {
  for (int g = 0; g < model_.GroupCount; ++g)
    for (int c = 0; c < kChartsPerGroup; ++c)
      if (ChartHasHistory(g, c))
        Graphs[static_cast<std::size_t>(g)][static_cast<std::size_t>(c)]->ResetHistory();
}

// The data sources hold the addresses of model_.Thresholds.Value, so assigning in place updates
// them without wiring again. The meters take the first three values through their own setter and
// must be told separately.
void TfrmMeters::ApplyThresholds(const T_COUNTERTHRESHOLD_Ravik& thresholds) {
  model_.Thresholds = thresholds;
  for (TVMRavik_Meter* meter : Meters)
    meter->setMeterThreshold(thresholds.Value[0], thresholds.Value[1], thresholds.Value[2]);
}

// One second of work, in a fixed order: sample, compute, refresh, advance, alarms, save. The
// single time read at the top stamps the sample, the alarm file and the log names, so they agree
// within a tick.
void TfrmMeters::Timer1Timer() {
  const std::time_t now = WallClockNow();
  model_.TakeSample(now, {PortLinkCode[0].load(), PortLinkCode[1].load()},
                    {ReadPortCounters(1).rates, ReadPortCounters(2).rates});
  // Read once before AdvanceTick, so all groups follow the same decision. With a refresh rate of
  // 3, charts are due at tick counts 0, 3 and 6.
  const bool charts_due = model_.ChartsDue();
  for (int g = 0; g < model_.GroupCount; ++g) {
    const auto gi = static_cast<std::size_t>(g);
    model_.ComputeGroup(g);
    const bool receive = IsReceiveGroup(g);
    // Receive meters move every second, the others only together with the charts; the figures are
    // computed at each tick for both.
    if (receive || charts_due) Meters[gi]->refreshMeter();
    if (!charts_due) continue;
    for (int c = 0; c < kChartsPerGroup; ++c)
      if (ChartHasData(g, c))
        Graphs[gi][static_cast<std::size_t>(c)]->frmMNTGraph->tmRefreshChartTimer();
  }
  model_.AdvanceTick();
  // Handled after the charts had their turn, so alarms they add in this tick go out in the same
  // tick. The rows returned by the window are the ones written to the file.
  if (!MeterAlarmList.empty()) {
    TfrmMeterAlarmLog* log = EnsureAlarmLogWindow(area_);
    alarm_file_.Append(WorkspaceFolder, now, log->TakeAlarms(MeterAlarmList));
  }
  if (SaveDue) {
    // Cleared before saving, so a failed save waits for the next interval instead of being
    // repeated, with its message, every second.
    SaveDue = false;
    SaveLogs(now);
  }
}

// Writes each chart's history into a folder for the day under Record/Monitor. At 14:07 the names
// begin with PortA_1407 or PortB_1407, followed by the chart's suffix.
void TfrmMeters::SaveLogs(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char day[16], minute[16];
  std::strftime(day, sizeof day, "%Y%m%d", &local);
  std::strftime(minute, sizeof minute, "%H%M", &local);
  const std::filesystem::path folder =
      std::filesystem::path(WorkspaceFolder) / "Record" / "Monitor" / day;
  std::error_code error;
  // Makes only the last folder level, so Record/Monitor must exist already. An existing day folder
  // is no error; the directory test below decides, and it also catches a plain file of that name.
  std::filesystem::create_directory(folder, error);
  if (!std::filesystem::is_directory(folder, error)) {
    ShowError(
        platform::fill_text(KorvexText::tr("Cannot create %1 directory."), {folder.string()}));
    return;
  }
  for (int g = 0; g < model_.GroupCount; ++g) {
    // Both groups of a port share this base, so the suffix must tell their files apart.
    const std::string base =
        (folder / ((GroupPort(g) == 1 ? "PortA_" : "PortB_") + std::string(minute))).string();
    for (int c = 0; c < kChartsPerGroup; ++c) {
      // A null suffix marks a chart that has no log file.
      const char* suffix = MonitorLogSuffix(g, c);
      if (!suffix) continue;
      // Caught per chart, so one file that cannot be written does not keep the others from being
      // saved.
      try {
        Graphs[static_cast<std::size_t>(g)][static_cast<std::size_t>(c)]->SaveHistory(
            QString::fromStdString(base + suffix));
      } catch (const std::runtime_error& failure) {
        ShowError(failure.what());  // the chart keeps its history for the next save
      }
    }
  }
}

void TfrmMeters::tbnTHConfigClick() {
  TfrmMeterThreshold* threshold = EnsureThresholdWindow(area_);
  PlaceToolFrame(threshold, QPoint(25, 25), QSize(440, 491));
  // When the window refuses to open, SampleInterval keeps its value.
  if (!threshold->PrepareOpening(QString::fromStdString(WorkspaceFolder))) return;
  // Changes the member only; the charts keep their interval until ApplySampleInterval runs.
  SampleInterval = 1;
  ShowToolFrame(threshold, QPoint(25, 25), QSize(440, 491));
}

void TfrmMeters::tbnAlarLogClick() {
  ShowToolFrame(EnsureAlarmLogWindow(area_), QPoint(25, 25), QSize(720, 480));
}

// Holds the sampler while the histories are cleared and restarts it only if it was running, so
// Reset cannot start a stopped dashboard. The restart begins a new full interval.
void TfrmMeters::tbnResetClick() {
  const bool running = Timer1->isActive();
  Timer1->stop();
  ResetHistories();
  if (running) Timer1->start();
}

// Sets the new panel heights before the charts change visibility and fits the window last, since
// FitHeight adds up the panels' size hints.
void TfrmMeters::tbnShowGraphClick() {
  ShowGraph = !ShowGraph;
  PanelHeights();
  for (QDockWidget* panel : {plPort1, plPort2})
    if (panel->isFloating()) panel->move(panel->pos() - QPoint(5, 5));
  for (QTabWidget* charts : pcGraph) charts->setVisible(ShowGraph);
  ShowGraphButton();
  FitHeight();
}

// A click already toggles the checkable button; setting it from ShowGraph keeps the two equal. The
// handler listens to clicked, which setChecked does not emit, so this does not call it again.
void TfrmMeters::ShowGraphButton() {
  tbnShowGraph->setChecked(ShowGraph);
  tbnShowGraph->setToolTip(ShowGraph ? KorvexText::tr("Close Diagram")
                                     : KorvexText::tr("Show Diagram"));
}

void TfrmMeters::tbnVisibleClick() {
  plPort1->show();
  plPort2->show();
}

// Asks in minutes while the timer counts milliseconds: 3600000 shows as 60. Cancel changes
// nothing, text that is no number restores the hour, and zero or less turns saving off.
void TfrmMeters::tbnSaveChartClick() {
  const platform::InputBoxAnswer answer = platform::input_box(
      KorvexText::tr("Save to Chart Files Interval"), KorvexText::tr("Save Interval (minute): "),
      std::to_string(tmSaveChart->interval() / 60000));
  if (!answer.ok) return;
  const std::optional<int32_t> minutes = controls::parse_decimal_int(answer.text);
  if (!minutes) {
    tmSaveChart->start(kDefaultSaveInterval);
  } else if (*minutes <= 0) {
    tmSaveChart->stop();  // a 0 ms timer would save at every tick
  } else {
    // Multiplied in 64 bits and capped at INT_MAX: 40000 minutes would be 2400000000 ms, more than
    // an int holds.
    tmSaveChart->start(static_cast<int>(std::min<int64_t>(int64_t{*minutes} * 60000, INT_MAX)));
  }
}

// Empty input counts as 1, and a number outside 1 to 10 also gives 1. Every answer but Cancel is
// shown and stored.
void TfrmMeters::tbnTimeSetupClick() {
  const platform::InputBoxAnswer answer = platform::input_box(
      KorvexText::tr("Data Refresh Rate"), KorvexText::tr("Refresh Interval (1 ~ 10 seconds): "),
      std::to_string(model_.RefreshRate));
  if (!answer.ok) return;
  const std::string text = answer.text.empty() ? "1" : answer.text;
  if (controls::parse_decimal_int(text)) {
    model_.RefreshRate = RefreshRateFromText(text);
    // Count 0 is due at any rate, so the next tick refreshes the charts at once.
    model_.TickCount = 0;
  } else {
    Timer1->setInterval(1000);
    model_.RefreshRate = 1;
  }
  ShowRefreshRate();
  SaveRefreshRate(MeterRefreshFile(workspace_dir_.toStdString()), model_.RefreshRate);
}

void TfrmMeters::ShowRefreshRate() {
  lbInterval->setText(QString(KorvexText::tr("Refresh Rate: %1 (sec)")).arg(model_.RefreshRate));
}

// Fixes each panel's height at the larger of the mode's height and its tab bar's need. With charts
// off, a bar of 150 pixels gives 156 instead of 110.
void TfrmMeters::PanelHeights() {
  const int height = ShowGraph ? kPanelHeightCharts : kPanelHeightMeters;
  for (QDockWidget* panel : {plPort1, plPort2}) {
    // Tall enough for its side tabs, each caption whole.
    auto* tabs = qobject_cast<QTabWidget*>(panel->widget());
    if (tabs) tabs->setElideMode(Qt::ElideNone);
    constexpr int kTabFrame = 6;  // the tab widget's frame above and below its bar
    const int tabs_height = tabs ? tabs->tabBar()->sizeHint().height() + kTabFrame : 0;
    panel->widget()->setFixedHeight(std::max(height, tabs_height));
    // A floating panel is outside the dock layout and has to be resized by itself.
    if (panel->isFloating()) panel->adjustSize();
  }
}

// Runs when a panel is pulled out or docked back. A floating panel takes port 1's width whichever
// port it belongs to, and appears next to the cursor.
void TfrmMeters::PanelDocked(int port, bool floating) {
  QWidget* strip = port == 1 ? plPort1Base : plPort2Base;
  strip->setVisible(floating);
  if (floating) {
    QDockWidget* panel = port == 1 ? plPort1 : plPort2;
    panel->resize(plPort1->width(), panel->height());
    panel->move(QCursor::pos() + QPoint(10, 10));
  }
  FitHeight();
}

// Adds the tool bar and both panels, counting a floating or hidden panel as its 5 pixel strip. The
// width is left alone.
void TfrmMeters::FitHeight() {
  int height = tbMeters->sizeHint().height();
  for (QDockWidget* panel : {plPort1, plPort2})
    height += panel->isFloating() || panel->isHidden() ? kStripHeight : panel->sizeHint().height();
  auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (frame)
    frame->resize(frame->width(), height + frame->height() - this->height());
  else
    resize(width(), height);
  controls::KeepInsideScreen(this);
}

void TfrmMeters::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous events come from the window system, such as a restore after minimizing; only a
  // show made by the program closes the alarm log.
  if (!event->spontaneous() && frmMeterAlarmLog) frmMeterAlarmLog->CloseWindow();
}

// The port counters stop unless the counter window is shown; with no query set they stop as well.
// The sampler stops before the histories are reset, so no tick adds to them afterwards.
void TfrmMeters::FormClose() {
  if (!(counter_window_shown_ && counter_window_shown_())) {
    StopCounterReports(1);
    StopCounterReports(2);
  }
  Timer1->stop();
  if (frmMeterThreshold) frmMeterThreshold->CloseWindow();
  if (frmMeterAlarmLog) frmMeterAlarmLog->CloseWindow();
  ResetHistories();
  plPort1->hide();
  plPort2->hide();
}

void TfrmMeters::CloseWindow() {
  FormClose();
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->hide();
  hide();
}

void TfrmMeters::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps Qt from closing the widget itself; it is only hidden and can be shown
  // again.
  event->ignore();
  CloseWindow();
}

// When the maker returns null, the thresholds are dropped.
void DashboardThresholdApply::ApplyThresholds(const T_COUNTERTHRESHOLD_Ravik& thresholds) {
  if (TfrmMeters* dashboard = make_()) dashboard->ApplyThresholds(thresholds);
}

}  // namespace counters
