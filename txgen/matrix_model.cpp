// The matrix's cells, its Select All boxes, the editing commands and the row commands.
#include "txgen/matrix_model.h"

#include "controls/convert_error.h"
#include "core/settings/settings_file.h"
#include "platform/ui_text.h"

#include <algorithm>

namespace txgen {

namespace {

// The header row 0 and the spare row 129 count as inside. SetText, SetBox and ClearCell ask this
// before they use At, which has no check of its own.
bool InGrid(int col, int row) {
  return col >= 0 && col < kMatrixCols && row >= 0 && row < kMatrixGridRows;
}

// An IP header offset that is no number counts as none: such a row is no IP packet.
bool HasIpHeaderOffset(const std::string& text) {
  return controls::parse_decimal_int(text).value_or(0) != 0;
}

std::optional<MatrixMessage> ConversionBox(const controls::EConvertError& error) {
  return MatrixMessage{error.shown(), KorvexText::tr("Error")};
}

}  // namespace

// Any port number but 1 becomes 2, so port_ is a valid index for the per-port modified flag.
MatrixModel::MatrixModel(int port) : port_(port == 1 ? 1 : 2) {
  for (int col = 0; col < kMatrixCols; ++col)
    cells_[0][static_cast<size_t>(col)].text = MatrixColumnHeader(col);
  // With no matrix rows, 0 checked of 0 counts as all, so each Select All box starts checked.
  SyncSelectAllBoxes();
}

const MatrixCell& MatrixModel::Cell(int col, int row) const {
  // The result is a reference, so the empty cell for outside positions has to outlive the call.
  static const MatrixCell kNone;
  if (!InGrid(col, row)) return kNone;
  return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

MatrixCell& MatrixModel::At(int col, int row) {
  return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

const std::string& MatrixModel::Text(int col, int row) const { return Cell(col, row).text; }

void MatrixModel::SetText(int col, int row, std::string text) {
  if (InGrid(col, row)) At(col, row).text = std::move(text);
}

bool MatrixModel::HasBox(int col, int row) const { return Cell(col, row).has_box; }

bool MatrixModel::Checked(int col, int row) const {
  const MatrixCell& cell = Cell(col, row);
  return cell.has_box && cell.checked;
}

// The cell's text stays. Callers turning a "Y" or "N" into a box empty the text themselves.
void MatrixModel::SetBox(int col, int row, bool checked) {
  if (!InGrid(col, row)) return;
  MatrixCell& cell = At(col, row);
  cell.has_box = true;
  cell.checked = checked;
}

void MatrixModel::ClearCell(int col, int row) {
  if (InGrid(col, row)) At(col, row) = MatrixCell{};
}

void MatrixModel::ClearRow(int row) {
  for (int col = 0; col < kMatrixCols; ++col) ClearCell(col, row);
}

// Starts at row 1 so that the headers survive.
void MatrixModel::ClearFrameRows(int last_row) {
  for (int row = 1; row <= last_row; ++row) ClearRow(row);
}

// The number cell is left to the caller: InsertRow renumbers afterwards, AddFrames writes the
// number itself.
void MatrixModel::FillNewRow(int row) {
  if (row < 1 || row >= kMatrixGridRows) return;
  for (const int col : kFlagColumns) SetBox(col, row, false);
  SetText(kColPreamble, row, "8");
  SetText(kColLength, row, "60");
  SetText(kColPattern, row, kDefaultPattern);
  SetText(kColGap, row, "96");
  SetText(kColIpHeaderOffset, row, "0");
}

// All 128 slots get a number, with or without a pattern. Rows carry their number cell along when
// they move, so each row command ends up here.
void MatrixModel::RenumberRows() {
  for (int row = 1; row <= kMatrixFrameRows; ++row) SetText(kColNo, row, std::to_string(row));
  SetText(kColNo, kMatrixSpareRow, "");
}

// Counted afresh at each call, so a changed Pattern cell takes effect at once. Patterns in rows 1,
// 2 and 4 give 2: row 4 is outside the matrix until row 3 has one.
int MatrixModel::CountMatrixRows() const {
  int n = 0;
  while (n < kMatrixFrameRows && !Text(kColPattern, n + 1).empty()) ++n;
  return n;
}

std::vector<CellBreach> MatrixModel::CellBreaches(bool selected_only) const {
  std::vector<CellBreach> breaches;
  const int n = CountMatrixRows();
  for (int row = 1; row <= n; ++row) {
    // Only the Select column decides here; the other flags have no say.
    if (selected_only && !Checked(kColSelect, row)) continue;
    for (const int col : {kColPreamble, kColLength, kColGap}) {
      if (!WithinCellLimits(col, Text(col, row)))
        breaches.push_back(CellBreach{row, col, Text(col, row)});
    }
  }
  return breaches;
}

void MatrixModel::MarkModified() { SetMatrixModified(port_, 1); }

int MatrixModel::CountChecked(int col, int n) const {
  int count = 0;
  for (int row = 1; row <= n; ++row) count += Checked(col, row) ? 1 : 0;
  return count;
}

void MatrixModel::SetColumnOfMatrixRows(int col, bool checked) {
  const int n = CountMatrixRows();
  for (int row = 1; row <= n; ++row) {
    // Rows without an IP header offset are passed over, so their box keeps its state whichever way
    // the column is set.
    if (col == kColIpChecksumError && !HasIpHeaderOffset(Text(kColIpHeaderOffset, row))) continue;
    SetBox(col, row, checked);
  }
}

// Derives the boxes from the rows, the reverse of ClickSelectAll, which drives the rows from a
// box. It neither marks the port modified nor changes info_enabled_.
void MatrixModel::SyncSelectAllBoxes() {
  const int n = CountMatrixRows();
  for (int box = 0; box < kFlagBoxes; ++box) {
    select_all_[static_cast<size_t>(box)] =
        CountChecked(kFlagColumns[static_cast<size_t>(box)], n) == n;
  }
  total_selected_ = CountChecked(kColSelect, n);
}

// The coupling recurses one level at most: unchecking Append CRC calls the error boxes with false,
// and checking an error box calls Append CRC with true, and neither of those calls leads to
// another.
void MatrixModel::ClickSelectAll(FlagBox box, bool checked) {
  const auto index = static_cast<size_t>(box);
  switch (box) {
    case FlagBox::Select:
      SetColumnOfMatrixRows(kColSelect, checked);
      // No recount is needed, as the Select column is set in every matrix row without exception.
      total_selected_ = checked ? CountMatrixRows() : 0;
      info_enabled_ = checked;
      break;
    case FlagBox::AppendCrc:
      if (!checked) {
        for (const FlagBox error :
             {FlagBox::CrcError, FlagBox::DribbleError, FlagBox::AlignError}) {
          if (SelectAllChecked(error)) ClickSelectAll(error, false);
        }
      }
      SetColumnOfMatrixRows(kColAppendCrc, checked);
      break;
    case FlagBox::CrcError:
    case FlagBox::AlignError:
    case FlagBox::DribbleError:
      // The coupling is between these boxes only: a single row may carry an error without CRC.
      if (checked && !SelectAllChecked(FlagBox::AppendCrc))
        ClickSelectAll(FlagBox::AppendCrc, true);
      SetColumnOfMatrixRows(FlagColumn(box), checked);
      break;
    case FlagBox::IpChecksumError: SetColumnOfMatrixRows(kColIpChecksumError, checked); break;
  }
  // Stored whatever the rows hold, even if the IP checksum column passed some over; the next
  // SyncSelectAllBoxes goes by the rows again.
  select_all_[index] = checked;
  MarkModified();
}

// Goes through ClickSelectAll so that columns, total and modified flag follow. Append CRC comes
// before the error boxes and takes them along, so the loop then finds those already off.
void MatrixModel::UncheckSelectAllBoxes() {
  for (int box = 0; box < kFlagBoxes; ++box) {
    if (select_all_[static_cast<size_t>(box)]) ClickSelectAll(static_cast<FlagBox>(box), false);
  }
}

// The coupling of the Select All boxes does not apply to single cells; only this column's Select
// All box is recomputed.
void MatrixModel::ClickCellBox(int col, int row, bool checked) {
  const std::optional<FlagBox> box = FlagBoxOfColumn(col);
  if (!box || !HasBox(col, row)) return;
  SetBox(col, row, checked);
  const int n = CountMatrixRows();
  const int count = CountChecked(col, n);
  select_all_[static_cast<size_t>(*box)] = count == n;
  if (*box == FlagBox::Select) {
    total_selected_ = count;
    info_enabled_ = count > 0;
  }
  // A box below the matrix rows can be toggled too, but it is not part of what Apply takes, so the
  // port is not marked.
  if (row >= 1 && row <= n) MarkModified();
}

// Toggles nothing itself; the box change comes through ClickCellBox. Only a click in the number
// column moves selected_row_, on which Insert, Delete and Copy work.
CellClickEffect MatrixModel::ClickCell(int col, int row) {
  CellClickEffect effect;
  const int n = CountMatrixRows();
  const bool matrix_row = row >= 1 && row <= n;
  if (col == kColNo && matrix_row) {
    effect.row_chosen = true;
    selected_row_ = row;
  }
  if (col == kColIpChecksumError && matrix_row &&
      !HasIpHeaderOffset(Text(kColIpHeaderOffset, row))) {
    effect.box = MatrixMessage{
        KorvexText::tr(
            "The specified packet pattern is not an IP packet, please modify it as an IP packet."),
        KorvexText::tr("Note")};
  }
  if (matrix_row) MarkModified();
  return effect;
}

MatrixEditorKind MatrixModel::EditorFor(int col, int row) const {
  if (col != kColPattern) return MatrixEditorKind::Text;
  return row >= 1 && row <= CountMatrixRows() ? MatrixEditorKind::PatternButton
                                              : MatrixEditorKind::GridDefault;
}

std::optional<bool> MatrixModel::CanEditCell(int col, int row) const {
  if (col != kColIpChecksumError || row < 1 || row > CountMatrixRows()) return std::nullopt;
  return HasIpHeaderOffset(Text(kColIpHeaderOffset, row));
}

// The three number columns take digits and Backspace only, so no sign or decimal point can be
// typed there. Outside the matrix rows every key is refused.
bool MatrixModel::KeyPasses(int col, int row, char key) const {
  if (row < 1 || row > CountMatrixRows()) return false;
  if (col == kColPreamble || col == kColLength || col == kColGap) {
    return (key >= '0' && key <= '9') || key == '\b';
  }
  return true;
}

std::optional<MatrixMessage> MatrixModel::CommitEdit(int col, int row, std::string text) {
  if (!InGrid(col, row)) return std::nullopt;
  edit_col_ = col;
  edit_row_ = row;
  // A text typed below the matrix does not stay, so typing a pattern there cannot add a row.
  if (row < 1 || row > CountMatrixRows()) {
    SetText(col, row, "");
    return std::nullopt;
  }
  // Stored before the correction, which may throw: the cell then keeps what the user typed and the
  // pattern is untouched.
  SetText(col, row, text);
  try {
    CellCorrection corrected = CorrectCellText(col, text, Text(kColPattern, row));
    SetText(col, row, std::move(corrected.text));
    // Length and pattern change together here, so that the pattern fits the corrected length.
    if (corrected.pattern) SetText(kColPattern, row, std::move(*corrected.pattern));
  } catch (const controls::EConvertError& error) {
    return ConversionBox(error);
  }
  return std::nullopt;
}

std::optional<MatrixMessage> MatrixModel::CheckPatternEdit(int row) const {
  if (IsPatternText(Text(kColPattern, row))) return std::nullopt;
  return MatrixMessage{KorvexText::tr("Invalid pattern format!"), KorvexText::tr("Warnings")};
}

// With no row chosen selected_row_ is 0 and nothing happens. Inserting at 3 turns the old row 3
// into row 4.
void MatrixModel::InsertRow() {
  const int at = selected_row_;
  if (at < 1 || at > kMatrixFrameRows) return;
  // The old spare row falls off the end; the last frame row becomes the spare row.
  std::move_backward(cells_.begin() + at, cells_.begin() + kMatrixSpareRow, cells_.end());
  // The move leaves its source strings unspecified and its boxes in place, so the slot is emptied
  // before it is filled.
  ClearRow(at);
  FillNewRow(at);
  RenumberRows();
  SyncSelectAllBoxes();
}

// The spare row moves up into row 128, so a delete right after an insert at the same row brings
// back the frame the insert had pushed out.
void MatrixModel::DeleteRow() {
  const int at = selected_row_;
  if (at < 1 || at > kMatrixFrameRows) return;
  std::move(cells_.begin() + at + 1, cells_.end(), cells_.begin() + at);
  // Row 129 was moved from but nothing was moved into it.
  ClearRow(kMatrixSpareRow);
  RenumberRows();
  SyncSelectAllBoxes();
}

void MatrixModel::MoveRow(int from, int to) {
  const auto move = [this](int a, int b) {
    if (a < 1 || b < 1 || a > kMatrixFrameRows || b > kMatrixFrameRows || a == b) return;
    if (a < b) {
      // The rows between shift by one towards the gap: moving 2 to 5 makes rows 3, 4 and 5 into 2,
      // 3 and 4. The other branch is the mirror image.
      std::rotate(cells_.begin() + a, cells_.begin() + a + 1, cells_.begin() + b + 1);
    } else {
      std::rotate(cells_.begin() + b, cells_.begin() + a, cells_.begin() + a + 1);
    }
  };
  move(from, to);
  // Counted after the move, because taking a row out of the matrix shortens it. With 5 matrix
  // rows, dragging row 2 to 50 leaves 4, and the row then goes from 50 to 5.
  const int n = CountMatrixRows();
  if (to > n + 1) move(to, n + 1);
  RenumberRows();
}

void MatrixModel::ClearAll() { ClearFrameRows(kMatrixSpareRow); }

std::optional<MatrixMessage> MatrixModel::AddFramesRefusal() const {
  if (CountMatrixRows() < kMatrixFrameRows) return std::nullopt;
  return MatrixMessage{KorvexText::tr("Matrix already contains 128 frames!"),
                       KorvexText::tr("Warnings")};
}

// Meant for a matrix that AddFramesRefusal lets through: with 120 rows the range reads 1 ~ 8.
std::string MatrixModel::AddFramesPrompt() const {
  return platform::fill_text(KorvexText::tr("Enter the number of added frames (1 ~ %1):"),
                             {std::to_string(kMatrixFrameRows - CountMatrixRows())});
}

std::optional<MatrixMessage> MatrixModel::AddFrames(const std::string& answer) {
  if (const auto refusal = AddFramesRefusal()) return refusal;
  const int n = CountMatrixRows();
  const MatrixMessage invalid{KorvexText::tr("Invalid input"), KorvexText::tr("Warning")};
  if (answer.empty()) return invalid;
  int count = 0;
  try {
    count = controls::decimal_int_or_throw(answer);
  } catch (const controls::EConvertError& error) {
    return ConversionBox(error);
  }
  // Checked before the first row is written, so an answer that is too large adds nothing. It also
  // keeps n + i within the frame slots.
  if (count > kMatrixFrameRows - n) return invalid;
  for (int i = 1; i <= count; ++i) {
    SetText(kColNo, n + i, std::to_string(n + i));
    FillNewRow(n + i);
  }
  // New rows come with clear boxes, so a Select All box that was on has to go off.
  SyncSelectAllBoxes();
  return std::nullopt;
}

// Goes by the number cell, not the pattern: a numbered slot without a frame may be copied.
std::optional<MatrixMessage> MatrixModel::CopyRefusal() const {
  if (!Text(kColNo, selected_row_).empty()) return std::nullopt;
  return MatrixMessage{KorvexText::tr("Can't copy an empty row!"), KorvexText::tr("Warning")};
}

std::string MatrixModel::CopyText(int left, int top, int right, int bottom) const {
  std::string text;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      if (col > left) text += '\t';
      const MatrixCell& cell = Cell(col, row);
      // The box is written only when there is no text, so a header in a flag column is copied as
      // text. Positions outside the grid come out as empty fields.
      if (cell.has_box && cell.text.empty()) {
        text += cell.checked ? "Y" : "N";
      } else {
        text += cell.text;
      }
    }
    text += "\r\n";
  }
  return text;
}

void MatrixModel::Paste(int left, int top, std::string_view text) {
  int row = top;
  for (const std::string_view line : settings::split_lines(text)) {
    // A line outside the frame rows is dropped but still counts: pasted at row 0, the first line
    // is lost and the second goes to row 1.
    if (row >= 1 && row <= kMatrixFrameRows) {
      int col = left;
      bool wrote = false;
      size_t field_start = 0;
      // The end position itself is allowed, so that a trailing tab still yields its last, empty
      // field: "8\t" writes "8" and then an empty text.
      while (field_start <= line.size()) {
        size_t field_end = line.find('\t', field_start);
        if (field_end == std::string_view::npos) field_end = line.size();
        const std::string_view field = line.substr(field_start, field_end - field_start);
        if (col >= 0 && col < kMatrixCols) {
          wrote = true;
          if (IsFlagColumn(col) && (field == "Y" || field == "N")) {
            SetBox(col, row, field == "Y");
            SetText(col, row, "");
          } else {
            // Other text in a flag column is stored as text and leaves the cell's box, if it has
            // one, unchanged.
            SetText(col, row, std::string(field));
          }
        }
        ++col;
        field_start = field_end + 1;
      }
      // Checked after the fields, so a number from the clipboard wins and only an empty cell is
      // filled.
      if (wrote && Text(kColNo, row).empty()) SetText(kColNo, row, std::to_string(row));
    }
    ++row;
  }
  // Once at the end, since pasted patterns can change the row count as well as the boxes.
  SyncSelectAllBoxes();
}

}  // namespace txgen
