/*
 * Turns a sheet description into an .xlsx file through libxlsxwriter. GridSheet wraps a grid in
 * callbacks that read it only when asked, and ExportWorkbook runs them through WriteSheet row by
 * row, so the grid has to live until the export returns. The cells gather in a workbook under a
 * temporary name; workbook_close writes it out, and only when no step reported an error does the
 * rename put it at the wanted place.
 */
#include "controls/xlsx_export.h"

#include "controls/number_text.h"
#include "controls/vm_grid.h"

#include <xlsxwriter.h>

#include <atomic>
#include <map>
#include <unistd.h>

namespace controls {
namespace {

std::filesystem::path TemporarySibling(const std::filesystem::path& file) {
  static std::atomic<unsigned> serial{0};
  std::filesystem::path temp;
  std::error_code ec;
  do {
    // Staying in the same folder keeps the rename within one file system. The process id and the
    // serial keep processes and calls apart, as in ".list.xlsx.~4242-0"; symlink_status does not
    // follow links, so a dangling link counts as taken.
    temp = file.parent_path() / ("." + file.filename().string() + ".~" +
                                 std::to_string(::getpid()) + "-" + std::to_string(serial++));
  } while (std::filesystem::symlink_status(temp, ec).type() !=
           std::filesystem::file_type::not_found);
  return temp;
}

std::optional<double> CellNumber(const QString& text) {
  QString digits = text;
  digits.remove(QLatin1Char(','));
  return StrToFloat(digits.toStdString());
}

// Writes every cell; the first failure of the library ends it.
lxw_error WriteSheet(lxw_workbook* book, lxw_worksheet* sheet, const WorkbookSheet& source) {
  // One library format per distinct number format string; the workbook owns them, and
  // workbook_close frees them with it.
  std::map<std::string, lxw_format*> formats;
  const auto format_of = [&](const std::string& number_format) {
    auto [it, added] = formats.try_emplace(number_format, nullptr);
    if (added) {
      it->second = workbook_add_format(book);
      format_set_num_format(it->second, number_format.c_str());
    }
    return it->second;
  };
  const int cols = static_cast<int>(source.columns.size());
  for (int col = 0; col < cols; ++col) {
    if (!source.columns[col].hidden) continue;
    lxw_row_col_options hidden = {1, 0, 0};
    const auto c = static_cast<lxw_col_t>(col);
    if (lxw_error e = worksheet_set_column_opt(sheet, c, c, LXW_DEF_COL_WIDTH, nullptr, &hidden))
      return e;
  }
  for (int row = 0; row < source.rows; ++row) {
    const auto r = static_cast<lxw_row_t>(row);
    if (source.row_hidden && source.row_hidden(row)) {
      lxw_row_col_options hidden = {1, 0, 0};
      if (lxw_error e = worksheet_set_row_opt(sheet, r, LXW_DEF_ROW_HEIGHT, nullptr, &hidden))
        return e;
    }
    for (int col = 0; col < cols; ++col) {
      const QString text = source.text ? source.text(col, row) : QString();
      std::optional<WorkbookFormat> own =
          source.cell_format ? source.cell_format(col, row) : std::nullopt;
      const WorkbookFormat& format = own ? *own : source.columns[col].format;
      const auto c = static_cast<lxw_col_t>(col);
      // The optional tells "no number" from zero, so a 0 is still written as a number. A cell with
      // neither number nor text is not written at all.
      const std::optional<double> number =
          format.kind == WorkbookKind::Text ? std::nullopt : CellNumber(text);
      lxw_error e = LXW_NO_ERROR;
      if (number)
        e = worksheet_write_number(sheet, r, c, *number, format_of(format.number_format));
      else if (!text.isEmpty())
        e = worksheet_write_string(sheet, r, c, text.toUtf8().constData(), nullptr);
      if (e) return e;
    }
  }
  return LXW_NO_ERROR;
}

}  // namespace

WorkbookSheet GridSheet(const TVMGrid& grid) {
  WorkbookSheet sheet;
  sheet.rows = grid.RowCount();
  for (int col = 0; col < grid.ColCount(); ++col)
    sheet.columns.push_back({WorkbookFormat{}, grid.ColWidth(col) == 0});
  sheet.text = [&grid](int col, int row) { return grid.Cells(col, row); };
  // Fixed rows stay shown even at height 0.
  sheet.row_hidden = [&grid](int row) {
    return row >= grid.FixedRows() && grid.RowHeight(row) == 0;
  };
  return sheet;
}

bool ExportWorkbook(const std::filesystem::path& file, const WorkbookSheet& sheet,
                    std::string* error) {
  const auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  const std::filesystem::path temp = TemporarySibling(file);
  lxw_workbook* book = workbook_new(temp.c_str());
  if (!book) return fail("the workbook could not be made");
  lxw_worksheet* ws = workbook_add_worksheet(book, nullptr);
  lxw_error e = ws ? WriteSheet(book, ws, sheet) : LXW_ERROR_MEMORY_MALLOC_FAILED;
  const lxw_error closed = workbook_close(book);  // frees the workbook in every case
  // Closing also writes the file, so its error counts too, but an earlier one is the cause and is
  // kept.
  if (!e) e = closed;
  std::error_code ec;
  if (!e) {
    // The rename replaces a link at the place instead of writing through it.
    std::filesystem::rename(temp, file, ec);
    if (!ec) return true;
  }
  // This overwrites the rename's ec, so the message below goes by e alone: with e zero, it was the
  // rename that failed.
  std::filesystem::remove(temp, ec);
  return fail(e ? lxw_strerror(e) : "the workbook could not be put in place");
}

}  // namespace controls
