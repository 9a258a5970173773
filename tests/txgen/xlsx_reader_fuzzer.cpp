// libFuzzer target: any bytes as a workbook. The reader gives every row and column inside its
// bounds, each cell within its length, or refuses with a reason. An input that starts with "X"
// is not a package itself: the rest, split at its first NUL, becomes the sheet and the shared
// strings (none without a NUL) of a sound package, so the XML side is reached past the zip's checksums.
#include "controls/xlsx_import.h"

#include <zip.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kContentTypes = "<Types/>";
constexpr std::string_view kPackageRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
constexpr std::string_view kWorkbook =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"a\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
constexpr std::string_view kWorkbookRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";

// A stored (uncompressed) package of these parts.
std::string Package(std::string_view sheet, std::string_view strings) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(memory);
  zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
  if (!archive) std::abort();
  const std::pair<const char*, std::string_view> parts[] = {
      {"[Content_Types].xml", kContentTypes}, {"_rels/.rels", kPackageRels},
      {"xl/workbook.xml", kWorkbook},         {"xl/_rels/workbook.xml.rels", kWorkbookRels},
      {"xl/worksheets/sheet1.xml", sheet},    {"xl/sharedStrings.xml", strings}};
  for (const auto& [name, bytes] : parts) {
    zip_source_t* part = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name, part, ZIP_FL_OVERWRITE);
    if (index < 0) std::abort();
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(archive) != 0) std::abort();
  std::string out;
  zip_stat_t stat;
  if (zip_source_stat(memory, &stat) == 0 && zip_source_open(memory) == 0) {
    out.resize(static_cast<size_t>(stat.size));
    if (zip_source_read(memory, out.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
      std::abort();
    zip_source_close(memory);
  }
  zip_source_free(memory);
  zip_error_fini(&error);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string package;
  if (input.starts_with("X")) {
    input.remove_prefix(1);
    const size_t split = std::min(input.find('\0'), input.size());
    package =
        Package(input.substr(0, split), split < input.size() ? input.substr(split + 1) : "<sst/>");
    input = package;
  }
  controls::WorkbookImportLimits limits;
  limits.max_part_bytes = 1u << 20;  // a few parts of this size keep each run short
  controls::WorkbookTexts texts;
  int64_t rows_beyond = -1;
  const auto reason = controls::ReadWorkbookBytes(input, limits, texts, &rows_beyond);
  if (reason) {
    if (reason->empty() || !texts.empty()) std::abort();
    return 0;
  }
  if (texts.size() != static_cast<size_t>(limits.rows) || rows_beyond < 0) std::abort();
  for (const auto& row : texts) {
    if (row.size() != static_cast<size_t>(limits.columns)) std::abort();
    for (const std::string& cell : row) {
      if (cell.size() > limits.max_cell_chars) std::abort();
    }
  }
  return 0;
}
