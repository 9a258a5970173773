/*
 * Keeps the address entries in the grid itself and moves them between grid rows, entry windows and
 * exported files. New and Edit open a window and connect its ResultReady to Collect, which appends
 * a row or overwrites the edited one. The list can change while such a window is open, so an edit
 * carries a persistent index and the book_ count to tell whether its row still stands. EntryCount
 * separates real entries from the spare empty row and has to change together with the rows, with
 * UpdateButtons called whenever it reaches or leaves zero. Export reads the rows back as texts and
 * passes the resulting bytes to WriteBookFile.
 */
#include "controls/address_book_frame.h"

#include "controls/address_book_file.h"
#include "controls/address_entry_form.h"
#include "controls/child_window.h"
#include "controls/design_font.h"
#include "controls/widget_text.h"
#include "controls/vm_grid.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <system_error>

namespace controls {
namespace {

// A column's header in the program's language; the files keep the English one.
QString ShownHeader(int col) {
  // The header text doubles as the translation key, so col must be a valid column, 0 to 6; the
  // array access is unchecked.
  return QString::fromUtf8(
      KorvexText::tr(AddressColumnHeaders()[static_cast<std::size_t>(col)].c_str()));
}

QToolButton* SpeedButton(const QString& caption, const QString& hint, QStyle::StandardPixmap icon,
                         QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  button->setToolTip(hint);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  // A click leaves the keyboard focus where it was, for example in the grid.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// The widest texts each column is to show whole: its header, a full address in the widest
// digits, the longest medium and type names. Names and descriptions are free text.
QStringList WidestTexts(int col) {
  QStringList texts = {ShownHeader(col)};
  // Which digit is widest depends on the font, so a text is added for each of the 16 digits; with
  // 8 and 12 the first is "00000000.000000000000".
  const auto hex_digits = [&texts](int before_dot, int after_dot) {
    for (const QChar digit : QStringLiteral("0123456789ABCDEF")) {
      QString text(before_dot, digit);
      if (after_dot > 0) text += u'.' + QString(after_dot, digit);
      texts << text;
    }
  };
  // These are the English names from the tables, the same texts the cells hold, so they are
  // measured without translation.
  const auto names = [&texts](std::span<const std::string_view> table) {
    for (const std::string_view name : table) texts << ToQString(std::string(name));
  };
  switch (col) {
    case 1: names(AddressMediumTexts()); break;
    case 2: hex_digits(12, 0); break;
    case 3: texts << QStringLiteral("255.255.255.255"); break;
    case 4: hex_digits(8, 12); break;
    case 5: names(AddressTypeTexts()); break;
    default: break;
  }
  return texts;
}

// Restores the cursor however the write ends.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  // Override cursors form a stack, so a copy would restore once too often and take away a cursor
  // set elsewhere.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

FileDialogRequest BookFileRequest(FileDialogRequest::Mode mode, QWidget* parent,
                                  const std::filesystem::path& folder) {
  FileDialogRequest request;
  request.mode = mode;
  request.parent = parent;
  request.folder = folder;
  request.filters = {QString(KorvexText::tr("CSV (Comma delimited)")) + " (*.csv)",
                     QString(KorvexText::tr("Text (Tab delimited)")) + " (*.txt)",
                     QString(KorvexText::tr("Formatted Text (Space delimited)")) + " (*.prn)"};
  return request;
}

bool WriteBookFile(const std::filesystem::path& file, std::string_view bytes, int cut_fields) {
  bool written = false;
  {
    // The inner block ends before any message box opens, so the user answers it with the normal
    // cursor.
    const WaitCursor busy;
    written = WriteFileBytes(file, bytes);
  }
  if (!written) {
    platform::message_box(
        platform::fill_text(KorvexText::tr("Cannot create file %1"), {file.string()}),
        KorvexText::tr("Error"), platform::Buttons::Ok, platform::Icon::Error);
    return false;
  }
  // Reached only after a successful write; a count of 0 means that no field was shortened and
  // nothing is said.
  if (cut_fields > 0)
    platform::message_box(
        platform::fill_text(KorvexText::tr("%1 written. %2 field(s) longer than 30 "
                                           "characters were cut to 30 "
                                           "characters to fit their columns."),
                            {file.string(), std::to_string(cut_fields)}),
        KorvexText::tr("Export"), platform::Buttons::Ok, platform::Icon::Information);
  return true;
}

TfrmRavikAddrBook::TfrmRavikAddrBook(QWidget* parent) : QWidget(parent) {
  sbtnNewAddr =
      SpeedButton(KorvexText::tr("New"), KorvexText::tr("New Address"), QStyle::SP_FileIcon, this);
  sbtnEditAddr = SpeedButton(KorvexText::tr("Edit"), KorvexText::tr("Edit Address"),
                             QStyle::SP_FileDialogDetailedView, this);
  sbtnDeleteAddr = SpeedButton(KorvexText::tr("Delete"), KorvexText::tr("Delete Address"),
                               QStyle::SP_DialogDiscardButton, this);
  sbtnDeleteAll = SpeedButton(KorvexText::tr("Delete All"), KorvexText::tr("Delete All Addresses"),
                              QStyle::SP_TrashIcon, this);
  sbtnSortItems =
      SpeedButton(KorvexText::tr("Sort"), KorvexText::tr("Sort Items"), QStyle::SP_ArrowDown, this);
  sbtnExport = SpeedButton(KorvexText::tr("Export"), KorvexText::tr("Export"),
                           QStyle::SP_DialogSaveButton, this);

  AdvStringGrid1 = new TVMGrid(this);
  AdvStringGrid1->SetColCount(kAddressColumns);
  AdvStringGrid1->SetFixedRows(1);
  // The header row plus the one empty row that an empty book keeps. The header texts are not set
  // here but by ClearEntries.
  AdvStringGrid1->SetRowCount(2);
  AdvStringGrid1->SetDefaultColWidth(kDesignColumnWidth);
  AdvStringGrid1->SetDefaultRowHeight(21);
  AdvStringGrid1->SetCellDragging(true);
  AdvStringGrid1->SetSortDirection(Qt::AscendingOrder);
  // Set before the columns are fitted, because the fit measures with the table's current font.
  UseDesignFont(this);
  FitColumnsToTheirTexts();

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(2);
  for (QToolButton* b :
       {sbtnNewAddr, sbtnEditAddr, sbtnDeleteAddr, sbtnDeleteAll, sbtnSortItems, sbtnExport})
    buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addLayout(buttons);
  layout->addWidget(AdvStringGrid1);
  // EntryCount is still 0, so just New starts enabled.
  UpdateButtons();

  connect(AdvStringGrid1, &TVMGrid::SelectCell, this, &TfrmRavikAddrBook::AdvStringGrid1SelectCell);
  connect(sbtnNewAddr, &QToolButton::clicked, this, &TfrmRavikAddrBook::sbtnNewAddrClick);
  connect(sbtnEditAddr, &QToolButton::clicked, this, &TfrmRavikAddrBook::sbtnEditAddrClick);
  connect(sbtnDeleteAddr, &QToolButton::clicked, this, &TfrmRavikAddrBook::sbtnDeleteAddrClick);
  connect(sbtnDeleteAll, &QToolButton::clicked, this, &TfrmRavikAddrBook::sbtnDeleteAllClick);
  connect(sbtnSortItems, &QToolButton::clicked, this, &TfrmRavikAddrBook::sbtnSortItemsClick);
  connect(sbtnExport, &QToolButton::clicked, this, &TfrmRavikAddrBook::sbtnExportClick);
}

// Gives each column the larger of the design width and its widest sample text. A text that needs
// 131 pixels in a table with grid lines makes the column 132 wide, while one that needs 60 leaves
// it at 100.
void TfrmRavikAddrBook::FitColumnsToTheirTexts() {
  const QTableWidget* table = AdvStringGrid1->Table();
  const QStyle* style = table->style();
  // Measured as the view measures a cell, its margins included, plus the grid line.
  QStyleOptionViewItem cell;
  cell.initFrom(table->viewport());
  cell.font = table->font();
  cell.fontMetrics = QFontMetrics(cell.font);
  // Without this flag the style takes the cell to have no text and leaves the text out of the
  // size.
  cell.features = QStyleOptionViewItem::HasDisplay;
  const int grid_line = table->showGrid() ? 1 : 0;
  for (int col = 0; col < kAddressColumns; ++col) {
    int width = kDesignColumnWidth;
    for (const QString& text : WidestTexts(col)) {
      cell.text = text;
      const QSize whole = style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, {}, table);
      width = std::max(width, whole.width() + grid_line);
    }
    AdvStringGrid1->SetColWidth(col, width);
  }
}

// Raising book_ first makes edits still open on the old entries void. The headers are written
// again on each call, and the buttons are left to the caller, who may append entries before
// calling UpdateButtons.
void TfrmRavikAddrBook::ClearEntries() {
  ++book_;
  AdvStringGrid1->ClearNormalCells();
  for (int col = 0; col < kAddressColumns; ++col)
    AdvStringGrid1->SetCells(col, 0, ShownHeader(col));
  AdvStringGrid1->SetRowCount(2);
  EntryCount = 0;
}

void TfrmRavikAddrBook::AppendEntry(const AddressFields& fields) {
  ++EntryCount;
  // An empty book already has its spare row: the first entry finds 2 rows for EntryCount 1 and
  // fills row 1. The second finds 2 rows for EntryCount 2, so row 2 is inserted.
  if (AdvStringGrid1->RowCount() <= EntryCount) AdvStringGrid1->InsertRow(EntryCount);
  for (int col = 0; col < kAddressColumns; ++col)
    AdvStringGrid1->SetCells(col, EntryCount, ToQString(fields[static_cast<std::size_t>(col)]));
}

// Takes a grid row, where the first entry is row 1 and row 0 would give the headers as shown; the
// row is not checked here.
AddressFields TfrmRavikAddrBook::RowFields(int row) const {
  AddressFields fields;
  for (int col = 0; col < kAddressColumns; ++col)
    fields[static_cast<std::size_t>(col)] = ToText(AdvStringGrid1->Cells(col, row));
  return fields;
}

void TfrmRavikAddrBook::UpdateButtons() {
  const bool any = EntryCount >= 1;
  for (QToolButton* b : {sbtnEditAddr, sbtnDeleteAddr, sbtnDeleteAll, sbtnSortItems, sbtnExport})
    b->setEnabled(any);
}

// Keeps whatever cell the grid reports, even the spare empty row, so code that uses SelectedRow as
// an entry tests it with IsEntryRow first.
void TfrmRavikAddrBook::AdvStringGrid1SelectCell(int col, int row) {
  SelectedCol = col;
  SelectedRow = row;
}

TfrmNewEditAddr* TfrmRavikAddrBook::LastEntryForm() const { return last_form_.data(); }

// The pointer is a QPointer, so it turns null when the window is destroyed; a second New or Edit
// makes it follow the newer window.
TfrmNewEditAddr* TfrmRavikAddrBook::OpenEntryForm() {
  auto* form = new TfrmNewEditAddr;
  last_form_ = form;
  return form;
}

void TfrmRavikAddrBook::sbtnNewAddrClick() {
  TfrmNewEditAddr* form = OpenEntryForm();
  // The number is a preview of the next row: with 7 entries the window shows "08".
  form->PrepareNew(EntryNumberText(EntryCount + 1));
  // A new entry has no row to return to, so the index is empty; Collect looks at neither the index
  // nor the book count when it adds.
  connect(form, &TfrmNewEditAddr::ResultReady, this,
          [this, form] { Collect(form, QPersistentModelIndex(), book_); });
  ShowChildWindowCentred(form, this);
}

void TfrmRavikAddrBook::sbtnEditAddrClick() {
  if (!IsEntryRow(SelectedRow)) return;
  TfrmNewEditAddr* form = OpenEntryForm();
  form->PrepareEdit(EntryNumberText(SelectedRow), RowFields(SelectedRow));
  const QAbstractItemModel* model = AdvStringGrid1->Table()->model();
  // The model does not count the header row, so grid row 3 is model row 2. A persistent index
  // moves along when rows above it are removed and becomes invalid when its own row goes.
  const QPersistentModelIndex edited(model->index(SelectedRow - AdvStringGrid1->FixedRows(), 0));
  // book_ is copied now, at opening, so that Collect can compare it with the count at saving time.
  connect(form, &TfrmNewEditAddr::ResultReady, this,
          [this, form, edited, book = book_] { Collect(form, edited, book); });
  ShowChildWindowCentred(form, this);
}

// Runs once for each ResultReady. Add and Next keeps the window open for another entry, while Add
// and Save close it.
void TfrmRavikAddrBook::Collect(TfrmNewEditAddr* form, const QPersistentModelIndex& edited,
                                unsigned book) {
  const int code = form->ResultCode;
  // Cleared once read, so the same result cannot be taken a second time.
  form->ResultCode = TfrmNewEditAddr::NothingToCollect;
  if (code == TfrmNewEditAddr::AddAndNext || code == TfrmNewEditAddr::Add) {
    // The limit is checked at the moment of adding, because entries may have come in since the
    // window opened: at 99 one more fits, at 100 it is refused. The window then stays open.
    if (EntryCount + 1 > kMaxAddressEntries) {
      platform::message_box(KorvexText::tr("100 Addresses at most!"), KorvexText::tr("Warning"),
                            platform::Buttons::Ok, platform::Icon::Error);
      return;
    }
    AppendEntry(FieldsOf(form->Entry));
    UpdateButtons();
    if (code == TfrmNewEditAddr::Add) CloseChildWindow(form);
    return;
  }
  if (code != TfrmNewEditAddr::Save) return;
  // Back from model row to grid row by adding the header row. The -1 for a removed row fails
  // IsEntryRow below.
  const int row = edited.isValid() ? edited.row() + AdvStringGrid1->FixedRows() : -1;
  // The entry may have been deleted, or the whole book replaced, while the window was open.
  if (book == book_ && IsEntryRow(row)) {
    const AddressFields fields = FieldsOf(form->Entry);
    for (int col = 0; col < kAddressColumns; ++col)
      AdvStringGrid1->SetCells(col, row, ToQString(fields[static_cast<std::size_t>(col)]));
  }
  // The window closes even if its entry is gone; the edit is then dropped without touching another
  // row.
  CloseChildWindow(form);
}

void TfrmRavikAddrBook::sbtnDeleteAddrClick() {
  if (EntryCount == 0) return;
  if (EntryCount < 2) {
    // The last entry is cleared, not removed, to keep the spare row. Its persistent index
    // therefore stays valid, and only the raised book_ stops an open edit from writing into the
    // empty row. This branch does not depend on the selection.
    ++book_;
    AdvStringGrid1->ClearNormalCells();
    EntryCount = 0;
    UpdateButtons();
    return;
  }
  if (!IsEntryRow(SelectedRow)) return;
  // At least two entries exist here, so at least one remains: the grid keeps its two rows and the
  // buttons stay enabled.
  AdvStringGrid1->RemoveRow(SelectedRow);
  --EntryCount;
}

// Any answer but Yes, closing the box included, leaves the book as it is.
void TfrmRavikAddrBook::sbtnDeleteAllClick() {
  if (platform::message_box(KorvexText::tr("Are you sure?"), KorvexText::tr("Delete All Addresses"),
                            platform::Buttons::YesNo,
                            platform::Icon::Warning) != platform::Answer::Yes)
    return;
  ClearEntries();
  UpdateButtons();
}

void TfrmRavikAddrBook::sbtnSortItemsClick() {
  // The direction flips before sorting, so repeated clicks on the same column alternate between
  // the two orders.
  AdvStringGrid1->SetSortDirection(AdvStringGrid1->SortDirection() == Qt::AscendingOrder
                                       ? Qt::DescendingOrder
                                       : Qt::AscendingOrder);
  AdvStringGrid1->SortByColumn(SelectedCol);
}

// Returns no value when the dialog is cancelled, when the filter index names no format or when the
// user declines to replace a file. Nothing is written or created here.
std::optional<std::pair<std::filesystem::path, AddressFileFormat>>
TfrmRavikAddrBook::ChooseFileToWrite() {
  FileDialogRequest request = BookFileRequest(FileDialogRequest::Mode::Save, this, DialogFolder);
  // The dialog would ask about the name typed, not the one written: asked below instead.
  request.confirm_overwrite = false;
  const std::optional<FileDialogChoice> choice = ChooseFile(request);
  if (!choice) return std::nullopt;
  const std::optional<AddressFileFormat> format = FormatOfFilterIndex(choice->filter_index);
  if (!format) return std::nullopt;
  // The extension is settled before the existence test, so the question names the file that will
  // really be written.
  const std::filesystem::path file = WithFormatExtension(choice->file, *format);
  // symlink_status looks at a link itself, so a link whose target is missing still counts as
  // existing. The error code keeps a failed query from throwing; it then counts as not existing.
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(file, error)) &&
      platform::message_box(
          platform::fill_text(KorvexText::tr("%1 already exists.\nDo you want to replace it?"),
                              {file.string()}),
          KorvexText::tr("Confirm Save As"), platform::Buttons::YesNo,
          platform::Icon::Warning) != platform::Answer::Yes)
    return std::nullopt;
  return std::pair{file, *format};
}

// The chosen format travels on as a filter index, so the format values and the filter indexes have
// to agree.
void TfrmRavikAddrBook::sbtnExportClick() {
  if (const auto target = ChooseFileToWrite())
    ExportAddressBook(target->first, static_cast<int>(target->second));
}

// Writes without asking about an existing file; that question belongs to ChooseFileToWrite. An
// index without a format writes nothing.
void TfrmRavikAddrBook::ExportAddressBook(const std::filesystem::path& file, int filter_index) {
  const std::optional<AddressFileFormat> format = FormatOfFilterIndex(filter_index);
  if (!format) return;
  // The header row in English as every book file has it, whatever the grid shows.
  std::vector<AddressFields> rows = {AddressColumnHeaders()};
  // Bounded by EntryCount and not by the grid's row count, which would export the spare row of an
  // empty book.
  for (int row = 1; row <= EntryCount; ++row) rows.push_back(RowFields(row));
  int cut_fields = 0;
  const std::string bytes = GridFileText(rows, *format, &cut_fields);
  // The result is not needed, since WriteBookFile has already told the user about a failure.
  WriteBookFile(file, bytes, cut_fields);
}

}  // namespace controls
