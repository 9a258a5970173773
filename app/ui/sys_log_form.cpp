/*
 * Gathers debug lines in a text box and writes them to files. The check box sets DebugLogOn, which
 * lives outside this class, and runs the hourly timer with it; lines arrive through the device
 * events' signal and are dropped while the flag is off. An hourly save empties the text box once
 * the file is written, while a save on request leaves it as it is. Closing or destroying the
 * window turns both the flag and the timer off.
 */
#include "app/ui/sys_log_form.h"

#include "app/ui/design_font.h"
#include "app/ui/save_file_dialog.h"
#include "core/device_events.h"
#include "core/local_time.h"
#include "core/program_state.h"
#include "core/settings/program_paths.h"
#include "core/sys_log_files.h"
#include "core/timer_report.h"
#include "core/waits.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kHourMs = 3600000;

// Gives the page its layout as well, so call it once for each page.
QPlainTextEdit* log_memo(QWidget* parent, const QString& name) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  // Read-only: typed characters change nothing.
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(parent);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(memo);
  return memo;
}

QToolButton* tool_button(QWidget* bar, const QString& name, const QString& hint,
                         const QIcon& icon) {
  auto* button = new QToolButton(bar);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setIcon(icon);
  button->setIconSize(QSize(16, 16));
  button->setAutoRaise(true);
  // Relies on the bar already having a layout; the constructor therefore creates the row before
  // the first button.
  bar->layout()->addWidget(button);
  return button;
}

void add_separator(QWidget* bar) {
  auto* line = new QFrame(bar);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  bar->layout()->addWidget(line);
}

}  // namespace

TFrmSysLog::TFrmSysLog(QWidget* parent) : QWidget(parent) {
  setObjectName("FrmSysLog");
  setWindowTitle(KorvexText::tr("Log Window"));
  UseDesignFont(this);
  resize(217, 254);

  // A plain row rather than a tool bar: in the narrow window nothing may move into an overflow
  // menu, least of all the check box.
  ToolBar1 = new QFrame(this);
  ToolBar1->setObjectName("ToolBar1");
  auto* row = new QHBoxLayout(ToolBar1);
  row->setContentsMargins(2, 1, 2, 1);
  row->setSpacing(2);
  ToolButton4 = tool_button(ToolBar1, "ToolButton4", KorvexText::tr("Save Log"),
                            style()->standardIcon(QStyle::SP_DialogSaveButton));
  tbnClear = tool_button(ToolBar1, "tbnClear", KorvexText::tr("Clear"),
                         style()->standardIcon(QStyle::SP_LineEditClearButton));
  add_separator(ToolBar1);
  chkShowLog = new QCheckBox(KorvexText::tr("Show Log"), ToolBar1);
  chkShowLog->setObjectName("chkShowLog");
  row->addWidget(chkShowLog);
  row->addStretch(1);

  pcSysLog = new QTabWidget(this);
  pcSysLog->setObjectName("pcSysLog");
  // Made without a parent because addTab below hands both pages to the tab widget, which then owns
  // them.
  tbsLocalLog = new QWidget();
  tbsLocalLog->setObjectName("tbsLocalLog");
  tbsRemoteLog = new QWidget();
  tbsRemoteLog->setObjectName("tbsRemoteLog");
  pcSysLog->addTab(tbsLocalLog, KorvexText::tr("Local Log"));
  pcSysLog->addTab(tbsRemoteLog, KorvexText::tr("Remote Log"));
  memSysLog = log_memo(tbsLocalLog, "memSysLog");
  memRemoteLog = log_memo(tbsRemoteLog, "memRemoteLog");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ToolBar1);
  layout->addWidget(pcSysLog, 1);

  TimerSaveLog = new QTimer(this);
  TimerSaveLog->setObjectName("TimerSaveLog");
  // Only the interval is set here; the timer stays stopped until the box is ticked.
  TimerSaveLog->setInterval(kHourMs);
  // Registers the timer under this name for the timer report that DumpTimerStates later prints.
  ReportTimers(TimerReportWindow::LogWindow, {{"FrmSysLog->TimerSaveLog", TimerSaveLog}});

  // toggled also fires when code changes the tick, so the flag and timer follow the box in that
  // case too.
  connect(chkShowLog, &QCheckBox::toggled, this, [this] { chkShowLogClick(); });
  connect(tbnClear, &QToolButton::clicked, this, [this] { tbnClearClick(); });
  connect(ToolButton4, &QToolButton::clicked, this, [this] { ToolButton4Click(); });
  connect(TimerSaveLog, &QTimer::timeout, this, [this] { TimerSaveLogTimer(); });
  // Lines added on the receive thread arrive here queued, on the GUI thread.
  if (DeviceEvents* events = DeviceEvents::current())
    connect(events, &DeviceEvents::logLineAdded, this, &TFrmSysLog::AddLine);
}

// DebugLogOn outlives the window, so it has to be cleared here even if the window was never
// closed.
TFrmSysLog::~TFrmSysLog() { stopLog(); }

void TFrmSysLog::stopLog() {
  DebugLogOn = 0;
  TimerSaveLog->stop();
}

void TFrmSysLog::chkShowLogClick() {
  if (chkShowLog->isChecked()) {
    DebugLogOn = 1;
    // Starting begins a full hour, so ticking the box again after 50 minutes does not save 10
    // minutes later.
    TimerSaveLog->start();
  } else {
    stopLog();
  }
}

// Discards the local lines without saving them; the remote page is left alone.
void TFrmSysLog::tbnClearClick() { memSysLog->clear(); }

void TFrmSysLog::AddLine(const QString& line) {
  // A line queued before the box was unticked arrives too late to be shown.
  if (DebugLogOn) memSysLog->appendPlainText(line);
}

void TFrmSysLog::DumpTimerStates() {
  if (!DebugLogOn) return;
  // The lines go through AddLine like any other, so they end up in the same text box.
  for (const std::string& line : TimerReportLines()) AddLine(QString::fromStdString(line));
}

void TFrmSysLog::TimerSaveLogTimer() {
  // Must come before the text is read, so that the timer report is part of the saved file.
  DumpTimerStates();
  const std::string text = memSysLog->toPlainText().toStdString();
  const LogFileOutcome saved = SaveHourlyLog(AppDir.get(), text, WallClockNow());
  // On failure the lines stay in the text box and the next hourly save tries them again together
  // with the newer ones.
  if (saved.failure) {
    platform::show_box(*saved.failure);
    return;
  }
  memSysLog->clear();
  PumpMessages();
}

void TFrmSysLog::ToolButton4Click() {
  SaveFileRequest request;
  request.folder = QString::fromStdString(settings::join_under(AppDir.get(), "Log").string());
  request.file_name = "Log_xxxx.log";
  request.filter = QString(KorvexText::tr("Log")) + "(*.log)";
  request.default_suffix = "log";
  const QString file = ChooseSaveFile(this, request);
  // An empty path means the user cancelled, and nothing is written.
  if (!file.isEmpty()) {
    // The text is read after the chooser returns, so lines that arrive while the dialog is open
    // are saved too.
    const LogFileOutcome saved =
        WriteLogFile(file.toStdString(), memSysLog->toPlainText().toStdString());
    if (saved.failure) platform::show_box(*saved.failure);
  }
  PumpMessages();
}

void TFrmSysLog::closeEvent(QCloseEvent* event) {
  // Closing drops the lines without saving them.
  stopLog();
  QWidget::closeEvent(event);
}
