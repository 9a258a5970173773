#pragma once
// The program's one spreadsheet export: a sheet of texts written as a real .xlsx workbook.
// Each column says how its cells are written; a cell may say otherwise.

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace controls {

class TVMGrid;

// Text cells are written as they are; integer and decimal cells whose text (less ",") is a
// number are written as that number in number_format ("#,##0", "#,##0.00"), any other as text.
enum class WorkbookKind { Text, Integer, Decimal };

struct WorkbookFormat {
  WorkbookKind kind = WorkbookKind::Text;
  std::string number_format;
};

struct WorkbookColumn {
  WorkbookFormat format;
  bool hidden = false;
};

struct WorkbookSheet {
  int rows = 0;
  std::vector<WorkbookColumn> columns;
  // The text of a cell; check cells give their "Y"/"N".
  std::function<QString(int col, int row)> text;
  // Rows written hidden; none: every row shown.
  std::function<bool(int row)> row_hidden;
  // A cell's own format; none or nullopt: its column's.
  std::function<std::optional<WorkbookFormat>(int col, int row)> cell_format;
};

// Every cell of the grid in grid order, the fixed row first: its rows of height 0 and columns
// of width 0 hidden, every column text.
WorkbookSheet GridSheet(const TVMGrid& grid);

// Writes the sheet as the workbook's one sheet into a new file beside `file`, then renames it
// into place, so a failed export leaves no half file and an old one as it was. False with the
// reason in *error when anything failed.
bool ExportWorkbook(const std::filesystem::path& file, const WorkbookSheet& sheet,
                    std::string* error = nullptr);

}  // namespace controls
