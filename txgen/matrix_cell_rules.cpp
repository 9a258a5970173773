// The rules of single cells: columns, headers, the pattern check, the correction of an edit
// and the per-port "modified" flags.
#include "controls/convert_error.h"
#include "platform/ui_text.h"
#include "txgen/matrix_model.h"

#include <algorithm>

namespace txgen {

const char* const kDefaultPattern =
    "FF FF FF FF FF FF 00 80 0C 01 02 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ";

namespace {

std::array<int, 2> g_matrix_modified = {1, 1};

int PortIndex(int port) { return port == 1 ? 0 : 1; }

}  // namespace

int FlagColumn(FlagBox box) { return kFlagColumns[static_cast<size_t>(box)]; }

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
  if (col < 0 || col >= kMatrixCols) return {};
  return KorvexText::tr(kHeaders[col]);
}

int MatrixModified(int port) { return g_matrix_modified[PortIndex(port)]; }

void SetMatrixModified(int port, int value) { g_matrix_modified[PortIndex(port)] = value; }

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
  const auto groups = static_cast<int64_t>(pattern.size() / 3);
  if (length > groups) {
    std::string fitted = pattern;
    for (int64_t i = groups; i < length; ++i) fitted += "00 ";
    return fitted;
  }
  return pattern.substr(0, static_cast<size_t>(3 * length));
}

// The text held to lo..hi: replaced by a bound when outside, else kept as it was typed.
std::string Clamped(const std::string& text, int64_t lo, int64_t hi) {
  const int64_t value = controls::decimal_int64_or_throw(text);
  if (value < lo) return std::to_string(lo);
  if (value > hi) return std::to_string(hi);
  return text;
}

}  // namespace

CellCorrection CorrectCellText(int col, const std::string& text, const std::string& pattern) {
  CellCorrection out{text, std::nullopt};
  switch (col) {
    case kColGap:
      out.text = Clamped(text.empty() ? "96" : text, 48, 134217727);
      break;
    case kColLength: {
      out.text = Clamped(text.empty() || text.size() > 4 ? "60" : text, 48, 2028);
      out.pattern = FitPattern(pattern, controls::decimal_int64_or_throw(out.text));
      break;
    }
    case kColPreamble:
      out.text = Clamped(text.empty() ? "8" : text, 4, 16);
      break;
    default:
      break;
  }
  return out;
}

}  // namespace txgen
