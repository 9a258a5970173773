#pragma once
// The address book files: comma separated (.csv), tab separated (.txt) and fixed 30-character
// columns (.prn). 8-bit text, one header line, then one line per entry, lines ending with CR LF.
// Readers take any bytes: they keep the first 100 entries, never more.

#include "controls/address_book_records.h"
#include "platform/damage_report.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace controls {

// The values are also the filter indexes of the open and save dialogs.
enum class AddressFileFormat { Csv = 1, Txt = 2, Prn = 3 };

// Text from the last "." of the file name on; empty when the name has none.
std::string FileExtension(const std::filesystem::path& file);
// The format of an extension spelt exactly ".csv", ".txt" or ".prn"; none for any other.
std::optional<AddressFileFormat> FormatOfFile(const std::filesystem::path& file);
std::optional<AddressFileFormat> FormatOfFilterIndex(int index);
std::string_view ExtensionOf(AddressFileFormat format);
// The name with the format's extension appended unless it already ends in it, case included.
std::filesystem::path WithFormatExtension(const std::filesystem::path& file,
                                          AddressFileFormat format);

// Field texts of one line. Each field ends at a separator; text after the last separator is
// the next field while fewer than seven were found, so lines without the closing separator lose
// nothing. Fields beyond the seventh are dropped, missing ones are empty.
AddressFields SplitFields(std::string_view line, char separator);
// Columns of 30 characters, blanks on the right removed; the seventh field is the rest of the line.
AddressFields SplitFixedColumns(std::string_view line);

// Entry lines of a book file in `format`: the header line is skipped whatever it holds, lines
// with an empty name are skipped, at most 100 entries and the first 1000 lines are read.
std::vector<AddressFields> ReadAddressEntries(std::string_view bytes, AddressFileFormat format);

// What is wrong with a book file's bytes: `refuse` when they are no address book at all (empty,
// binary, or without a separator in any entry line), else a damage the entries were read past
// (a line cut at kMaxLineChars, a last line cut short). Texts in the program's language.
struct AddressBookCheck {
  bool refuse = false;
  std::optional<platform::FileDamage> damage;
};
AddressBookCheck CheckAddressBookText(std::string_view bytes, AddressFileFormat format);

enum class AddressFileStatus { Missing, UnknownFormat, Read, Refused };
struct AddressFileContents {
  AddressFileStatus status = AddressFileStatus::Missing;
  std::vector<AddressFields> entries;
  // Refused: why nothing was taken; Read: what the entries were read past, when anything.
  std::optional<platform::FileDamage> damage;
};
// The extension is checked first: a name of no known format is UnknownFormat whether or not
// the file exists. A folder, a pipe or a link is Refused; Missing also covers a file that
// cannot be read.
AddressFileContents ReadAddressBookFile(const std::filesystem::path& file);

// The list as it stands, header row first, as the frame exports it: in .csv and .txt each cell
// followed by the separator and an empty cell written as one blank; in .prn each cell padded
// to 30 characters, every cell but the last cut to them, and `cut_fields` set to the number
// of cells cut. The same fixed columns for the records.
std::string GridFileText(std::span<const AddressFields> rows, AddressFileFormat format,
                         int* cut_fields = nullptr);
// The records with their own header line (no separator after its last name), empty fields empty.
std::string RecordsFileText(std::span<const T_AddressBook> records, AddressFileFormat format,
                            int* cut_fields = nullptr);

// Creates or empties the file and writes the bytes; false when it could not be written whole.
bool WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace controls
