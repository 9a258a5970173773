/*
 * Shows the captured frames of a port a page at a time and drives the capture from its tool bar.
 * Start and stop change the program's capture first and the tester's inside DeviceStep, which puts
 * off a close or a halt that comes in meanwhile. Paging names the files from the store's page
 * number, LoadPage fills the grid from them, and a click rebuilds the frame from the grid's cells
 * for the packet view. The row count is kept outside the window, in CapturePageRows, and is put
 * back after each click or sort.
 */
#include "capture/capture_window.h"

#include "core/capture_store.h"
#include "core/debug_log.h"
#include "core/device_events.h"
#include "core/sequence_guard.h"
#include "core/timer_report.h"
#include "capture/analyzer_buttons.h"
#include "capture/capture_file_names.h"
#include "capture/capture_page_files.h"
#include "capture/packet_view.h"
#include "controls/confirm_overwrite.h"
#include "controls/design_font.h"
#include "controls/widget_text.h"
#include "controls/vm_grid.h"
#include "controls/xlsx_export.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace fs = std::filesystem;

namespace capture {
namespace {

constexpr int kGridPanelHeight = 228;
constexpr const char* kFallbackFrame = "FF FF FF FF FF FF FF FF FF FF FF FF";
// The order is that of PageColumn up to kColData, because the constructor uses an entry's position
// as its column number.
constexpr std::array<const char*, 9> kHeaders = {KORVEX_TEXT_NOOP("KorvexText", "No."),
                                                 KORVEX_TEXT_NOOP("KorvexText", "Delta(uS)"),
                                                 KORVEX_TEXT_NOOP("KorvexText", "Type"),
                                                 KORVEX_TEXT_NOOP("KorvexText", "Length"),
                                                 "DA",
                                                 "SA",
                                                 KORVEX_TEXT_NOOP("KorvexText", "Ether Type"),
                                                 KORVEX_TEXT_NOOP("KorvexText", "Protocol"),
                                                 KORVEX_TEXT_NOOP("KorvexText", "Data")};
// A click on one of these headers sorts the page by its column.
constexpr std::array<int, 7> kSortedColumns = {kColNo,     kColDA,        kColSA,      kColType,
                                               kColLength, kColEtherType, kColProtocol};

void Warn(const std::string& text, const std::string& title) {
  platform::message_box(text, title, platform::Buttons::Ok, platform::Icon::Warning);
}

void WarnMissing(const fs::path& file) {
  Warn(platform::fill_text(KorvexText::tr("File %1 doesn't exist!"), {file.string()}),
       KorvexText::tr("warning"));
}

QToolButton* AddButton(QToolBar* bar, const char* name, const char* hint,
                       QStyle::StandardPixmap icon) {
  auto* button = new QToolButton(bar);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setIcon(bar->style()->standardIcon(icon));
  button->setFixedSize(24, 25);
  bar->addWidget(button);
  return button;
}

// Label and field are made without a parent; the layout is already set on its panel, which takes
// ownership of both as they are added.
QLineEdit* AddCountEdit(QHBoxLayout* layout, const char* label, const char* name) {
  layout->addWidget(new QLabel(label));
  auto* edit = new QLineEdit("0");
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->setFixedWidth(80);
  layout->addWidget(edit);
  return edit;
}

std::string Text(const QString& text) { return controls::ToText(text); }

}  // namespace

// Builds the window in its idle state: Stop and the page buttons are disabled, and the refresh
// timer is made but runs only from the first Start. The connections name this as their context, so
// Qt drops them when the window is destroyed.
TFrmShowCaptured::TFrmShowCaptured(CaptureTarget target, const QString& caption, QWidget* parent)
    : QWidget(parent), target_(target) {
  setWindowTitle(caption);
  resize(602, 425);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName("ToolBar1");
  tblPrevious =
      AddButton(ToolBar1, "tblPrevious", KorvexText::tr("Previous Page"), QStyle::SP_ArrowLeft);
  tbsNext = AddButton(ToolBar1, "tbsNext", KorvexText::tr("Next Page"), QStyle::SP_ArrowRight);
  ToolBar1->addSeparator();
  tlbtnStartCap =
      AddButton(ToolBar1, "tlbtnStartCap", KorvexText::tr("Start Capture"), QStyle::SP_MediaPlay);
  tlbtnStopCap =
      AddButton(ToolBar1, "tlbtnStopCap", KorvexText::tr("Stop Capture"), QStyle::SP_MediaStop);
  ToolBar1->addSeparator();
  tlbtnExcel = AddButton(ToolBar1, "tlbtnExcel", KorvexText::tr("Export to excel format"),
                         QStyle::SP_DialogSaveButton);
  tblEthereal = AddButton(ToolBar1, "tblEthereal", KorvexText::tr("Invoke Ethereal"),
                          QStyle::SP_ComputerIcon);
  tblWireShark = AddButton(ToolBar1, "tblWireShark", KorvexText::tr("Invoke WireShark"),
                           QStyle::SP_DriveNetIcon);
  tlbtnENC = AddButton(ToolBar1, "tlbtnENC", KorvexText::tr("Load .dts file"),
                       QStyle::SP_DialogOpenButton);
  ToolBar1->addSeparator();
  auto* Panel1 = new QWidget(ToolBar1);
  auto* counts = new QHBoxLayout(Panel1);
  counts->setContentsMargins(4, 0, 4, 0);
  edtPktReceived = AddCountEdit(counts, KorvexText::tr("Total Captured:"), "edtPktReceived");
  edtPktReceived->setEnabled(false);
  edtPktDropped = AddCountEdit(counts, KorvexText::tr("Dropped:"), "edtPktDropped");
  edtPktDropped->setEnabled(false);
  edtPage = AddCountEdit(counts, KorvexText::tr("Page:"), "edtPage");
  ToolBar1->addWidget(Panel1);
  layout->addWidget(ToolBar1);
  tblPrevious->setEnabled(false);
  tbsNext->setEnabled(false);
  tlbtnStopCap->setEnabled(false);

  Splitter1 = new QSplitter(Qt::Vertical, this);
  Splitter1->setHandleWidth(5);
  // The panels move when the handle is let go, not during the drag, so the height limit below
  // corrects them once.
  Splitter1->setOpaqueResize(false);
  AdvStringGrid1 = new controls::TVMGrid(Splitter1);
  AdvStringGrid1->setObjectName("AdvStringGrid1");
  VMPacketView_Captured = new TVMPacketView2(Splitter1);
  VMPacketView_Captured->setObjectName("VMPacketView_Captured");
  // The 425 pixels set above leave 197 for the packet view; QSplitter fits both to its real height
  // later.
  Splitter1->setSizes({kGridPanelHeight, height() - kGridPanelHeight});
  // setSizes does not emit splitterMoved, so the correction does not call this handler again.
  connect(Splitter1, &QSplitter::splitterMoved, this, [this](int pos) {
    // The grid panel grows no higher than its first height.
    if (pos > kGridPanelHeight)
      Splitter1->setSizes({kGridPanelHeight, Splitter1->height() - kGridPanelHeight});
  });
  layout->addWidget(Splitter1, 1);

  controls::TVMGrid& grid = *AdvStringGrid1;
  QFont font("Courier New", 8);
  font.setStyleHint(QFont::Monospace);
  grid.SetCellFont(font);
  grid.SetFixedFont(font);
  grid.SetColCount(kPageColumns);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  grid.SetDefaultColWidth(64);
  grid.SetColWidth(kColData, 240);
  grid.SetDefaultRowHeight(16);
  grid.SetColumnSizing(true);
  grid.SetHeaderClicks(true);
  grid.ClearNormalCells();
  grid.SetRowCount(2);
  for (size_t col = 0; col < kHeaders.size(); ++col)
    grid.SetCells(static_cast<int>(col), 0, QString::fromUtf8(KorvexText::tr(kHeaders[col])));
  // Only PG pages are loaded with a .typ file; in the other modes the column would stay empty.
  grid.SetColHidden(kColType, target_.mode != ModePg);
  // Each column as wide as its header and the widest value it commonly shows.
  const QString address = QStringLiteral("FF FF FF FF FF FF");
  // Protocol and Data are left out: they keep the default width of 64 and the 240 set above.
  const std::pair<int, QStringList> widest[] = {{kColNo, {"000000"}},
                                                {kColDelta, {"00000000.0"}},
                                                {kColLength, {"2032"}},
                                                {kColDA, {address}},
                                                {kColSA, {address}},
                                                {kColEtherType, {"0xFFFF"}},
                                                {kColType, {"Broadcast, ", "Multicast, "}}};
  for (const auto& [col, texts] : widest)
    controls::FitColumnToTexts(grid.Table(), col, texts, font);
  connect(&grid, &controls::TVMGrid::ClickCell, this,
          [this](int col, int row) { AdvStringGrid1ClickCell(col, row); });
  connect(&grid, &controls::TVMGrid::HeaderClick, this, [this](int col) { HeaderClick(col); });

  (CaptureOption == 1 ? tblWireShark : tblEthereal)->setEnabled(false);

  TimerRefreshTapCap = new QTimer(this);
  TimerRefreshTapCap->setInterval(1000);
  connect(TimerRefreshTapCap, &QTimer::timeout, this, [this] { TimerRefreshTapCapTimer(); });
  // A NIC window matches neither test and reports no timer.
  if (target_.mode == ModeTap)
    ReportTimers(TimerReportWindow::TapCapture,
                 {{"frmTapShowCaptured->TimerRefreshTapCap", TimerRefreshTapCap}});
  else if (target_.mode == ModePg)
    ReportTimers(target_.port == 1 ? TimerReportWindow::PgCaptureA : TimerReportWindow::PgCaptureB,
                 {{target_.port == 1 ? "frmPgShowCaptured[0]->TimerRefreshTapCap"
                                     : "frmPgShowCaptured[1]->TimerRefreshTapCap",
                   TimerRefreshTapCap}});

  connect(tlbtnStartCap, &QToolButton::clicked, this, [this] { tlbtnStartCapClick(); });
  connect(tlbtnStopCap, &QToolButton::clicked, this, [this] { tlbtnStopCapClick(); });
  connect(tblPrevious, &QToolButton::clicked, this, [this] { tblPreviousClick(); });
  connect(tbsNext, &QToolButton::clicked, this, [this] { tbsNextClick(); });
  connect(tlbtnENC, &QToolButton::clicked, this, [this] { tlbtnENCClick(); });
  connect(tlbtnExcel, &QToolButton::clicked, this, [this] { tlbtnExcelClick(); });
  connect(tblEthereal, &QToolButton::clicked, this, [this] { AnalyzerClick(true); });
  connect(tblWireShark, &QToolButton::clicked, this, [this] { AnalyzerClick(false); });
  // Without a DeviceEvents object the window still works but hears of no halt. Signals of the
  // other port are dropped, and a TAP window listens as port 1. With this as context, a signal
  // emitted on another thread is queued to the window's own.
  if (DeviceEvents* events = DeviceEvents::current()) {
    connect(events, &DeviceEvents::captureHalted, this, [this](int port) {
      if (port == target_.port) CaptureHalted();
    });
  }
}

TFrmShowCaptured::~TFrmShowCaptured() = default;

// The set-up belongs to the first show alone; a later one must not reset the row count of a page
// already in view.
void TFrmShowCaptured::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_once_) return;
  shown_once_ = true;
  VMPacketView_Captured->DecodePacket("");
  CapturePageRows(target_.port) = 2;
}

void TFrmShowCaptured::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  VMPacketView_Captured->SetTreeViewHeight(VMPacketView_Captured->height() / 2);
}

// Runs a tester step with both capture buttons disabled and device_step_running_ set, so that a
// click, halt or close handled during the step is turned away or noted instead of starting a
// second one. Afterwards the buttons follow the capture flag, whichever step ran. A noted close
// goes before a noted stop, since closing stops the capture too.
template <typename Step>
void TFrmShowCaptured::DeviceStep(Step step) {
  device_step_running_ = true;
  tlbtnStartCap->setEnabled(false);
  tlbtnStopCap->setEnabled(false);
  step();
  device_step_running_ = false;
  const bool running = CaptureFlagOf(target_) != 0;
  tlbtnStartCap->setEnabled(!running);
  tlbtnStopCap->setEnabled(running);
  if (close_pending_) {
    // The stop handler still uses the window after this returns, so the close waits for the next
    // turn of the event loop.
    QTimer::singleShot(0, this, &QWidget::close);
  } else if (std::exchange(stop_pending_, false)) {
    // CaptureHalted reads the state afresh, so a halt that the finished step has already settled
    // does not stop the capture twice.
    QTimer::singleShot(0, this, [this] { CaptureHalted(); });
  }
}

// The count is reset together with the rows, because ShowPage takes a count text of "0" to mean
// that there is no page to load.
void TFrmShowCaptured::ClearGrid() {
  AdvStringGrid1->ClearNormalCells();
  AdvStringGrid1->SetRowCount(2);
  edtPktReceived->setText("0");
}

// The order matters: the user is asked before any file is replaced, the loss total is noted before
// the capture begins, and store and grid are reset before the tester is started.
void TFrmShowCaptured::tlbtnStartCapClick() {
  if (device_step_running_) return;
  Flag16& flag = CaptureFlagOf(target_);
  // A raised flag turns the click away in PG and NIC mode, but not in TAP mode.
  if (target_.mode != ModeTap && flag != 0) return;
  // The guard is a local, so it ends with whichever return is taken; when it is not acquired,
  // nothing has been changed yet.
  SequenceGuard guard;
  if (!guard.acquired()) return;
  const std::string prefix = PortSettings[target_.port - 1].RxCaptureGUI.FilePrefix;
  if (platform::message_box(StartQuestionText(prefix), KorvexText::tr("Warning"),
                            platform::Buttons::OkCancel,
                            platform::Icon::Warning) != platform::Answer::Ok) {
    // A refusal leads to the capture setup, if a callback for it is set, and this handler starts
    // nothing.
    if (openCaptureSetup) openCaptureSetup(target_.port);
    return;
  }
  // The total runs on from one capture to the next, so its present value is kept to be subtracted
  // at the end.
  link_losses_at_start_ = LinkLossTotal();
  // Lowered before the start, so that a halt early in the new capture can still be told.
  halt_told_ = false;
  StartCapture(target_.port, flag);
  TimerRefreshTapCap->start();
  edtPage->setText("0");
  // The store was zeroed by the start: clearing its count now would miss the first frames.
  ClearGrid();
  CapturePageRows(target_.port) = 2;
  tblPrevious->setEnabled(false);
  tbsNext->setEnabled(false);
  DeviceStep([this] { StartTesterCapture(target_); });
}

void TFrmShowCaptured::tlbtnStopCapClick() {
  if (device_step_running_) return;
  SequenceGuard guard;
  if (!guard.acquired()) return;
  StopCapture(target_.port, CaptureFlagOf(target_));
  // This one reading decides both whether Next is enabled and whether a page is opened at the end.
  const CapBufInfo_T info = ReadCaptureStatus(target_.port);
  ShowCaptureEnd();
  tblPrevious->setEnabled(false);
  tbsNext->setEnabled(info.StoredFrames != 0);
  // With closing false, StopTesterCapture returns at once for a NIC and leaves the tester's
  // capture running.
  DeviceStep([this] { StopTesterCapture(target_, false); });
  // The count may not have been shown yet when the capture was short.
  TimerRefreshTapCapTimer();
  // ShowPage turns back while the count field reads "0", so the refresh above has to come before
  // any paging.
  if (info.StoredFrames != 0) tbsNextClick();
}

// A close during a device step is refused and noted, and DeviceStep repeats it when the step is
// over. Otherwise the capture is stopped in the program and then in the tester, and count and grid
// are emptied before the owner is told.
void TFrmShowCaptured::closeEvent(QCloseEvent* event) {
  if (device_step_running_) {
    close_pending_ = true;
    event->ignore();
    return;
  }
  // Set by hand, because the end of DeviceStep would enable a button again; clicks and a second
  // close are still held off during the calls below.
  device_step_running_ = true;
  // Read before StopCapture is handed the flag. A window that was not capturing closes without a
  // log line or a halt message.
  const bool running = CaptureFlagOf(target_) != 0;
  StopCapture(target_.port, CaptureFlagOf(target_));
  if (running) ShowCaptureEnd();
  // Here closing is true, so a NIC's tester capture is stopped as well and marked for the next
  // start to take up.
  StopTesterCapture(target_, true);
  ClearCapturedCount(target_.port);
  ClearGrid();
  device_step_running_ = false;
  if (formClosed) formClosed();
  event->accept();
}

void TFrmShowCaptured::TimerRefreshTapCapTimer() {
  edtPktReceived->setText(QString::number(ReadCaptureStatus(target_.port).StoredFrames));
}

// Turns a halt signal into an ordinary stop. The signal may come late, so the store and the flag
// are read anew: with the flag down only the message is left to give, during a device step the
// stop is noted for later, and otherwise the Stop handler does the work and tells the halt through
// ShowCaptureEnd.
void TFrmShowCaptured::CaptureHalted() {
  const CaptureEnd end = ReadCaptureEnd(target_.port);
  // A signal of a capture that has ended since, or was started anew.
  if (end.halt == CaptureHalt::None) return;
  if (CaptureFlagOf(target_) == 0) {
    // Stopped already (its last chunk failed, or the user was quicker).
    TellHalt(end);
  } else if (device_step_running_) {
    stop_pending_ = true;
  } else {
    tlbtnStopCapClick();
  }
}

void TFrmShowCaptured::ShowCaptureEnd() {
  const CaptureEnd end = ReadCaptureEnd(target_.port);
  // A total of 12 at the start and 15 now means 3 losses in this capture.
  const uint64_t linkLosses = LinkLossTotal() - link_losses_at_start_;
  // With 40 frames not stored and 3 lost on the link the field shows 43; the log line keeps the
  // two numbers apart.
  edtPktDropped->setText(QString::number(end.notStored + linkLosses));
  AddTimedLogLine(": [CAPTURE]: port " + std::to_string(target_.port) + ": " +
                  std::to_string(end.storedFrames) + " frames stored, " +
                  std::to_string(end.notStored) + " not stored, " + std::to_string(linkLosses) +
                  " lost on the link");
  TellHalt(end);
}

void TFrmShowCaptured::TellHalt(const CaptureEnd& end) {
  // exchange raises the mark as it tests it, so a halt reached both through ShowCaptureEnd and
  // through a late signal is told once. The mark is up before the box opens, since events are
  // handled while it is shown. A capture without a halt leaves the mark alone.
  if (end.halt == CaptureHalt::None || std::exchange(halt_told_, true)) return;
  Warn(CaptureHaltText(end), KorvexText::tr("Warning"));
}

// Goes one page back for a negative step and one forward for any other, loads that page and
// records it in the store.
void TFrmShowCaptured::ShowPage(int step) {
  // The field is tested and not the store, so nothing is loaded after ClearGrid until a timer tick
  // or a stop has written a count again.
  if (edtPktReceived->text() == "0") {
    AdvStringGrid1->SetRowCount(2);
    return;
  }
  const CapBufInfo_T info = ReadCaptureStatus(target_.port);
  // Going back from page 0 would wrap round to 4294967295 in the unsigned page number.
  if (step < 0 && info.PageNo == 0) return;
  const uint32_t page = step < 0 ? info.PageNo - 1 : info.PageNo + 1;
  AdvStringGrid1->ClearNormalCells();
  const std::string base = CapturePageBase(target_.port, page);
  const fs::path enc = base + ".enc";
  AddLogLine(enc.string());
  const fs::path typ = base + ".typ";
  // A null typ outside PG mode keeps LoadPage from warning about a file that is not expected
  // there.
  const auto state = LoadPage(base + ".dts", enc, target_.mode == ModePg ? &typ : nullptr);
  // The page number moves on even when the .enc file is missing or refused; the file for the
  // analyzers then stays the one recorded before.
  SetCapturePage(target_.port, page,
                 state && PageFileTaken(*state) ? enc.string() : info.PageEncFile);
  edtPage->setText(QString::number(page));
  // Pages run from 1 to ChunkNo, and each end disables the button that would lead past it.
  tblPrevious->setEnabled(page != 1);
  tbsNext->setEnabled(page != info.ChunkNo);
  // Acts as a click on the first frame. Column 1 is used because a click in kColNo decodes
  // nothing.
  AdvStringGrid1ClickCell(1, 1);
}

// Joins the files by position: line i of the .dts and .typ files and frame i of the .enc file make
// up grid row i + 1. A missing .dts or .typ is warned about and leaves its column blank. A missing
// .enc is told only by the empty result, and the row count then stays as it was.
std::optional<EncPageState> TFrmShowCaptured::LoadPage(const fs::path& dts, const fs::path& enc,
                                                       const fs::path* typ) {
  const auto delta = ReadPageLines(dts);
  if (!delta) WarnMissing(dts);
  const std::optional<EncPage> page = ReadEncPage(enc);
  const std::vector<EncPageRow>* frames = page ? &page->rows : nullptr;
  std::optional<std::vector<std::string>> types;
  if (typ) {
    types = ReadPageLines(*typ);
    if (!types) WarnMissing(*typ);
  }
  controls::TVMGrid& grid = *AdvStringGrid1;
  // Painting is held back while the rows are filled and has to be on again before the returns and
  // the damage message below.
  grid.setUpdatesEnabled(false);
  const size_t count = frames ? frames->size() : 0;
  if (frames) {
    grid.SetRowCount(static_cast<int>(count) + 1);
    // Clicks and sorts set the grid's row count from this value, so it must match the page just
    // loaded or they would cut or lengthen it.
    CapturePageRows(target_.port) = static_cast<uint16_t>(std::min<size_t>(count + 1, 0xFFFF));
  }
  for (size_t i = 0; i < count; ++i) {
    const EncPageRow& frame = (*frames)[i];
    const int row = static_cast<int>(i) + 1;
    // The texts follow PageColumn order. The third, Type, is written blank and filled below when a
    // .typ file was read; a .dts with too few lines leaves the last Delta cells blank.
    grid.SetRowTexts(
        row, {QString::number(row),
              delta && i < delta->size() ? controls::ToQString((*delta)[i]) : QString(), QString(),
              QString::number(frame.length), controls::ToQString(frame.da),
              controls::ToQString(frame.sa), controls::ToQString(frame.etherType),
              controls::ToQString(frame.protocol), controls::ToQString(frame.data)});
  }
  if (types) {
    // Lines beyond the page are ignored: 120 types for 100 frames fill 100 cells.
    const size_t rows = std::min(types->size(), static_cast<size_t>(grid.RowCount() - 1));
    for (size_t i = 0; i < rows; ++i)
      grid.SetCells(kColType, static_cast<int>(i) + 1,
                    controls::ToQString(TypeCellText((*types)[i])));
  }
  grid.setUpdatesEnabled(true);
  if (!page) return std::nullopt;
  // Without a .dts the expected count is unknown; passing 0 turns off the check for a short page,
  // while damage is still reported.
  if (const auto damage = EncPageDamageText(enc, *page, delta ? delta->size() : 0))
    platform::message_box(*damage, KorvexText::tr("Error"), platform::Buttons::Ok,
                          platform::Icon::Warning);
  return page->state;
}

// Shows a page the user picks by its .dts file, with the .enc name derived from it. The store
// keeps its page number; only the file for the analyzers can change.
void TFrmShowCaptured::tlbtnENCClick() {
  controls::FileDialogRequest request;
  request.mode = controls::FileDialogRequest::Mode::Open;
  request.parent = this;
  request.folder = RecordFolder();
  request.filters = {QString(KorvexText::tr("Capture")) + "(*.dts)"};
  request.default_suffix = "dts";
  const auto choice = chooseFile(request);
  std::error_code ec;
  // The error_code form makes a failed look-up count as a missing file instead of throwing.
  if (!choice || !fs::exists(choice->file, ec)) return;
  AdvStringGrid1->ClearNormalCells();
  const fs::path enc = EncNameForDts(choice->file);
  const auto state = LoadPage(choice->file, enc, nullptr);
  // Named also when it does not exist, never when it is no capture file.
  const CapBufInfo_T info = ReadCaptureStatus(target_.port);
  SetCapturePage(target_.port, info.PageNo,
                 !state || PageFileTaken(*state) ? enc.string() : info.PageEncFile);
}

void TFrmShowCaptured::tlbtnExcelClick() {
  controls::FileDialogRequest request;
  request.mode = controls::FileDialogRequest::Mode::Save;
  request.parent = this;
  request.title = KorvexText::tr("Save Captured Result...");
  request.folder = RecordFolder();
  request.filters = {QString(KorvexText::tr("Microsoft excel")) + "(*.xlsx)"};
  // The dialog's own question is off because the name can still change: for an existing a.b.xlsx
  // the export goes to a.xlsx, and ConfirmOverwrite is asked about that file.
  request.confirm_overwrite = false;
  const auto choice = chooseFile(request);
  // A path that ends in a separator has no file name to build the workbook's name from.
  if (!choice || choice->file.filename().empty()) return;
  std::error_code ec;
  const fs::path file = ExportFileName(choice->file, fs::exists(choice->file, ec));
  if (!controls::ConfirmOverwrite(file)) return;
  controls::WorkbookSheet sheet = controls::GridSheet(*AdvStringGrid1);
  // No., Delta and Length are given number formats; the other columns keep what GridSheet set.
  sheet.columns[kColNo].format = {controls::WorkbookKind::Integer, "0"};
  sheet.columns[kColDelta].format = {controls::WorkbookKind::Decimal, "General"};
  sheet.columns[kColLength].format = {controls::WorkbookKind::Integer, "0"};
  std::string error;
  if (!controls::ExportWorkbook(file, sheet, &error))
    platform::message_box(
        platform::fill_text(KorvexText::tr("The workbook %1 could not be written: %2"),
                            {file.string(), error}),
        KorvexText::tr("Error"), platform::Buttons::Ok, platform::Icon::Error);
}

void TFrmShowCaptured::AnalyzerClick(bool ethereal) {
  const std::string file = ReadCaptureStatus(target_.port).PageEncFile;
  if (file.empty()) return;
  std::error_code ec;
  // The name can be that of a missing file, since the .dts button records one even then, or the
  // file may have gone since it was recorded.
  if (!fs::exists(file, ec)) {
    WarnMissing(file);
    return;
  }
  if (ethereal)
    InvokeEtherealDecoder(file);
  else
    InvokeWireShark(file);
}

// Joins the frame text again from the cells of the row, so it stays right after a sort and needs
// no second copy of the page. No separator is put in, because an address is cut at 18 characters,
// six groups of "XX " with the last blank included.
void TFrmShowCaptured::DecodeRow(int row) {
  const controls::TVMGrid& grid = *AdvStringGrid1;
  const std::string frame =
      Text(grid.Cells(kColDA, row) + grid.Cells(kColSA, row) + grid.Cells(kColData, row));
  // An exception must not leave a handler that Qt calls, so a failed decode is told to the user
  // and a constant frame of 12 bytes is shown instead.
  try {
    VMPacketView_Captured->DecodePacket(frame);
  } catch (const std::exception&) {
    platform::message_box(KorvexText::tr("Current Packet can not be decoded: "),
                          KorvexText::tr("message"));
    VMPacketView_Captured->DecodePacket(kFallbackFrame);
  }
  VMPacketView_Captured->CollapseTreeView();
}

// The header row and the No. column decode nothing. The row count is still put back from the
// port's shared value, which another window of that port may have changed.
void TFrmShowCaptured::AdvStringGrid1ClickCell(int col, int row) {
  if (row >= 1 && col != kColNo) DecodeRow(row);
  AdvStringGrid1->SetRowCount(CapturePageRows(target_.port));
}

// Delta and Data are not in kSortedColumns, so a click on their headers leaves the order as it is.
void TFrmShowCaptured::HeaderClick(int col) {
  if (std::find(kSortedColumns.begin(), kSortedColumns.end(), col) != kSortedColumns.end())
    AdvStringGrid1->SortByColumn(col);
  AdvStringGrid1->SetRowCount(CapturePageRows(target_.port));
}

// Put together at each call, so a changed workspace folder takes effect with the next file dialog.
fs::path TFrmShowCaptured::RecordFolder() const {
  return fs::path(WorkSpaceDir.get()) / "Record" / "Filter";
}

}  // namespace capture
