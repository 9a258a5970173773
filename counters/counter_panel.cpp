/*
 * Shows the counters of two ports and their total in a grid that a timer refreshes every two
 * seconds, and carries the commands that start, stop, clear, export and record them. Counters are
 * numbered by entry, while the user can move grid rows, so the Rows map has to translate between
 * entry and grid row wherever a cell is used. A refresh keeps the port texts by entry in
 * port_texts_, and the statistics timer writes its lines from there, so it records what the last
 * refresh showed. SelectedColumn comes from the last mouse press and is separate from the grid's
 * current cell.
 */
#include "counters/counter_panel.h"

#include "controls/confirm_overwrite.h"
#include "controls/convert_error.h"
#include "controls/widget_text.h"
#include "controls/xlsx_export.h"
#include "core/debug_log.h"
#include "core/port_counters.h"
#include "core/program_state.h"
#include "core/settings/program_paths.h"
#include "core/tester_contact.h"
#include "core/timer_report.h"
#include "counters/counter_export.h"
#include "counters/counter_panel_select.h"
#include "counters/counter_row_file.h"
#include "counters/dashboard_state.h"
#include "counters/statistics_file.h"
#include "counters/tool_window.h"
#include "counters/write_statistics_form.h"
#include "device/KorvexAPI.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>
#include <filesystem>
#include <limits>

namespace counters {
namespace {

const QColor kPeach(255, 215, 193);
const QColor kLightBlue(218, 236, 254);
const QColor kWindowColour;  // the grid's own
constexpr int kLabelColumnWidth = 150;
// Column 0 holds the labels, and columns 1 and 2 are also the port numbers passed to the start,
// stop and clear calls.
constexpr int kTotalColumn = 3;

QString Text(const std::string& s) { return controls::ToQString(s); }

// The port names and link texts in the program's language; counts as they stand.
QString ShownCellText(int entry, const std::string& text) {
  return entry < kFirstCounterEntry ? QString::fromUtf8(KorvexText::tr(text.c_str())) : Text(text);
}

// Runs `undo` when the scope ends, however it ends.
template <typename F>
struct AtExit {
  // Runs in a destructor, possibly while an exception is passing, so it must not throw. The guard
  // needs a name: a temporary would run it at once.
  F undo;
  ~AtExit() { undo(); }
};
// Lets the guard be written as AtExit{lambda} although a closure type cannot be named.
template <typename F>
AtExit(F) -> AtExit<F>;

}  // namespace

// The timers are only created here; Open starts the refresh. The toolbar, menu and grid must exist
// before the layout and the painting use them, and the menu state comes last because it reads a
// timer and sets menu actions.
TfrmCounterPanel::TfrmCounterPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("frmCounterPanel");
  setWindowTitle(KorvexText::tr("Counter Window"));
  resize(771, 694);
  // Gives nothing when the dialog is cancelled, so tbnFontClick then leaves the grid's font alone.
  chooseFont = [](const QFont& current, QWidget* owner) -> std::optional<QFont> {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, current, owner);
    if (!ok) return std::nullopt;
    return font;
  };
  TimerRefreshCounter = new QTimer(this);
  TimerRefreshCounter->setInterval(2000);
  TimerWriteStatisticsToFile = new QTimer(this);
  TimerCheat = new QTimer(this);
  TimerCheat->setInterval(2000);
  connect(TimerRefreshCounter, &QTimer::timeout, this, [this] {
    RunGuardedTimerHandler("TimerRefreshCounterTimer", [this] { RefreshCounterGrid(); });
  });
  connect(TimerWriteStatisticsToFile, &QTimer::timeout, this,
          [this] { TimerWriteStatisticsToFileTimer(); });
  ReportTimers(TimerReportWindow::Counter,
               {{"frmCounterPanel->TimerWriteStatisticsToFile", TimerWriteStatisticsToFile},
                {"frmCounterPanel->TimerCheat", TimerCheat},
                {"frmCounterPanel->TimerRefreshCounter", TimerRefreshCounter}});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  buildToolBar();
  buildMenu();
  buildGrid();
  layout->addWidget(tbrFunction);
  layout->addWidget(strGrid);

  frmCounterPanelSelect = new TfrmCounterPanelSelect(this);
  frmCounterPanelSelect->LoadCounterRowConfig(CounterRowFile());
  strGrid->SetColWidth(0, kLabelColumnWidth);
  PaintTotalColumn();
  ApplyStatisticsMenuState();
}

// The timers stop first, so no tick can reach a form that is being deleted.
TfrmCounterPanel::~TfrmCounterPanel() {
  TimerWriteStatisticsToFile->stop();
  TimerRefreshCounter->stop();
  TimerCheat->stop();
  // Parented to this window only while hidden; a frame owns them while shown.
  delete frmCounterPanelSelect;
  // Null when recording was never asked for; deleting null does nothing.
  delete frmWriteStatisticsToFile;
}

void TfrmCounterPanel::buildToolBar() {
  tbrFunction = new QToolBar(this);
  tbrFunction->setCursor(Qt::PointingHandCursor);
  // Small captions, so the buttons and the counter set list fit the window's width.
  QFont small = tbrFunction->font();
  small.setPointSize(8);
  tbrFunction->setFont(small);
  // Builds one button, adds it to the bar at the current end and ties its click to a method of
  // this window. The order of the calls below is therefore the order on screen.
  const auto button = [this](const char* name, const char* caption, const char* hint,
                             void (TfrmCounterPanel::*run)()) {
    auto* b = new QToolButton(tbrFunction);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    tbrFunction->addWidget(b);
    connect(b, &QToolButton::clicked, this, run);
    return b;
  };
  tbnExcel = button("tbnExcel", KorvexText::tr("Export"), KorvexText::tr("Export to Excel File"),
                    &TfrmCounterPanel::acExportToExcelExecute);
  tbnFont = button("tbnFont", KorvexText::tr("Font"), KorvexText::tr("Font Setup"),
                   &TfrmCounterPanel::tbnFontClick);
  tbrFunction->addSeparator();
  tbnClearCounter =
      button("tbnClearCounter", KorvexText::tr("Clear"), KorvexText::tr("clear counters"),
             &TfrmCounterPanel::acClearAllSelectedCounterExecute);
  tbrFunction->addSeparator();
  tbrFunction->addSeparator();
  tbnStart =
      button("tbnStart", KorvexText::tr("Start"), KorvexText::tr("Start Selected Port Counter"),
             &TfrmCounterPanel::tbnStartClick);
  tbnStop = button("tbnStop", KorvexText::tr("Stop"), KorvexText::tr("Stop Selected Port Counter"),
                   &TfrmCounterPanel::tbnStopClick);
  tbnSendAll = button("tbnSendAll", KorvexText::tr("Start All"),
                      KorvexText::tr("Start All Counter"), &TfrmCounterPanel::tbnSendAllClick);
  tbnStopAll = button("tbnStopAll", KorvexText::tr("Stop All"), KorvexText::tr("Stop All Counter"),
                      &TfrmCounterPanel::tbnStopAllClick);
  tbrFunction->addSeparator();
  tbnAdjustColumnWidth =
      button("tbnAdjustColumnWidth", KorvexText::tr("Width"),
             KorvexText::tr("adjust column height"), &TfrmCounterPanel::tbnAdjustColumnWidthClick);
  tbnAdjustRowHeight =
      button("tbnAdjustRowHeight", KorvexText::tr("Height"), KorvexText::tr("adjust row height"),
             &TfrmCounterPanel::tbnAdjustRowHeightClick);
  tbShowItem = button("tbShowItem", KorvexText::tr("Items"), KorvexText::tr("Item Select"),
                      &TfrmCounterPanel::tbShowItemClick);
  tbHideZero = button("tbHideZero", "0", KorvexText::tr("Hide Zero Rows"),
                      &TfrmCounterPanel::tbHideZeroClick);
  tbHideZero->setCheckable(true);
  cboCounterSetTemplate = new QComboBox(tbrFunction);
  cboCounterSetTemplate->setObjectName("cboCounterSetTemplate");
  cboCounterSetTemplate->setToolTip(".\\config\\counterset\\counterset.cfg");
  cboCounterSetTemplate->setMinimumWidth(60);
  // It takes the room after the last button, less 52 pixels at the right.
  cboCounterSetTemplate->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  tbrFunction->addWidget(cboCounterSetTemplate);
  auto* margin = new QWidget(tbrFunction);
  margin->setFixedWidth(52);
  tbrFunction->addWidget(margin);
}

void TfrmCounterPanel::buildMenu() {
  PopupMenu1 = new QMenu(this);
  // A placeholder: strGridMouseDown puts the port's name here.
  mnuCaption = PopupMenu1->addAction("[Caption]");
  PopupMenu1->addSeparator();
  QMenu* reset = PopupMenu1->addMenu(KorvexText::tr("Clear Counter"));
  ClearCounterCurrentPort1 = reset->addAction(KorvexText::tr("Clear Counter (Current Port)"));
  ClearAllCounter1 = reset->addAction(KorvexText::tr("Clear Counter (Two Ports)"));
  PopupMenu1->addSeparator();
  StartWriteStatisticstofile1 =
      PopupMenu1->addAction(KorvexText::tr("Start Write Statistics to file"));
  StopWriteStatisticstofile1 =
      PopupMenu1->addAction(KorvexText::tr("Stop Write Statistics to file"));
  ExporttoExcel1 = PopupMenu1->addAction(KorvexText::tr("Export To Excel"));
  // Both are checkable so that ApplyStatisticsMenuState can mark which of the two states holds.
  StartWriteStatisticstofile1->setCheckable(true);
  StopWriteStatisticstofile1->setCheckable(true);
  connect(ClearCounterCurrentPort1, &QAction::triggered, this,
          [this] { ClearCounterCurrentPort1Click(); });
  connect(ClearAllCounter1, &QAction::triggered, this,
          [this] { acClearAllSelectedCounterExecute(); });
  connect(StartWriteStatisticstofile1, &QAction::triggered, this,
          [this] { StartWriteStatisticstofile1Click(); });
  connect(StopWriteStatisticstofile1, &QAction::triggered, this,
          [this] { StopWriteStatisticstofile1Click(); });
  connect(ExporttoExcel1, &QAction::triggered, this, [this] { acExportToExcelExecute(); });
}

void TfrmCounterPanel::buildGrid() {
  strGrid = new controls::TVMGrid(this);
  strGrid->setObjectName("strGrid");
  strGrid->SetColCount(4);
  strGrid->SetFixedRows(1);
  strGrid->SetRowCount(kRowCount);
  strGrid->SetFixedCols(1);
  strGrid->SetDefaultColWidth(120);
  strGrid->SetDefaultRowHeight(kDefaultRowHeight);
  strGrid->SetCellFont(QFont("Courier New", 8));
  QFont fixed("Tahoma", 8);
  fixed.setBold(true);
  strGrid->SetFixedFont(fixed);
  strGrid->Table()->setShowGrid(true);
  strGrid->SetRangeSelection(true);
  strGrid->SetRowMoving(true);
  strGrid->SetColumnSizing(true);
  // The refresh never writes column 0, so the labels set here have to travel with their rows when
  // those are moved.
  for (int e = 0; e < kRowCount; ++e) {
    const CounterRow& row = CounterRows()[static_cast<size_t>(e)];
    strGrid->SetCells(0, e, QString::fromUtf8(KorvexText::tr(row.name)));
    if (!row.fixed_font_colour)
      strGrid->SetCellFontColor(0, e,
                                QColor(row.label_colour.r, row.label_colour.g, row.label_colour.b));
  }
  connect(strGrid, &controls::TVMGrid::MouseDown, this,
          [this](int col, int row, Qt::MouseButton) { strGridMouseDown(col, row); });
  connect(strGrid, &controls::TVMGrid::RowMoved, this,
          [this](int from, int to) { strGridRowMoved(from, to); });
  // The signal brings only the new cell. The previous one is remembered here because
  // HighlightSelection must take its colours off first.
  connect(strGrid, &controls::TVMGrid::SelectCell, this, [this](int col, int row) {
    HighlightSelection(current_col_, current_row_, col, row, true);
    current_col_ = col;
    current_row_ = row;
  });
}

// The constructor loads the row configuration from this path and FormClose saves it there, so both
// have to use the same one.
std::filesystem::path TfrmCounterPanel::CounterRowFile() const {
  return settings::join_under(WorkSpaceDir.get(), "Config\\CounterSet\\counterrow.cwr");
}

// The reports are started before the window appears. The first tick comes two seconds after the
// timer starts, so on a first opening the port columns stay empty and have no context menu until
// then.
void TfrmCounterPanel::Open(QMdiArea* area) {
  StartCounterReports(1);
  StartCounterReports(2);
  ShowAsMdiChild(this, area, QPoint(25, 25), QSize(771, 694));
  TimerRefreshCounter->start();
}

void TfrmCounterPanel::CloseWindow() {
  // The frame's close runs the window's own; a window without one closes by itself.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
    frame->close();
  else
    FormClose();
}

void TfrmCounterPanel::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

// Reached through closeEvent or straight from CloseWindow. While the dashboard is shown the
// reports of both ports are left running. A running recording is not ended here either: its timer
// keeps ticking.
void TfrmCounterPanel::FormClose() {
  if (!DashboardShown()) {
    StopCounterReports(1);
    StopCounterReports(2);
  }
  frmCounterPanelSelect->SaveCounterRowConfig(CounterRowFile());
  TimerRefreshCounter->stop();
  LeaveMdiFrame(this);
  hide();
}

void TfrmCounterPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Not when the main window comes back from its icon.
  if (!event->spontaneous()) FormShow();
}

// Runs at each showing, so changes to the counter set file appear when the window is opened again.
void TfrmCounterPanel::FormShow() {
  strGrid->Table()->verticalScrollBar()->setValue(0);
  const std::filesystem::path file =
      settings::join_under(WorkSpaceDir.get(), "config\\CounterSet\\counterset.cfg");
  const std::optional<std::string> text = ReadFileText(file);
  if (!text) {
    platform::message_box(platform::fill_text(KorvexText::tr("Cannot open file \"%1\". %2"),
                                              {file.string(), std::strerror(errno)}),
                          KorvexText::tr("Error"), platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  // Cleared only after the file was read: a failed read returns above and leaves the earlier items
  // in the list.
  cboCounterSetTemplate->clear();
  for (const std::string& item : CounterSetItems(*text)) cboCounterSetTemplate->addItem(Text(item));
  cboCounterSetTemplate->setCurrentIndex(0);
  strGrid->Table()->setFocus();
}

void TfrmCounterPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) PaintTotalColumn();
}

void TfrmCounterPanel::contextMenuEvent(QContextMenuEvent* event) {
  PopupMenu1->popup(event->globalPos());
}

// The rows here are grid positions, not entries, so the same range is painted whatever order the
// user gave the rows. The header row is left out.
void TfrmCounterPanel::PaintTotalColumn() {
  for (int row = 1; row <= kLastCounterEntry; ++row) PaintCell(kTotalColumn, row, kPeach);
}

void TfrmCounterPanel::PaintCell(int col, int row, const QColor& color) {
  // The fixed label column keeps its own colour.
  if (col >= strGrid->FixedCols()) strGrid->SetCellColor(col, row, color);
}

// The column must be 1 or 2. The texts are ordered by entry, so moving rows in the grid does not
// change the order of the fields in a statistics line.
std::array<std::string, 59> TfrmCounterPanel::PortColumnTexts(int col) const {
  return port_texts_[static_cast<size_t>(col - 1)];
}

bool TfrmCounterPanel::IsPortColumn(int col) const {
  // Until the first refresh names the ports, no column stands for one.
  return (col == 1 || col == 2) && !port_texts_[0][0].empty();
}

bool TfrmCounterPanel::IsTotalColumn(int col) const {
  return col == kTotalColumn && !port_texts_[0][0].empty();
}

// No step of the refresh reports a failure by exception; one that comes all the same (out of
// memory) reaches the refresh timer's guard, which logs it, or the command that asked.
void TfrmCounterPanel::RefreshCounterGrid() {
  // Both ports are read before any cell is written, so the total column is computed from the same
  // readings as the two port columns.
  PortView ports[2];
  for (int p = 0; p < 2; ++p) {
    ports[p].counters = ReadPortCounters(p + 1);
    ports[p].LinkText = LinkText[p];
    ports[p].DuplexText = DuplexText[p];
    ports[p].SpeedText = SpeedText[p];
    ports[p].SpeedMbps = SpeedMbps[p];
  }
  strGrid->SetRowCount(kRowCount);
  // Blanks the three value columns first, so a row that no named entry fills shows nothing left
  // from before.
  for (int col = 1; col <= kTotalColumn; ++col)
    for (int row = 0; row < kRowCount; ++row) strGrid->SetCells(col, row, " ");
  for (int p = 0; p < 2; ++p) {
    const int col = p + 1;
    for (int e = 0; e < kNamedRows; ++e) {
      // The cell is found through the row map, but the text is kept under the entry number. The
      // export and the statistics depend on that difference.
      const int row = Rows.GridRow(e);
      strGrid->SetCellAlignment(col, row,
                                e < kFirstCounterEntry ? Qt::AlignHCenter : Qt::AlignRight);
      std::string& text = port_texts_[static_cast<size_t>(p)][static_cast<size_t>(e)];
      text = PortCellText(e, p, ports[p]);
      strGrid->SetCells(col, row, ShownCellText(e, text));
    }
  }
  for (int e = 0; e < kNamedRows; ++e)
    strGrid->SetCellAlignment(kTotalColumn, Rows.GridRow(e),
                              e < kFirstTotalEntry ? Qt::AlignHCenter : Qt::AlignRight);
  const int shown_height = strGrid->DefaultRowHeight();
  // Here r has two meanings: a grid row for the height and the zero test, an entry for the total.
  // If entry 5 was moved to grid row 8, pass 8 sets that row's height and pass 5 writes its total.
  // The zero test reads the cells of columns 1 and 2, so this loop must follow the one that fills
  // them.
  for (int r = 0; r < kNamedRows; ++r) {
    bool shown;
    // Hiding zeros takes the place of the item selection: a row stays if either port has something
    // other than zero, whatever Height its entry has.
    if (HideZeroRows)
      shown = !IsZeroCell(strGrid->Cells(1, r).toStdString()) ||
              !IsZeroCell(strGrid->Cells(2, r).toStdString());
    else
      shown = Rows.Entry(Rows.EntryAtGridRow(r)).Height >= 1;
    // A height of 0 hides the row but keeps its cells, which other code can still read.
    strGrid->SetRowHeight(r, shown ? shown_height : 0);
    strGrid->SetCells(kTotalColumn, Rows.GridRow(r),
                      r == 0 ? ShownCellText(r, TotalCellText(r, ports[0], ports[1]))
                             : Text(TotalCellText(r, ports[0], ports[1])));
  }
}

// Takes the highlight off the old cell's row and column and, with on set, paints the new ones.
// With on false and the same cell given twice it only removes the highlight. A new cell in the
// label column or header row changes nothing.
void TfrmCounterPanel::HighlightSelection(int oldCol, int oldRow, int newCol, int newRow, bool on) {
  if (newCol <= 0 || newRow <= 0) return;
  const bool total_column = IsTotalColumn(newCol);
  PaintCell(1, oldRow, kWindowColour);
  PaintCell(2, oldRow, kWindowColour);
  for (int row = 1; row <= kLastCounterEntry; ++row) {
    if (oldCol == kTotalColumn) {
      PaintCell(kTotalColumn, row, kPeach);
      continue;
    }
    // White comes before light blue within each pass, so when the old and new columns are the same
    // the highlight wins.
    PaintCell(oldCol, row, Qt::white);
    if (on && !total_column)
      PaintCell(newCol, row, kLightBlue);
    else if (total_column)
      PaintCell(newCol, row, kPeach);
  }
  // Painted after the loop, which would otherwise whiten part of the row again. Going from column
  // 1, row 4 to column 2, row 7 leaves column 2 light blue and then colours columns 1 and 2 of row
  // 7.
  if (on) {
    PaintCell(1, newRow, kLightBlue);
    PaintCell(2, newRow, kLightBlue);
  }
}

void TfrmCounterPanel::strGridRowMoved(int from, int to) {
  const int c = strGrid->CurrentCol();
  int r = strGrid->CurrentRow();
  // The rows between the two places shift by one to close the gap. With the current row at 5, a
  // move from 3 to 8 makes it 4, and a move from 8 to 3 makes it 6.
  if (to > from && from < r && r < to) --r;
  if (to < from && to < r && r < from) ++r;
  // Keeps the map in step with the grid. Without it the next refresh would write values beside the
  // wrong labels.
  Rows.RowMoved(from, to);
  strGrid->SetCurrentCell(c, to);
  if (strGrid->CurrentRow() == from) {
    HighlightSelection(c, from, c, from, false);
    HighlightSelection(c, to, c, to, false);
  } else {
    HighlightSelection(c, r, c, r, false);
  }
}

// Remembers the column for the clear command of the context menu and decides whether that menu is
// offered: only on a port column, and so not before the first refresh.
void TfrmCounterPanel::strGridMouseDown(int col, int row) {
  SelectedColumn = col;
  // A press on these two header cells leaves the menu and its caption as the previous press set
  // them.
  const bool header_of_b_or_total = row == 0 && (col == 2 || col == kTotalColumn);
  if (!header_of_b_or_total) {
    const bool port_column = IsPortColumn(col);
    // Entry 0 is the port's name, looked up through the map like any other entry.
    if (port_column) mnuCaption->setText(strGrid->Cells(col, Rows.GridRow(0)));
    strGrid->SetPopupMenu(port_column ? PopupMenu1 : nullptr);
  }
  ApplyStatisticsMenuState();
}

// The timer's activity is the only record of whether statistics are being written. Stopping does
// not call this; the next mouse press on the grid brings the menu up to date.
void TfrmCounterPanel::ApplyStatisticsMenuState() {
  const bool recording = TimerWriteStatisticsToFile->isActive();
  StartWriteStatisticstofile1->setEnabled(!recording);
  StartWriteStatisticstofile1->setChecked(recording);
  StopWriteStatisticstofile1->setEnabled(recording);
  StopWriteStatisticstofile1->setChecked(!recording);
}

// Works on the grid's current cell, not on SelectedColumn. The label column, the total column and
// the header row stand for no port and are ignored.
void TfrmCounterPanel::StartOrStopCurrentPort(bool start) {
  const int col = strGrid->CurrentCol();
  const int row = strGrid->CurrentRow();
  if (col <= 0 || col == kTotalColumn || row <= 0) return;
  const auto port = static_cast<uint32_t>(col);
  if (start)
    StartCounterReports(port);
  else
    StopCounterReports(port);
}

void TfrmCounterPanel::tbnStartClick() { StartOrStopCurrentPort(true); }

void TfrmCounterPanel::tbnStopClick() { StartOrStopCurrentPort(false); }

void TfrmCounterPanel::tbnSendAllClick() {
  StartCounterReports(1);
  StartCounterReports(2);
}

void TfrmCounterPanel::tbnStopAllClick() {
  StopCounterReports(1);
  StopCounterReports(2);
}

// The column under the last mouse press decides the port, since this is a context menu command.
// The refresh comes after both clearing calls, so the grid shows the result without waiting for
// the timer.
void TfrmCounterPanel::ClearCounterCurrentPort1Click() {
  if (SelectedColumn != 1 && SelectedColumn != 2) return;
  const int port = SelectedColumn;
  Ravik_LC_ClearCounterStatistics(static_cast<uint32_t>(port));
  ZeroPortCounters(port);
  RefreshCounterGrid();
}

// Clears both ports, whatever cell is selected.
void TfrmCounterPanel::acClearAllSelectedCounterExecute() {
  Ravik_LC_ClearCounterStatistics(1);
  Ravik_LC_ClearCounterStatistics(2);
  ZeroPortCounters(1);
  ZeroPortCounters(2);
  RefreshCounterGrid();
}

// Every question comes before the file is written: the export itself, the name, and then
// overwriting. Declining any of them ends the command without a workbook.
void TfrmCounterPanel::acExportToExcelExecute() {
  if (platform::message_box(KorvexText::tr("Export to Excel file?"), KorvexText::tr("Message"),
                            platform::Buttons::OkCancel,
                            platform::Icon::Question) != platform::Answer::Ok)
    return;
  controls::FileDialogRequest request;
  request.mode = controls::FileDialogRequest::Mode::Save;
  request.parent = this;
  request.title = KorvexText::tr("Save Couner Report...");
  request.filters = {"*.xlsx"};
  request.default_suffix = "xlsx";
  request.confirm_overwrite = false;  // asked below for the final name
  const std::optional<controls::FileDialogChoice> choice = chooseFile(request);
  if (!choice || choice->file.empty()) return;
  const std::filesystem::path file = ExportFileName(choice->file);
  const int c = strGrid->CurrentCol();
  const int r = strGrid->CurrentRow();
  // The sheet is made from the grid, so the highlight is taken off first. The guard puts it back
  // on each way out, including a refused overwrite and a failed export.
  HighlightSelection(c, r, c, r, false);
  const AtExit restore{[&] { HighlightSelection(c, r, c, r, true); }};
  if (!controls::ConfirmOverwrite(file)) return;
  controls::WorkbookSheet sheet = controls::GridSheet(*strGrid);
  // Chooses the number format of a cell, or none for labels, for entries above the first counter
  // and for rows past the last one. The sheet's row is a grid position and is turned into an entry
  // first, so the formats follow moved rows. The total column starts its numbers at an entry of
  // its own.
  sheet.cell_format = [this](int col, int row) -> std::optional<controls::WorkbookFormat> {
    if (col < 1 || row >= kRowCount) return std::nullopt;
    const int entry = Rows.EntryAtGridRow(row);
    const int first = col == kTotalColumn ? kFirstTotalEntry : kFirstCounterEntry;
    if (entry < first || entry > kLastCounterEntry) return std::nullopt;
    const RowSource source = CounterRows()[static_cast<size_t>(entry)].source;
    // Utilization is exported with two decimals, other counters as whole numbers with thousands
    // separators.
    if (source == RowSource::RxUtilization || source == RowSource::TxUtilization)
      return controls::WorkbookFormat{controls::WorkbookKind::Decimal, "#,##0.00"};
    return controls::WorkbookFormat{controls::WorkbookKind::Integer, "#,##0"};
  };
  std::string why;
  if (!controls::ExportWorkbook(file, sheet, &why)) {
    platform::message_box(
        platform::fill_text(KorvexText::tr("Export to %1 fail: %2"), {file.string(), why}),
        KorvexText::tr("Error"), platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  // The result is not needed: OpenWorkbook shows its own box on failure, and the workbook is
  // already written.
  OpenWorkbook(file);
}

void TfrmCounterPanel::tbnFontClick() {
  if (const std::optional<QFont> font = chooseFont(strGrid->Table()->font(), this))
    strGrid->SetCellFont(*font);
}

// Gives a size of 0 or more, or nothing after telling the user why. "-5" becomes 0, an empty text
// brings the warning, and a text that is not a number is reported as a conversion error.
std::optional<int> TfrmCounterPanel::AskSize(const char* title, const char* prompt, int current) {
  const std::string shown = std::to_string(current);
  const platform::InputBoxAnswer a = platform::input_box(title, prompt, shown);
  // A cancelled box leaves its first text, which is used all the same.
  const std::string text = a.ok ? a.text : shown;
  if (text.empty()) {
    platform::message_box(KorvexText::tr("invalid value"), KorvexText::tr("warning"));
    return std::nullopt;
  }
  try {
    return std::max(0, controls::decimal_int_or_throw(text));
  } catch (const controls::EConvertError& e) {
    controls::report_convert_error(e);
    return std::nullopt;
  }
}

// The prompt starts from column 1's width. As Cancel returns that width too, cancelling still
// applies it as the default.
void TfrmCounterPanel::tbnAdjustColumnWidthClick() {
  const std::optional<int> width = AskSize(KorvexText::tr("Please input the Width of Column:"),
                                           KorvexText::tr("Column Width"), strGrid->ColWidth(1));
  if (!width) return;
  strGrid->SetDefaultColWidth(*width);
  // The label column keeps its fixed 150 pixels whatever default was chosen.
  strGrid->SetColWidth(0, kLabelColumnWidth);
}

void TfrmCounterPanel::tbnAdjustRowHeightClick() {
  const std::optional<int> height = AskSize(KorvexText::tr("Please input the Heigth of Row:"),
                                            KorvexText::tr("Row Height"), strGrid->RowHeight(1));
  if (!height) return;
  // The refresh takes the height of shown rows from this default, so setting only the rows would
  // last until the next tick.
  strGrid->SetDefaultRowHeight(*height);
  // This also opens rows hidden at height 0; the next refresh hides them again. The header row
  // keeps its height.
  for (int row = 1; row < strGrid->RowCount(); ++row) strGrid->SetRowHeight(row, *height);
}

void TfrmCounterPanel::tbShowItemClick() {
  frmCounterPanelSelect->PrepareTree();
  ShowAsMdiChild(frmCounterPanelSelect, this, std::nullopt, QSize(280, 400));
}

// The flag leads and the button follows it, which also overrides the button's own toggling on a
// click. The rows themselves change at the next refresh.
void TfrmCounterPanel::tbHideZeroClick() {
  HideZeroRows = !HideZeroRows;
  tbHideZero->setChecked(HideZeroRows);
}

void TfrmCounterPanel::StartWriteStatisticstofile1Click() {
  setWindowTitle(KorvexText::tr("Counter Window-Recording Statisctics..."));
  // Made at the first use and then kept, because each statistics tick asks this form for the file
  // name.
  if (!frmWriteStatisticsToFile) frmWriteStatisticsToFile = new TfrmWriteStatisticsToFile(this);
  ShowAsMdiChild(frmWriteStatisticsToFile, this, std::nullopt, std::nullopt);
}

void TfrmCounterPanel::StopWriteStatisticstofile1Click() {
  // The number is raised before use, so the next recording begins at 1 again.
  StatisticsRecordNo = 0;
  setWindowTitle(KorvexText::tr("Counter Window"));
  TimerWriteStatisticsToFile->stop();
}

// Starts a recording, or changes the interval of a running one. Clearing the failure flag lets the
// new run show its warning box once more.
void TfrmCounterPanel::StartStatisticsTimer(int interval_ms) {
  statistics_interval_ms_ = interval_ms;
  statistics_failure_shown_ = false;
  // A writer that is on without ticks still shows as running.
  TimerWriteStatisticsToFile->start(interval_ms > 0 ? interval_ms
                                                    : std::numeric_limits<int>::max());
}

// Each tick takes one record number and appends one line per port, both under that number. It does
// nothing while another tick is still open, while the interval is 0 or less, or before the form
// exists.
void TfrmCounterPanel::TimerWriteStatisticsToFileTimer() {
  // The "Create File?" box runs the event loop: no second tick starts inside it.
  if (statistics_tick_running_ || statistics_interval_ms_ <= 0 || !frmWriteStatisticsToFile) return;
  static constexpr std::string_view kHandler = "TimerWriteStatisticsToFileTimer";
  RunGuardedTimerHandler(kHandler, [this] {
    statistics_tick_running_ = true;
    // The message boxes below run the event loop. With the refresh stopped, the texts cannot
    // change between the start of the tick and the writing of its lines.
    TimerRefreshCounter->stop();
    // Runs on the early return after a successful write as well as on an exception. Without it one
    // failure would leave the flag set and block all later ticks.
    const AtExit done{[this] {
      TimerRefreshCounter->start();
      statistics_tick_running_ = false;
    }};
    // Raised even if the write then fails, so ticks that wrote nothing leave a gap in the numbers.
    ++StatisticsRecordNo;
    const std::filesystem::path file = frmWriteStatisticsToFile->FileName();
    std::error_code ec;
    bool header = false;
    // An empty name is treated like a missing file. The answer only decides whether a header is
    // requested; the append is tried in either case.
    if (file.empty() || !std::filesystem::exists(file, ec))
      header = platform::message_box(KorvexText::tr("Create File?"), KorvexText::tr("Message"),
                                     platform::Buttons::YesNo,
                                     platform::Icon::Question) == platform::Answer::Yes;
    // Taken once, so the lines of both ports carry the same time.
    const std::string time_text = LogTimeText();
    std::vector<std::string> lines;
    for (int col = 1; col <= 2; ++col)
      if (IsPortColumn(col))
        lines.push_back(StatisticsLine(StatisticsRecordNo, PortColumnTexts(col), time_text));
    if (AppendStatistics(file, lines, header) == AppendResult::Appended) {
      // A successful write arms the box again, so a later failure is shown anew.
      statistics_failure_shown_ = false;
      return;
    }
    if (!statistics_failure_shown_) {
      statistics_failure_shown_ = true;
      platform::message_box(
          platform::fill_text(KorvexText::tr("Write Statistics to file %1 fail!"), {file.string()}),
          KorvexText::tr("Warning"), platform::Buttons::Ok, platform::Icon::Warning);
    }
    // The box is shown once; every tick that wrote nothing is logged.
    LogTimerHandlerFailure(kHandler);
  });
}

}  // namespace counters
