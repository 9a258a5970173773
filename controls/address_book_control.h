#pragma once
// The address book control: holds the book in its frame, reads it from a book file, hands it
// out as records and writes it back. The capture setup takes dragged cells from it.

#include "controls/address_book_records.h"

#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace controls {

class TfrmRavikAddrBook;

class TVMRavik_AddressBook : public QWidget {
  Q_OBJECT

 public:
  static constexpr int ColumnCount = kAddressColumns;

  // Creates the frame with the headers written and the first entry cell selected.
  explicit TVMRavik_AddressBook(QWidget* parent = nullptr);

  // The folder where the open and save dialogs start; false for an empty folder.
  bool Initialize(const std::filesystem::path& folder);
  // Reads the book file: 1 when it was read; 0, the book unchanged, when its extension is not
  // exactly .csv, .txt or .prn, or when it is missing (with a message).
  int SetAddressBook(const std::filesystem::path& file);
  // SetAddressBook on a file the user picks; 0 when cancelled.
  int LoadAddressBook();
  // Copies the entries into `room`, as many as fit; `count` is set to the number copied.
  bool GetAddressBook(std::span<T_AddressBook> room, uint16_t& count) const;
  // Replaces the book by the records that have a name, the first 100 of them; returns 1.
  int SyncAddressBook(std::span<const T_AddressBook> records);
  // Writes the records to a file the user picks: 1 when written, 0 when cancelled or failed.
  int SaveAddressBook(std::span<const T_AddressBook> records);
  // The text of the last selected cell.
  std::string GetCurrentCellValue() const;

  TfrmRavikAddrBook* AddrBookFrame;

 private:
  int ReadBook(const std::filesystem::path& file, const char* missing_message);
};

}  // namespace controls
