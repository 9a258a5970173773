// libFuzzer target: any bytes as a workbook. The reader gives every row and column inside its
// bounds, each cell within its length, or refuses with a reason.
#include "controls/xlsx_import.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  controls::WorkbookImportLimits limits;
  limits.max_part_bytes = 1u << 20;  // a few parts of this size keep each run short
  controls::WorkbookTexts texts;
  const auto reason =
      controls::ReadWorkbookBytes(std::string_view(reinterpret_cast<const char*>(data), size), limits, texts);
  if (reason) {
    if (reason->empty() || !texts.empty()) std::abort();
    return 0;
  }
  if (texts.size() != static_cast<size_t>(limits.rows)) std::abort();
  for (const auto& row : texts) {
    if (row.size() != static_cast<size_t>(limits.columns)) std::abort();
    for (const std::string& cell : row) {
      if (cell.size() > limits.max_cell_chars) std::abort();
    }
  }
  return 0;
}
