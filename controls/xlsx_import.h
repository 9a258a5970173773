#pragma once
// The program's one spreadsheet import: the cell texts of a workbook's first sheet. A workbook
// is a zip of XML parts; every part read is bounded, a DTD or anything malformed refuses the
// whole file, so a caller gets all of a sheet or nothing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace controls {

struct WorkbookImportLimits {
  int columns = 12;                   // columns A.. taken; cells right of them are ignored
  int rows = 130;                     // rows 1.. taken; cells below them are ignored
  size_t max_cell_chars = 6096;       // a longer cell text refuses the file
  size_t max_part_bytes = 8u << 20;   // a larger XML part (uncompressed) refuses the file
  size_t max_file_bytes = 32u << 20;  // a larger workbook file refuses it
};

// Texts as the sheet shows them, [row][column] from A1, every row `columns` wide; shared and
// inline strings as they stand (blanks kept), numbers as plain decimal text, booleans "TRUE" /
// "FALSE", empty cells "". Texts are UTF-8, as the controls take them.
using WorkbookTexts = std::vector<std::vector<std::string>>;

// The first sheet of the workbook in `bytes`, or the reason it was refused. `rows_beyond`, when
// given, gets how many rows below the taken ones hold a value in the taken columns.
std::optional<std::string> ReadWorkbookBytes(std::string_view bytes,
                                             const WorkbookImportLimits& limits,
                                             WorkbookTexts& texts, int64_t* rows_beyond = nullptr);

// The same for a file (a regular file only).
std::optional<std::string> ReadWorkbookFile(const std::filesystem::path& file,
                                            const WorkbookImportLimits& limits,
                                            WorkbookTexts& texts, int64_t* rows_beyond = nullptr);

// A number of the sheet's XML ("-1.5E+3") as plain decimal text ("-1500"); the text itself when
// it is no number; none when the plain form would be longer than `max_chars`.
std::optional<std::string> PlainDecimalText(std::string_view number, size_t max_chars);

}  // namespace controls
