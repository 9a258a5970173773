#pragma once
// The visible body of the address book: the seven-column list with its New, Edit, Delete,
// Delete All, Sort and Export buttons. Row 0 holds the column headers, rows 1 to EntryCount the
// entries; the list never has fewer than two rows, so an empty book shows one empty row.

#include "controls/address_book_file.h"
#include "controls/file_chooser.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <utility>
#include <string_view>
#include <vector>

class QToolButton;

namespace controls {

class TVMGrid;
class TfrmNewEditAddr;

class TfrmRavikAddrBook : public QWidget {
  Q_OBJECT

 public:
  // The width the columns were designed with; a column whose widest text needs more gets more.
  static constexpr int kDesignColumnWidth = 100;

  explicit TfrmRavikAddrBook(QWidget* parent = nullptr);

  // Headers in row 0, one empty entry row, no entries.
  void ClearEntries();
  // The fields as entry EntryCount + 1, adding its row when needed; the caller keeps the limit.
  void AppendEntry(const AddressFields& fields);
  AddressFields RowFields(int row) const;
  // Edit, Delete, Delete All, Sort and Export are enabled exactly while there is an entry.
  void UpdateButtons();
  // Writes the header row and the entries as they stand; filter index 1 csv, 2 txt, 3 prn.
  void ExportAddressBook(const std::filesystem::path& file, int filter_index);
  // Asks for a file to write with the save dialog; the name takes the chosen filter's extension,
  // and the user is asked before that file is replaced.
  std::optional<std::pair<std::filesystem::path, AddressFileFormat>> ChooseFileToWrite();
  // The entry window New or Edit opened last, while it is open.
  TfrmNewEditAddr* LastEntryForm() const;

  void AdvStringGrid1SelectCell(int col, int row);
  void sbtnNewAddrClick();
  void sbtnEditAddrClick();
  void sbtnDeleteAddrClick();
  void sbtnDeleteAllClick();
  void sbtnSortItemsClick();
  void sbtnExportClick();

  QToolButton* sbtnNewAddr;
  QToolButton* sbtnEditAddr;
  QToolButton* sbtnSortItems;
  QToolButton* sbtnDeleteAddr;
  QToolButton* sbtnDeleteAll;
  QToolButton* sbtnExport;
  TVMGrid* AdvStringGrid1;

  int EntryCount = 0;
  int SelectedCol = 0;
  int SelectedRow = 1;
  // Where the open and save dialogs start.
  std::filesystem::path DialogFolder;
  FileChooser ChooseFile = ChooseFileWithDialog;

 private:
  TfrmNewEditAddr* OpenEntryForm();
  void FitColumnsToTheirTexts();
  // Takes the result the window reported. An edit goes to the row it was opened for, if that
  // entry is still in the book.
  void Collect(TfrmNewEditAddr* form, const QPersistentModelIndex& edited, unsigned book);
  bool IsEntryRow(int row) const { return row >= 1 && row <= EntryCount; }

  QPointer<TfrmNewEditAddr> last_form_;
  // Counts the times the whole book was replaced or emptied, so a pending edit can tell.
  unsigned book_ = 0;
};

// An open or save dialog for book files, filters csv, txt and prn as indexes 1 to 3.
FileDialogRequest BookFileRequest(FileDialogRequest::Mode mode, QWidget* parent,
                                  const std::filesystem::path& folder);
// Writes a book file; false, after telling the user, when it could not be written. When fields
// were cut to their columns, the user is told once it is written.
bool WriteBookFile(const std::filesystem::path& file, std::string_view bytes, int cut_fields);

}  // namespace controls
