#pragma once
// The capture window's file-name rules for the workbook export and for a chosen .dts page.

#include <filesystem>

namespace capture {

// The workbook a chosen name is written to, beside it in the same folder. When the chosen file
// exists, its file name is cut at its first "." and ".xlsx" put on (a.b.xlsx -> a.xlsx);
// otherwise ".xlsx" is added unless the file name holds ".xlsx" anywhere. Dots of folders never
// count.
std::filesystem::path ExportFileName(const std::filesystem::path& chosen, bool chosenExists);

// The .enc file beside a chosen .dts: a final ".dts" of any case replaced by ".enc", else
// ".enc" added.
std::filesystem::path EncNameForDts(const std::filesystem::path& dts);

}  // namespace capture
