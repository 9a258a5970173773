// The matrix window's grid: clicks, boxes, the editors, the key filter, the corrections, the
// pop-up menu, rows and the tool bar's editing commands.
#include "txgen/matrix_window.h"

#include "controls/convert_error.h"
#include "controls/vm_grid.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"
#include "txgen/matrix_pattern_edit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include <algorithm>

namespace txgen {
namespace {

// An empty optional shows nothing, so callers can hand over a model call's result unchecked.
void ShowMessage(const std::optional<MatrixMessage>& message) {
  if (message) platform::show_box(*message);
}

// One matrix row as the packet editor's hand-over writes it.
class PatternRow : public MatrixPatternRow {
 public:
  // The row number is fixed here and the model is held by reference, so the object fits one
  // hand-over only: inserting, deleting or moving rows meanwhile would make it write to the wrong
  // row.
  PatternRow(MatrixModel& model, int row, char port_letter)
      : model_(model), row_(row), port_letter_(port_letter) {}
  std::string LengthText() const override { return model_.Text(kColLength, row_); }
  void SetLengthText(const std::string& text) override { model_.SetText(kColLength, row_, text); }
  void SetPatternText(const std::string& text) override { model_.SetText(kColPattern, row_, text); }
  void ClearIpChecksumError() override {
    // A row whose cell has no box in this column is left alone instead of being given one.
    if (model_.HasBox(kColIpChecksumError, row_)) model_.SetBox(kColIpChecksumError, row_, false);
  }
  void SetIpHeaderOffsetText(const std::string& text) override {
    model_.SetText(kColIpHeaderOffset, row_, text);
  }
  // The value 1 is what Start looks for to apply the rows again before it transmits.
  void MarkPortModified() override { SetMatrixModified(model_.port(), 1); }
  char PortLetter() const override { return port_letter_; }

 private:
  MatrixModel& model_;
  int row_;
  char port_letter_;
};

}  // namespace

void TfrmMatrix::ConnectGrid() {
  controls::TVMGrid& grid = *AdvStringGrid1;
  // Only pattern cells get the editor with a button; the rest keep the default CellEditor.
  grid.SetEditorQuery([this](int col, int row) {
    controls::TVMGrid::CellEditor editor;
    if (model_.EditorFor(col, row) == MatrixEditorKind::PatternButton)
      editor.kind = controls::TVMGrid::CellEditor::Kind::EditButton;
    return editor;
  });
  // When the model gives no answer for a cell, value_or(true) lets the box be toggled; only an
  // explicit false blocks it.
  grid.SetCheckToggleQuery(
      [this](int col, int row) { return model_.CanEditCell(col, row).value_or(true); });
  connect(&grid, &controls::TVMGrid::ClickCell, this,
          [this](int col, int row) { GridClickCell(col, row); });
  connect(&grid, &controls::TVMGrid::CheckBoxClick, this,
          [this](int col, int row, bool checked) { GridCheckBoxClick(col, row, checked); });
  connect(&grid, &controls::TVMGrid::EditCommitted, this,
          [this](int col, int row) { GridEditCommitted(col, row); });
  connect(&grid, &controls::TVMGrid::EditorClosed, this,
          [this](int col, int row) { GridEditorClosed(col, row); });
  // The key travels by reference, so GridKeyPress can refuse it by changing it.
  connect(&grid, &controls::TVMGrid::KeyPress, this, [this](QChar& key) { GridKeyPress(key); });
  // The column is dropped because OpenPacketEditor works on kColPattern whichever cell raised the
  // signal.
  connect(&grid, &controls::TVMGrid::EllipsClick, this,
          [this](int, int row) { OpenPacketEditor(row); });
  connect(&grid, &controls::TVMGrid::AutoInsertRow, this,
          [this](int row) { GridRowInserted(row); });
  connect(&grid, &controls::TVMGrid::AutoDeleteRow, this, [this](int row) { GridRowDeleted(row); });
  connect(&grid, &controls::TVMGrid::RowMoved, this,
          [this](int from, int to) { GridRowMoved(from, to); });
}

// The model decides whether the click chose a row; the selection and the row commands follow that
// answer. The message comes last, when the grid already shows the new state.
void TfrmMatrix::GridClickCell(int col, int row) {
  const CellClickEffect effect = model_.ClickCell(col, row);
  AdvStringGrid1->SetSelectionShown(effect.row_chosen);
  SetRowItemsEnabled(effect.row_chosen);
  if (effect.row_chosen) AdvStringGrid1->SelectRows(row, 1);
  ShowMessage(effect.box);
}

void TfrmMatrix::GridCheckBoxClick(int col, int row, bool checked) {
  model_.ClickCellBox(col, row, checked);
  ShowModel();
}

// The cell being edited decides, so the first key typed into a cell counts for that cell.
void TfrmMatrix::GridKeyPress(QChar& key) {
  const controls::TVMGrid& grid = *AdvStringGrid1;
  // Characters from 0x80 up become '\0', which the next line refuses without asking the model: 'é'
  // (0xE9) is dropped, while '5' (0x35) goes on to KeyPasses. Control keys such as Backspace
  // (0x08) also go through KeyPasses, so it has to let them pass.
  const char typed = key.unicode() < 0x80 ? static_cast<char>(key.unicode()) : '\0';
  if (!typed || !model_.KeyPasses(grid.CurrentCol(), grid.CurrentRow(), typed)) key = QChar();
}

void TfrmMatrix::GridEditCommitted(int col, int row) {
  // The grid already holds the typed text at this point, so it is read from the cell. ShowRow
  // follows to replace it with what the model kept, which may differ from what was typed.
  ShowMessage(model_.CommitEdit(col, row, AdvStringGrid1->Cells(col, row).toStdString()));
  ShowRow(row);
}

void TfrmMatrix::GridEditorClosed(int col, int row) {
  // The signal comes for whichever editor closes, so the cell's kind is checked again before the
  // pattern check runs.
  if (model_.EditorFor(col, row) == MatrixEditorKind::PatternButton)
    ShowMessage(model_.CheckPatternEdit(row));
}

void TfrmMatrix::OpenPacketEditor(int row) {
  // The packet editor writes its results through pattern_row straight into the model. The local
  // cell only carries the starting text; the result is read back from the model below.
  PatternRow pattern_row(model_, row, PortLetter());
  std::string cell = model_.Text(kColPattern, row);
  editRowPattern(pattern_row, cell);
  // The open editor would put its old text back when it closes.
  AdvStringGrid1->SetLiveCell(kColPattern, row,
                              QString::fromStdString(model_.Text(kColPattern, row)));
  ShowModel();
}

void TfrmMatrix::SelectAllClick(FlagBox box, bool checked) {
  model_.ClickSelectAll(box, checked);
  ShowModel();
}

void TfrmMatrix::Copyselectedcells1Click() {
  // A refusal leaves the clipboard, the selection and the row commands as they were.
  if (const auto refusal = model_.CopyRefusal()) {
    ShowMessage(refusal);
    return;
  }
  const QRect range = AdvStringGrid1->SelectedRange();
  if (!range.isNull()) {
    // QRect's right and bottom are inclusive: a range three columns wide starting at column 2 is
    // passed as 2 to 4.
    QApplication::clipboard()->setText(QString::fromStdString(
        model_.CopyText(range.left(), range.top(), range.right(), range.bottom())));
  }
  AdvStringGrid1->SetSelectionShown(false);
  SetRowItemsEnabled(false);
}

void TfrmMatrix::Pastselectedcells1Click() {
  const QRect range = AdvStringGrid1->SelectedRange();
  // Only the top left corner of the selection is passed on, so its size does not limit what is
  // pasted.
  if (!range.isNull())
    model_.Paste(range.left(), range.top(), QApplication::clipboard()->text().toStdString());
  ShowModel();
  AdvStringGrid1->SetSelectionShown(false);
  SetRowItemsEnabled(false);
}

// The pop-up's Insert Row and Delete Row are the grid's own row commands on the chosen row.
void TfrmMatrix::InsertRow1Click() {
  // The grid's command works on its current cell, so that cell must move to the chosen row first.
  // The model is not touched here; it follows in GridRowInserted, through the AutoInsertRow
  // signal.
  AdvStringGrid1->SetCurrentCell(0, model_.selected_row());
  AdvStringGrid1->InsertCurrentRow();
}

void TfrmMatrix::DeleteRow1Click() {
  // As for inserting, the current cell decides which row goes, and the model follows in
  // GridRowDeleted.
  AdvStringGrid1->SetCurrentCell(0, model_.selected_row());
  AdvStringGrid1->DeleteCurrentRow();
}

// The model moves its rows as the grid did; a key on another row first chooses that row.
void TfrmMatrix::GridRowInserted(int row) {
  GridRowCommand(row, [this] { model_.InsertRow(); });
}

void TfrmMatrix::GridRowDeleted(int row) {
  GridRowCommand(row, [this] { model_.DeleteRow(); });
}

// Common path of the insert and delete signals, which arrive after the grid has changed its own
// rows. The model's commands take no row and act on its selected one, hence ChooseRow first.
void TfrmMatrix::GridRowCommand(int row, const std::function<void()>& command) {
  ChooseRow(row);
  // If the model did not accept the row as chosen, the command is skipped; ShowModel then still
  // runs and brings the grid back in line with the unchanged model.
  if (row == model_.selected_row()) command();
  ShowModel();
  AdvStringGrid1->SetSelectionShown(false);
  SetRowItemsEnabled(false);
}

// A row key acts on the current row, which need not be the one chosen by a click; choosing it
// marks nothing modified, as row commands do not.
void TfrmMatrix::ChooseRow(int row) {
  if (row == model_.selected_row()) return;
  // The click below may set the port's modified mark, so the mark is saved here and put back
  // afterwards. The click's effect is ignored, so a message it returns is not shown.
  const int modified = MatrixModified(Port());
  model_.ClickCell(kColNo, row);
  SetMatrixModified(Port(), modified);
}

void TfrmMatrix::GridRowMoved(int from, int to) {
  model_.MoveRow(from, to);
  ShowModel();
}

void TfrmMatrix::tlbtnClearClick() {
  if (platform::message_box(KorvexText::tr("Clear all settings?"), KorvexText::tr("Note"),
                            platform::Buttons::YesNo,
                            platform::Icon::Question) != platform::Answer::Yes)
    return;
  AdvStringGrid1->setFocus();
  model_.ClearAll();
  ShowModel();
}

void TfrmMatrix::tlbtnAddClick() {
  // The refusal is checked before the prompt, so nobody types a count that cannot be used.
  if (const auto refusal = model_.AddFramesRefusal()) {
    ShowMessage(refusal);
    return;
  }
  const platform::InputBoxAnswer answer =
      platform::input_box(KorvexText::tr("Add Frames"), model_.AddFramesPrompt(), "");
  // A cancelled box gives back its empty value.
  ShowMessage(model_.AddFrames(answer.ok ? answer.text : std::string()));
  ShowModel();
}

void TfrmMatrix::tlbtnSetWidthClick() {
  const platform::InputBoxAnswer answer =
      platform::input_box(KorvexText::tr("Please enter the width of column :"),
                          KorvexText::tr("Column Width (Max. width 1000)"),
                          std::to_string(AdvStringGrid1->ColWidth(kColPreamble)));
  // A cancelled box gives back the width it showed.
  const std::string text =
      answer.ok ? answer.text : std::to_string(AdvStringGrid1->ColWidth(kColPreamble));
  // Only an accepted box can be empty here, as a cancelled one was given a number above.
  if (text.empty()) {
    platform::message_box(KorvexText::tr("Invalid input"), KorvexText::tr("Warning"));
    return;
  }
  // Text that is no number becomes 1001, one past the limit, so it ends in the same warning and a
  // width of 1000. A negative number wraps to a large one: -1 becomes 65535 and is capped too.
  const std::optional<int32_t> value = controls::parse_decimal_int(text);
  // Held as a 16-bit width.
  int width = value ? static_cast<uint16_t>(*value) : 1001;
  if (width > 1000) {
    platform::message_box(KorvexText::tr("Maximum column width is 1000"), KorvexText::tr("Warning"),
                          platform::Buttons::Ok, platform::Icon::Warning);
    width = 1000;
  }
  // The loop covers all columns, so the exceptions must come after it: set earlier, the number
  // column's 35 would be overwritten.
  for (int col = 0; col < kMatrixCols; ++col) AdvStringGrid1->SetColWidth(col, width);
  AdvStringGrid1->SetColWidth(kColNo, 35);
  AdvStringGrid1->SetColHidden(kColIpHeaderOffset, true);
}

}  // namespace txgen
