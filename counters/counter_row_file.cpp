/*
 * Converts the counterrow.cwr text to RowLine values and back, and takes the items out of a
 * counter set text. Reading cuts lines into pieces and pieces into three integers; a failed
 * conversion ends it but keeps the lines already read. Ranges are not checked here, so whoever
 * uses the result must do it.
 */
#include "counters/counter_row_file.h"

#include "controls/convert_error.h"
#include "core/settings/settings_file.h"

#include <cstdio>

namespace counters {
namespace {

// A line of 130 characters is read as pieces at 0, 64 and 128, each judged by its own beginning.
constexpr size_t kPieceLength = 64;

// The text from `from` to the first of `stops`, or to the end; `from` moves past the stop.
std::string_view FieldUpTo(std::string_view piece, size_t& from, std::string_view stops) {
  // For "(4,7,1)" with `from` 1 and stop "," the field is "4" and `from` becomes 3. At the end of
  // the piece further fields are empty.
  if (from >= piece.size()) return {};
  const size_t end = piece.find_first_of(stops, from);
  const std::string_view field =
      piece.substr(from, end == std::string_view::npos ? end : end - from);
  from = end == std::string_view::npos ? piece.size() : end + 1;
  return field;
}

RowLine ParsePiece(std::string_view piece) {
  // Skips the "(" that ParseRowFile has checked. A missing ")" is accepted, and text after it is
  // ignored.
  size_t at = 1;
  const std::string_view entry = FieldUpTo(piece, at, ",");
  const std::string_view grid_row = FieldUpTo(piece, at, ",");
  const std::string_view shown = FieldUpTo(piece, at, ")");
  return {controls::decimal_int_or_throw(entry), controls::decimal_int_or_throw(grid_row),
          controls::decimal_int_or_throw(shown)};
}

}  // namespace

RowFileContent ParseRowFile(std::string_view text) {
  RowFileContent content;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    for (size_t at = 0; at == 0 || at < line.size(); at += kPieceLength) {
      const std::string_view piece = line.substr(at, kPieceLength);
      if (piece.starts_with("#END#")) return content;
      if (!piece.starts_with('(')) continue;
      try {
        content.lines.push_back(ParsePiece(piece));
      } catch (const controls::EConvertError& e) {
        content.error = e;
        return content;
      }
    }
  }
  return content;
}

std::string RowFileText(const CounterRowTable& table) {
  std::string text;
  char line[64];
  for (int entry = 0; entry < kNamedRows; ++entry) {
    // Entry 14 shown at row 20 gives "(14,20,1)"; the height itself is not kept.
    std::snprintf(line, sizeof line, "(%d,%d,%d)\r\n", entry, table.GridRow(entry),
                  table.Entry(entry).Height >= 1 ? 1 : 0);
    text += line;
  }
  return text + "#END#\r\n";
}

std::vector<std::string> CounterSetItems(std::string_view text) {
  std::vector<std::string> items;
  for (const std::string_view line : settings::split_lines(text)) {
    if (line == "#END#") break;
    items.emplace_back(line);
  }
  return items;
}

}  // namespace counters
