/*
 * Builds one port's transmit matrix window and keeps its widgets in step with model_, which holds
 * the rows, the transmit mode and the count. Input goes from a widget's signal through a handler
 * to the model, and ShowModel() carries the model back to the grid and the controls. That way back
 * sets off signals too: showing_ silences them for the Select All boxes, while the transmit
 * controls' handlers do run. RunSequence() runs work as one device sequence, and its running_
 * count lets closeEvent() put off a close until that work has returned.
 */
#include "txgen/matrix_window.h"

#include "controls/input_filter.h"
#include "controls/vm_grid.h"
#include "core/sequence_guard.h"
#include "platform/ui_text.h"
#include "txgen/ifg_converter_view.h"
#include "txgen/packet_edit_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <utility>

namespace txgen {
namespace {

// Indexed by column number. If kMatrixCols grows without a new entry here, the added column gets
// width 0, since missing array elements are zero.
constexpr std::array<int, kMatrixCols> kDesignWidths = {48,  100, 100, 100, 100, 101,
                                                        100, 100, 100, 100, 125, 65};
constexpr int kRowHeight = 16;
constexpr int kFixedRowHeight = 21;

// Each takes its text translated.
QLabel* AddLabel(QWidget* parent, const char* text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->move(x, y);
  return label;
}

QGroupBox* AddGroup(QWidget* parent, const char* title, const QRect& at) {
  auto* group = new QGroupBox(title, parent);
  group->setGeometry(at);
  return group;
}

// Button may be any widget built from a text and a parent; here these are push buttons, radio
// buttons and check boxes. The parent owns the result.
template <typename Button>
Button* AddButton(QWidget* parent, const char* text, const QRect& at) {
  auto* button = new Button(text, parent);
  button->setGeometry(at);
  return button;
}

}  // namespace

// The order matters: BuildControls() creates the grid and the pop-up menu that BuildGrid() uses,
// and signals are connected only after that, so the initial values set while building run no
// handlers. ShowModel() comes last, when the handlers are in place.
TfrmMatrix::TfrmMatrix(int port, QWidget* parent) : QWidget(parent), model_(port) {
  setWindowTitle(QString::fromStdString(
      platform::fill_text(KorvexText::tr("Matrix Setup_Port %1"), {std::string(1, PortLetter())})));
  editRowPattern = EditRowPattern;
  // The layout is made for an 11-pixel font.
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  resize(788, 412);
  BuildControls();
  BuildGrid();
  ConnectControls();
  ConnectGrid();
  // Both ports are marked, not only the port of this window.
  SetMatrixModified(1, 1);
  SetMatrixModified(2, 1);
  // FormCreate: a 60-byte frame of 8 preamble bytes in %Utilization at 100 Mbit/s.
  VMIFGConverter1->SetViewType(1);
  VMIFGConverter1->SetUnitDisplay(8, 60, 6, 1, 4);
  ShowModel();
}

TfrmMatrix::~TfrmMatrix() = default;

void TfrmMatrix::BuildControls() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setGeometry(0, 0, 788, 29);
  ToolBar1->setIconSize(QSize(16, 16));
  QStyle* look = style();
  // The hint serves twice, as the action's text and as its tool tip.
  auto tool = [this, look](QStyle::StandardPixmap icon, const char* hint) {
    QAction* action = ToolBar1->addAction(look->standardIcon(icon), hint);
    action->setToolTip(hint);
    return action;
  };
  ToolBar1->addSeparator();
  tlbtnDefault = tool(QStyle::SP_BrowserReload, KorvexText::tr("Load default"));
  tlbtnOpen = tool(QStyle::SP_DialogOpenButton, KorvexText::tr("Load from file..."));
  tbnLoadENC = tool(QStyle::SP_FileDialogContentsView, KorvexText::tr("Load from .dts file"));
  ToolBar1->addSeparator();
  tlbtnXls = tool(QStyle::SP_FileDialogDetailedView, KorvexText::tr("Export to Excel format"));
  tlbtnMtx = tool(QStyle::SP_DialogSaveButton, KorvexText::tr("Export to Matrix format"));
  ToolBar1->addSeparator();
  tlbtnClear = tool(QStyle::SP_DialogResetButton, KorvexText::tr(" Clear all"));
  tlbtnAdd = tool(QStyle::SP_FileDialogNewFolder, KorvexText::tr("Add new frames"));
  tlbtnSetWidth =
      tool(QStyle::SP_ToolBarHorizontalExtensionButton, KorvexText::tr("Set Column Width"));
  ToolBar1->addSeparator();
  tlbtnStart = new QToolButton(ToolBar1);
  tlbtnStart->setText(KorvexText::tr("Start"));
  tlbtnStart->setCheckable(true);
  ToolBar1->addWidget(tlbtnStart);
  tlbtnStop = new QToolButton(ToolBar1);
  tlbtnStop->setText(KorvexText::tr("Stop"));
  ToolBar1->addWidget(tlbtnStop);

  gbInformation = new QGroupBox(this);
  // The heights add up to the window's 412 pixels: the tool bar takes 29, this box 367 (down to
  // 396) and the progress bar the last 16.
  gbInformation->setGeometry(0, 29, 788, 367);
  AdvStringGrid1 = new controls::TVMGrid(gbInformation);
  AdvStringGrid1->setGeometry(8, 12, 766, 189);
  btnOkay = AddButton<QPushButton>(gbInformation, KorvexText::tr("Apply Matrix Settings"),
                                   {8, 208, 140, 25});

  gbTx_Mode = AddGroup(gbInformation, KorvexText::tr("Tx mode"), {8, 238, 140, 120});
  rbContinuous = AddButton<QRadioButton>(gbTx_Mode, KorvexText::tr("Continuous"), {8, 18, 120, 20});
  rbContinuous->setChecked(true);
  rbSetCounter =
      AddButton<QRadioButton>(gbTx_Mode, KorvexText::tr("Set counter"), {8, 44, 120, 20});
  edt_counter = new QLineEdit(QStringLiteral("1"), gbTx_Mode);
  edt_counter->setGeometry(8, 70, 120, 21);
  edt_counter->setMaxLength(10);
  // Matches the Continuous button checked above; ShowTxControls() enables the field when the model
  // is in the counter mode.
  edt_counter->setEnabled(false);

  gbInfo = AddGroup(gbInformation, KorvexText::tr("Selected Entries"), {156, 206, 330, 154});
  AddLabel(gbInfo, KorvexText::tr("Total selected"), 8, 22);
  EdtSelected = new QLineEdit(QStringLiteral("0"), gbInfo);
  EdtSelected->setGeometry(100, 18, 60, 21);
  // For display only: ShowSelectAllBoxes() writes the model's total here.
  EdtSelected->setEnabled(false);
  AddLabel(gbInfo, KorvexText::tr("Tx rate pre-calculate"), 8, 46);
  AddLabel(gbInfo, KorvexText::tr("(selected entries)"), 8, 60);
  btnViewUtilization =
      AddButton<QPushButton>(gbInfo, KorvexText::tr("Pre-calculate "), {170, 46, 100, 25});
  gbUtilization = AddGroup(gbInfo, KorvexText::tr("Tx Frame Rate Setup"), {8, 78, 314, 72});
  VMIFGConverter1 = new TVMIFGConverter(gbUtilization);
  VMIFGConverter1->setGeometry(6, 12, 160, 58);
  lblSpeed = AddLabel(gbUtilization, KorvexText::tr("Speed Mode: 100M"), 176, 18);
  btnSet = AddButton<QPushButton>(gbUtilization, KorvexText::tr("Apply"), {176, 38, 70, 25});

  gbSelectAll = AddGroup(gbInformation, KorvexText::tr("Select All "), {494, 206, 170, 154});
  // The order must follow the values of FlagBox, because the index of a box is cast to FlagBox
  // when it is clicked and when it is shown. Box i sits at y = 18 + 22 * i, so the sixth starts at
  // 128 and ends at 148, inside the group's 154.
  const char* const box_texts[kFlagBoxes] = {
      KorvexText::tr("Select"),        KorvexText::tr("Append CRC"),
      KorvexText::tr("CRC Error"),     KorvexText::tr("Alignment Error"),
      KorvexText::tr("Dribble Error"), KorvexText::tr("IP Checksum Error")};
  for (int i = 0; i < kFlagBoxes; ++i)
    select_all_boxes_[i] =
        AddButton<QCheckBox>(gbSelectAll, box_texts[i], {8, 18 + 22 * i, 154, 20});
  chkSelected = select_all_boxes_[0];
  chkCRC_Bit = select_all_boxes_[1];
  chkCRC_Error = select_all_boxes_[2];
  chkAlign_Error = select_all_boxes_[3];
  chkDribble_Error = select_all_boxes_[4];
  chkIPChksum_Error = select_all_boxes_[5];

  gbTxBERT = AddGroup(gbInformation, KorvexText::tr("TxBERT"), {672, 206, 108, 50});
  chkTxBERT = AddButton<QCheckBox>(gbTxBERT, KorvexText::tr("Enable"), {8, 20, 90, 20});

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setGeometry(0, 396, 788, 16);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);

  PopupMenu1 = new QMenu(this);
  Copyselectedcells1 = PopupMenu1->addAction(KorvexText::tr("Copy selected cells"));
  Pastselectedcells1 = PopupMenu1->addAction(KorvexText::tr("Paste selected cells"));
  InsertRow1 = PopupMenu1->addAction(KorvexText::tr("Insert Row"));
  DeleteRow1 = PopupMenu1->addAction(KorvexText::tr("Delete Row"));
  // Needs the four actions above to exist already. They start disabled, as no row has been chosen
  // yet.
  SetRowItemsEnabled(false);
  BuildHideColumnMenu();
}

// The column items of the pop-up's "Hide Column" submenu, which stays invisible, as does its
// "Selected" item.
void TfrmMatrix::BuildHideColumnMenu() {
  HideColumn1 = PopupMenu1->addMenu(KorvexText::tr("Hide Column"));
  HideColumn1->menuAction()->setVisible(false);
  struct Item {
    const char* text;
    int col;
  };
  // The table is constant, so it keeps the untranslated texts; tr() is applied as each action is
  // made.
  static constexpr Item kItems[] = {
      {KORVEX_TEXT_NOOP("KorvexText", "Selected"), kColSelect},
      {KORVEX_TEXT_NOOP("KorvexText", "Preamble"), kColPreamble},
      {KORVEX_TEXT_NOOP("KorvexText", "Packet Length"), kColLength},
      {KORVEX_TEXT_NOOP("KorvexText", "Pattern"), kColPattern},
      {KORVEX_TEXT_NOOP("KorvexText", "Frame Gap"), kColGap},
      {KORVEX_TEXT_NOOP("KorvexText", "CRC Bit"), kColAppendCrc},
      {KORVEX_TEXT_NOOP("KorvexText", "CRC Error"), kColCrcError},
      {KORVEX_TEXT_NOOP("KorvexText", "Alignment Error"), kColAlignError},
      {KORVEX_TEXT_NOOP("KorvexText", "Dribble Error"), kColDribbleError},
  };
  for (const Item& item : kItems) {
    QAction* action = HideColumn1->addAction(KorvexText::tr(item.text));
    action->setCheckable(true);
    if (item.col == kColSelect) action->setVisible(false);
    // Captured by value, so each action keeps its own column after the loop has moved on.
    const int col = item.col;
    connect(action, &QAction::triggered, this, [this, col] { HideColumnClick(col); });
  }
}

// A column item toggles its own check mark (the action does) and hides a shown column or
// shows a hidden one.
void TfrmMatrix::HideColumnClick(int col) {
  // Goes by the grid's state and not by the check mark. Items start unchecked while their columns
  // are shown, so a mark stands for a hidden column.
  AdvStringGrid1->SetColHidden(col, !AdvStringGrid1->ColHidden(col));
}

void TfrmMatrix::BuildGrid() {
  controls::TVMGrid& grid = *AdvStringGrid1;
  grid.SetColCount(kMatrixCols);
  grid.SetRowCount(kMatrixGridRows);
  grid.SetFixedCols(1);
  // In the end only header row 0 keeps this height, because RestoreLayout() sets every row from 1
  // on. Column widths are written in the loop below and not in RestoreLayout(), which runs again
  // at each refresh.
  grid.SetDefaultRowHeight(kFixedRowHeight);
  for (int col = 0; col < kMatrixCols; ++col) {
    grid.SetColWidth(col, kDesignWidths[col]);
    grid.SetCells(col, 0, QString::fromStdString(MatrixColumnHeader(col)));
  }
  for (int col : {kColPreamble, kColLength, kColPattern, kColGap, kColIpHeaderOffset})
    grid.SetColumnEditable(col, true);
  grid.SetRangeSelection(true);
  grid.SetColumnSizing(true);
  grid.SetRowMoving(true);
  grid.SetRowKeys(true);
  grid.SetPopupMenu(PopupMenu1);
  grid.SetSelectionShown(false);
  RestoreLayout();
}

// Run by BuildGrid() and again by each ShowCells(), so the counts, the row heights and the hidden
// offset column are put back before cells are written. The spare row stays in the grid at height
// 0, out of sight.
void TfrmMatrix::RestoreLayout() {
  controls::TVMGrid& grid = *AdvStringGrid1;
  grid.SetColCount(kMatrixCols);
  grid.SetRowCount(kMatrixGridRows);
  for (int row = 1; row < kMatrixGridRows; ++row)
    grid.SetRowHeight(row, row == kMatrixSpareRow ? 0 : kRowHeight);
  grid.SetColHidden(kColIpHeaderOffset, true);
}

void TfrmMatrix::ConnectControls() {
  connect(btnOkay, &QPushButton::clicked, this, [this] { btnOkayClick(); });
  connect(tlbtnStart, &QToolButton::clicked, this, [this] {
    // The button shows pressed only when Start says so.
    tlbtnStart->setChecked(!tlbtnStart->isChecked());
    tlbtnStartClick();
  });
  connect(tlbtnStop, &QToolButton::clicked, this, [this] { tlbtnStopClick(); });
  // A radio button's click handler runs when it becomes checked, by the user or the loader.
  connect(rbContinuous, &QRadioButton::toggled, this, [this](bool checked) {
    // Changing the mode makes both radio buttons emit toggled; the test drops the one that was
    // switched off, so one change runs one handler.
    if (checked) rbContinuousClick();
  });
  connect(rbSetCounter, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) rbSetCounterClick();
  });
  connect(edt_counter, &QLineEdit::textChanged, this, [this](const QString& text) {
    // The model gets the text first, so the handler that follows finds the new count there.
    // textChanged also fires when the program sets the text, not only on typing.
    model_.SetCounterText(text.toStdString());
    rbSetCounterClick();
  });
  // Returns an accepted key unchanged and a null QChar for others: '7' stays '7', 'x' becomes
  // null. Backspace arrives as a character too and has to be let through.
  const controls::CharFilter digits = [](QChar key) {
    return (key >= QChar('0') && key <= QChar('9')) || key == QChar('\b') ? key : QChar();
  };
  controls::InstallInputFilter(*edt_counter, digits);
  controls::InstallInputFilter(*EdtSelected, digits);
  // Sends the field's events through eventFilter(), which is how the window learns that the field
  // lost the focus.
  edt_counter->installEventFilter(this);
  connect(chkTxBERT, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetTxBert(on);
    SetPortModified();
  });
  connect(btnViewUtilization, &QPushButton::clicked, this, [this] { btnViewUtilizationClick(); });
  connect(btnSet, &QPushButton::clicked, this, [this] { btnSetClick(); });
  for (int i = 0; i < kFlagBoxes; ++i)
    connect(select_all_boxes_[i], &QCheckBox::toggled, this, [this, i](bool checked) {
      // ShowSelectAllBoxes() also triggers this signal; without the test, a mere refresh would be
      // taken for a click on the box.
      if (!showing_) SelectAllClick(static_cast<FlagBox>(i), checked);
    });
  connect(tlbtnDefault, &QAction::triggered, this, [this] { tlbtnDefaultClick(); });
  connect(tlbtnOpen, &QAction::triggered, this, [this] { tlbtnOpenClick(); });
  connect(tbnLoadENC, &QAction::triggered, this, [this] { tbnLoadENCClick(); });
  connect(tlbtnXls, &QAction::triggered, this, [this] { tlbtnXlsClick(); });
  connect(tlbtnMtx, &QAction::triggered, this, [this] { tlbtnMtxClick(); });
  connect(tlbtnClear, &QAction::triggered, this, [this] { tlbtnClearClick(); });
  connect(tlbtnAdd, &QAction::triggered, this, [this] { tlbtnAddClick(); });
  connect(tlbtnSetWidth, &QAction::triggered, this, [this] { tlbtnSetWidthClick(); });
  connect(Copyselectedcells1, &QAction::triggered, this, [this] { Copyselectedcells1Click(); });
  connect(Pastselectedcells1, &QAction::triggered, this, [this] { Pastselectedcells1Click(); });
  connect(InsertRow1, &QAction::triggered, this, [this] { InsertRow1Click(); });
  connect(DeleteRow1, &QAction::triggered, this, [this] { DeleteRow1Click(); });
}

// Acts on the focus loss but passes the event on; returning true here would keep it from the field
// itself.
bool TfrmMatrix::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edt_counter && event->type() == QEvent::FocusOut) edt_counterExit();
  return QWidget::eventFilter(watched, event);
}

int TfrmMatrix::Port() const { return model_.port(); }

// Any port other than 1 gives 'B'.
char TfrmMatrix::PortLetter() const { return Port() == 1 ? 'A' : 'B'; }

int TfrmMatrix::CountMatrixRows() const { return model_.CountMatrixRows(); }

void TfrmMatrix::SyncSelectAllBoxes() {
  model_.SyncSelectAllBoxes();
  ShowModel();
}

void TfrmMatrix::SetPortModified() { SetMatrixModified(Port(), 1); }

void TfrmMatrix::SetRowItemsEnabled(bool enabled) {
  for (QAction* item : {Copyselectedcells1, Pastselectedcells1, InsertRow1, DeleteRow1})
    item->setEnabled(enabled);
}

void TfrmMatrix::ShowModel() {
  ShowCells();
  ShowControls();
}

// showing_ covers the Select All boxes only. ShowTxControls() stays outside it because the
// handlers of its controls are to run.
void TfrmMatrix::ShowControls() {
  showing_ = true;
  ShowSelectAllBoxes();
  showing_ = false;
  ShowTxControls();
}

void TfrmMatrix::ShowCells() {
  RestoreLayout();
  // Starts at 1, since row 0 holds the headers written by BuildGrid(). The hidden spare row is
  // refreshed with the others.
  for (int row = 1; row < kMatrixGridRows; ++row) ShowRow(row);
}

// Only what differs is written, so a refresh after each command stays cheap.
void TfrmMatrix::ShowRow(int row) {
  controls::TVMGrid& grid = *AdvStringGrid1;
  // One check box that the model no longer has is enough to clear the whole row, hence the break.
  // The second loop compares with what the grid holds after that, so it writes back whatever the
  // clearing removed.
  for (int col = 0; col < kMatrixCols; ++col)
    if (!model_.HasBox(col, row) && grid.IsCheckBoxCell(col, row)) {
      grid.ClearRow(row);
      break;
    }
  for (int col = 0; col < kMatrixCols; ++col) {
    const MatrixCell& cell = model_.Cell(col, row);
    const QString text = QString::fromStdString(cell.text);
    if (grid.Cells(col, row) != text) grid.SetCells(col, row, text);
    // A box is written when the cell has none yet or when its check state differs from the
    // model's.
    if (cell.has_box &&
        (!grid.IsCheckBoxCell(col, row) || grid.CellChecked(col, row) != cell.checked))
      grid.SetCheckBoxCell(col, row, cell.checked);
  }
}

// Call it through ShowControls(): setChecked() emits toggled for each box that changes, and only
// showing_ keeps those from reaching SelectAllClick().
void TfrmMatrix::ShowSelectAllBoxes() {
  for (int i = 0; i < kFlagBoxes; ++i)
    select_all_boxes_[i]->setChecked(model_.SelectAllChecked(static_cast<FlagBox>(i)));
  EdtSelected->setText(QString::number(model_.total_selected()));
  gbInfo->setEnabled(model_.info_enabled());
}

// Changing these runs their handlers, as the user's change would.
void TfrmMatrix::ShowTxControls() {
  const bool continuous = model_.tx_mode() == TxMode::Continuous;
  // Checks the button that should be on instead of unchecking the other; the two share a group
  // box, so Qt switches the other one off.
  if (rbContinuous->isChecked() != continuous)
    (continuous ? rbContinuous : rbSetCounter)->setChecked(true);
  edt_counter->setEnabled(!continuous);
  const QString counter = QString::fromStdString(model_.counter_text());
  // Setting the text moves the cursor to the end and clears the undo history, so an equal text is
  // left alone while the user is typing.
  if (edt_counter->text() != counter) edt_counter->setText(counter);
  if (chkTxBERT->isChecked() != model_.tx_bert()) chkTxBERT->setChecked(model_.tx_bert());
}

// Returns false without running the work if this window is already inside a command or the guard
// cannot be had. A true result means that the work ran to its end.
bool TfrmMatrix::RunSequence(const std::function<void()>& work) {
  if (running_ > 0) return false;
  SequenceGuard guard;
  if (!guard.acquired()) return false;
  {
    // Counted down also when the work throws.
    struct Running {
      int& count;
      explicit Running(int& c) : count(c) { ++count; }
      ~Running() { --count; }
    } running(running_);
    work();
  }
  // Queued, not called directly: the guard is held until this function returns, and closeEvent()
  // needs a sequence of its own for StopWork(). With this as the context, the call is dropped if
  // the window is destroyed first.
  if (close_pending_) QTimer::singleShot(0, this, [this] { close(); });
  return true;
}

// The caller's sequence is already running, so closeEvent() must not ask for another; the flag
// makes it call StopWork() directly. Inside an MDI area the frame is closed, which in turn closes
// this widget. close() delivers its event before returning, so the flag can be reset right after.
void TfrmMatrix::CloseInSequence() {
  closing_in_sequence_ = true;
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
    frame->close();
  else
    close();
  closing_in_sequence_ = false;
}

// A close has three outcomes: put off while this window's command runs, refused if no sequence can
// be had, or accepted after StopWork(). Once accepted, closed_ lets later close events pass
// without stopping a second time.
void TfrmMatrix::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  // Freed only once its own command has returned.
  if (running_ > 0) {
    // RunSequence() reads this when the command ends and calls close() again from the event loop.
    close_pending_ = true;
    event->ignore();
    return;
  }
  // Cleared before the attempt, so a close refused below is not repeated by itself after some
  // later command.
  close_pending_ = false;
  if (closing_in_sequence_) {
    StopWork();
  } else if (!RunSequence([this] { StopWork(); })) {
    // A click inside another sequence is ignored.
    event->ignore();
    return;
  }
  event->accept();
  closed_ = true;
}

}  // namespace txgen
