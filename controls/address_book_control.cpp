/*
 * Connects the address book's frame with book files and with arrays of records. The entries live
 * in the frame's grid, from row 1 on. Both ways of loading a file end in ReadBook, which has the
 * file read and checked before it clears the grid, so a rejected file costs no entries. Saving
 * takes the records the caller passes in, not the rows of the grid.
 */
#include "controls/address_book_control.h"

#include "controls/address_book_file.h"
#include "controls/address_book_frame.h"
#include "controls/widget_text.h"
#include "controls/vm_grid.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <QVBoxLayout>

#include <algorithm>

namespace controls {

TVMRavik_AddressBook::TVMRavik_AddressBook(QWidget* parent)
    : QWidget(parent), AddrBookFrame(new TfrmRavikAddrBook(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(AddrBookFrame);
  AddrBookFrame->ClearEntries();
  AddrBookFrame->AdvStringGrid1->SetCurrentCell(0, 1);
  // GetCurrentCellValue reads these two fields and not the grid's own selection, so they must name
  // the cell selected above.
  AddrBookFrame->SelectedCol = 0;
  AddrBookFrame->SelectedRow = 1;
}

bool TVMRavik_AddressBook::Initialize(const std::filesystem::path& folder) {
  // An empty path keeps the folder that was set before.
  if (folder.empty()) return false;
  AddrBookFrame->DialogFolder = folder;
  return true;
}

int TVMRavik_AddressBook::ReadBook(const std::filesystem::path& file, const char* missing_message) {
  const AddressFileContents contents = ReadAddressBookFile(file);
  // A file of no known format would read as an empty book: the book as it stands is kept.
  if (contents.status == AddressFileStatus::UnknownFormat) return 0;
  if (contents.status == AddressFileStatus::Missing) {
    platform::message_box(missing_message, KorvexText::tr("Warning"), platform::Buttons::Ok,
                          platform::Icon::Error);
    return 0;
  }
  // A refused file is reported at once, a damaged but readable one only after the grid has been
  // refilled, so the message describes what has already happened.
  const auto report_damage = [&contents] {
    if (contents.damage)
      platform::message_box(platform::damage_text(*contents.damage), KorvexText::tr("Error"),
                            platform::Buttons::Ok, platform::Icon::Error);
  };
  // A file that is no book leaves the book as it stands.
  if (contents.status == AddressFileStatus::Refused) {
    report_damage();
    return 0;
  }
  AddrBookFrame->ClearEntries();
  for (const AddressFields& fields : contents.entries) AddrBookFrame->AppendEntry(fields);
  AddrBookFrame->UpdateButtons();
  report_damage();
  return 1;
}

int TVMRavik_AddressBook::SetAddressBook(const std::filesystem::path& file) {
  return ReadBook(file, KorvexText::tr("Specified file does not exist!"));
}

int TVMRavik_AddressBook::LoadAddressBook() {
  const std::optional<FileDialogChoice> choice = AddrBookFrame->ChooseFile(
      BookFileRequest(FileDialogRequest::Mode::Open, this, AddrBookFrame->DialogFolder));
  if (!choice) return 0;
  return ReadBook(choice->file, KorvexText::tr("Specified file does not exists!"));
}

bool TVMRavik_AddressBook::GetAddressBook(std::span<T_AddressBook> room, uint16_t& count) const {
  // With room for 10 records and 25 entries in the book, n is 10 and rows 1 to 10 are copied.
  const auto n = std::min(room.size(), static_cast<std::size_t>(AddrBookFrame->EntryCount));
  for (std::size_t i = 0; i < n; ++i)
    room[i] = RecordOf(AddrBookFrame->RowFields(static_cast<int>(i) + 1));
  count = static_cast<uint16_t>(n);
  return true;
}

int TVMRavik_AddressBook::SyncAddressBook(std::span<const T_AddressBook> records) {
  // The old entries go first, whatever follows: an empty span leaves an empty book.
  AddrBookFrame->ClearEntries();
  for (const T_AddressBook& record : records) {
    // The limit counts entries taken, not records seen, so nameless records do not use it up: of
    // 150 records with 60 nameless ones, all 90 others get in.
    if (AddrBookFrame->EntryCount == kMaxAddressEntries) break;
    if (!record.Name.empty()) AddrBookFrame->AppendEntry(FieldsOf(record));
  }
  AddrBookFrame->UpdateButtons();
  return 1;
}

int TVMRavik_AddressBook::SaveAddressBook(std::span<const T_AddressBook> records) {
  const auto target = AddrBookFrame->ChooseFileToWrite();
  if (!target) return 0;
  int cut_fields = 0;
  // The text is complete before WriteBookFile is called, which also receives the number of fields
  // cut to fit fixed columns.
  const std::string bytes = RecordsFileText(records, target->second, &cut_fields);
  return WriteBookFile(target->first, bytes, cut_fields) ? 1 : 0;
}

std::string TVMRavik_AddressBook::GetCurrentCellValue() const {
  return ToText(
      AddrBookFrame->AdvStringGrid1->Cells(AddrBookFrame->SelectedCol, AddrBookFrame->SelectedRow));
}

}  // namespace controls
