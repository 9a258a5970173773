#pragma once
// The counter window's workbook: its file-name rule and the program that shows it.

#include <filesystem>
#include <string>

namespace counters {

// The chosen name with ".xlsx" added unless its file name (not its folder) holds ".xlsx"
// anywhere, case counted: report -> report.xlsx, report.XLSX -> report.XLSX.xlsx,
// a.xlsx.txt unchanged.
std::filesystem::path ExportFileName(const std::filesystem::path& chosen);

// Starts the spreadsheet program (the setting SPREADSHEET, a path or a name on PATH, else
// xdg-open) with the workbook's absolute path as its one argument, without waiting for it. A
// failed start shows an error box naming the program; false then.
bool OpenWorkbook(const std::filesystem::path& workbook);

}  // namespace counters
