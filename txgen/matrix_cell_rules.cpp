// The rules of single cells: columns, headers, the pattern check, the correction of an edit
// and the per-port "modified" flags.
#include "controls/convert_error.h"
#include "platform/ui_text.h"
#include "txgen/matrix_model.h"

#include <algorithm>

namespace txgen {

// Each byte takes three characters, the last one included, as IsPatternText and FitPattern expect.
const char* const kDefaultPattern =
    "FF FF FF FF FF FF 00 80 0C 01 02 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ";

namespace {

// Both ports start as modified; a completed Apply sets its port's flag to 0.
std::array<int, 2> g_matrix_modified = {1, 1};

// Any port other than 1 uses the second slot, so the index stays within the array.
int PortIndex(int port) { return port == 1 ? 0 : 1; }

}  // namespace

int FlagColumn(FlagBox box) { return kFlagColumns[static_cast<size_t>(box)]; }

// The position found is cast to the enum, so kFlagColumns must keep the order of FlagBox.
std::optional<FlagBox> FlagBoxOfColumn(int col) {
  const auto found = std::find(kFlagColumns.begin(), kFlagColumns.end(), col);
  if (found == kFlagColumns.end()) return std::nullopt;
  return static_cast<FlagBox>(found - kFlagColumns.begin());
}

bool IsFlagColumn(int col) { return FlagBoxOfColumn(col).has_value(); }

std::string MatrixColumnHeader(int col) {
  static const char* const kHeaders[kMatrixCols] = {
      KORVEX_TEXT_NOOP("KorvexText", "No."),
      KORVEX_TEXT_NOOP("KorvexText", "Select"),
      KORVEX_TEXT_NOOP("KorvexText", "Preamble (byte)"),
      KORVEX_TEXT_NOOP("KorvexText", "Packet Length (byte)"),
      KORVEX_TEXT_NOOP("KorvexText", "Pattern (byte)"),
      KORVEX_TEXT_NOOP("KorvexText", "Frame Gap (bit time)"),
      KORVEX_TEXT_NOOP("KorvexText", "Append CRC"),
      KORVEX_TEXT_NOOP("KorvexText", "CRC Error"),
      KORVEX_TEXT_NOOP("KorvexText", "Alignment Error"),
      KORVEX_TEXT_NOOP("KorvexText", "Dribble Error"),
      KORVEX_TEXT_NOOP("KorvexText", "IP Checksum Error"),
      KORVEX_TEXT_NOOP("KorvexText", "IP Header Offset"),
  };
  // The headers are indexed by column number, and a column outside the table gets an empty header.
  // Translation happens at each call, not when the table is built.
  if (col < 0 || col >= kMatrixCols) return {};
  return KorvexText::tr(kHeaders[col]);
}

int MatrixModified(int port) { return g_matrix_modified[PortIndex(port)]; }

void SetMatrixModified(int port, int value) { g_matrix_modified[PortIndex(port)] = value; }

// Checks the layout only: two non-blank characters and a space per byte. "ZZ " passes here and is
// caught by Apply's conversion; an empty text passes too.
bool IsPatternText(std::string_view text) {
  if (text.size() % 3 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 3) {
    if (text[i] == ' ' || text[i + 1] == ' ' || text[i + 2] != ' ') return false;
  }
  return true;
}

namespace {

// The pattern fitted to `length` bytes: cut, or padded with "00 ".
std::string FitPattern(const std::string& pattern, int64_t length) {
  // "AA BB " has 2 groups: length 3 gives "AA BB 00 ", length 1 gives "AA ".
  const auto groups = static_cast<int64_t>(pattern.size() / 3);
  if (length > groups) {
    std::string fitted = pattern;
    for (int64_t i = groups; i < length; ++i) fitted += "00 ";
    return fitted;
  }
  return pattern.substr(0, static_cast<size_t>(3 * length));
}

// The text held to the column's limits: replaced by a bound when outside, else kept as typed.
std::string Clamped(const std::string& text, const CellLimits& limits) {
  // Read as 64 bits, so a gap of 3000000000 can be compared and comes down to 134217727. A text
  // that is no number throws EConvertError.
  const int64_t value = controls::decimal_int64_or_throw(text);
  if (value < limits.lowest) return std::to_string(limits.lowest);
  if (value > limits.highest) return std::to_string(limits.highest);
  return text;
}

}  // namespace

// Lowest, highest, and the text that replaces an empty cell. Columns without limits give none and
// are not corrected.
std::optional<CellLimits> LimitsOfColumn(int col) {
  switch (col) {
    case kColPreamble: return CellLimits{4, 16, "8"};
    case kColLength: return CellLimits{48, 2028, "60"};
    case kColGap: return CellLimits{48, 134217727, "96"};
    default: return std::nullopt;
  }
}

CellCorrection CorrectCellText(int col, const std::string& text, const std::string& pattern) {
  CellCorrection out{text, std::nullopt};
  const std::optional<CellLimits> limits = LimitsOfColumn(col);
  if (!limits) return out;
  // A length longer than four characters is no length a user meant.
  const bool replaced = text.empty() || (col == kColLength && text.size() > 4);
  // An empty gap becomes 96. Length 12345 is replaced by 60, while 3000 has four characters and is
  // clamped to 2028.
  out.text = Clamped(replaced ? limits->replacement : text, *limits);
  if (col == kColLength)
    out.pattern = FitPattern(pattern, controls::decimal_int64_or_throw(out.text));
  return out;
}

// A cell is within limits when correcting it would change nothing. So an empty text fails, and so
// does length 00060, which is too long although its value fits. The corrected pattern is not used,
// hence the empty one passed in.
bool WithinCellLimits(int col, const std::string& text) {
  if (!LimitsOfColumn(col)) return true;
  try {
    return CorrectCellText(col, text, {}).text == text;
  } catch (const controls::EConvertError&) {
    return false;
  }
}

}  // namespace txgen
