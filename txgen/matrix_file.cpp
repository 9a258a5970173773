// The matrix file (.mtx): a mode line and one line per selectable matrix row, CR LF each.
// The reader checks the whole file before the matrix changes.
#include "platform/file_replacement.h"
#include "core/settings/settings_file.h"
#include "controls/bounded_file.h"
#include "controls/convert_error.h"
#include "platform/ui_text.h"
#include "txgen/matrix_file_text.h"
#include "txgen/matrix_model.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace txgen {

namespace {

// Strips spaces only, not tabs; a text of nothing but spaces becomes empty.
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// `pattern` (translated) names the file as %1 and the reason as %2.
MatrixMessage FileBox(const char* pattern, const std::filesystem::path& file,
                      const std::string& reason) {
  return MatrixMessage{platform::fill_text(pattern, {file.string(), reason}),
                       KorvexText::tr("Warnings")};
}

}  // namespace

// Builds everything but the patterns into one string, and notes for each row where its head ends.
// WriteFileLines cuts the string at those offsets and puts the patterns in between. CheckApply
// also calls this to test that the number cells convert before anything is sent.
std::optional<MatrixFileLines> MatrixModel::FileLines(std::optional<MatrixMessage>* error) const {
  MatrixFileLines file;
  // Set-counter mode with count 100 and no BERT gives "S100,0".
  file.heads = (tx_mode_ == TxMode::Continuous ? "C" : "S") + Trimmed(counter_text_) + "," +
               (tx_bert_ ? "1" : "0") + "\r\n";
  file.mode_end = file.heads.size();
  const int n = CountMatrixRows();
  file.heads.reserve(file.heads.size() + 64 * static_cast<size_t>(n));
  file.lines.reserve(static_cast<size_t>(n));
  for (int row = 1; row <= n; ++row) {
    if (!HasBox(kColSelect, row)) continue;  // such a row has no line
    char head[32];
    // With a row number of up to three digits this part is 16 characters, such as
    // "001,1,1,0,0,0,0,". LoadMatrixText reads the flags by fixed position in kFlagColumns order,
    // so width and order must agree with it.
    std::snprintf(head, sizeof head, "%03d,%d,%d,%d,%d,%d,%d,", row,
                  Checked(kColSelect, row) ? 1 : 0, Checked(kColAppendCrc, row) ? 1 : 0,
                  Checked(kColCrcError, row) ? 1 : 0, Checked(kColAlignError, row) ? 1 : 0,
                  Checked(kColDribbleError, row) ? 1 : 0,
                  Checked(kColIpChecksumError, row) ? 1 : 0);
    file.heads += head;
    for (const int col : {kColIpHeaderOffset, kColPreamble, kColLength, kColGap}) {
      try {
        // Writes the converted number, not the cell's own text. One cell that does not convert
        // ends the whole build.
        file.heads += std::to_string(controls::decimal_int_or_throw(Text(col, row)));
        file.heads += ',';
      } catch (const controls::EConvertError& failure) {
        if (error) *error = CellConversionBox(row, col, failure.shown());
        return std::nullopt;
      }
    }
    file.lines.push_back({file.heads.size(), row});
  }
  return file;
}

// The heads from `file`, each line's pattern straight from its cell: the file is never
// assembled in memory.
std::optional<MatrixMessage> MatrixModel::WriteFileLines(const std::filesystem::path& path,
                                                         const MatrixFileLines& file) const {
  static constexpr char kLineEnd[] = "\r\n";
  const auto piece = [](const char* data, size_t size) {
    // iovec has no const pointer, though writing only reads the data.
    return iovec{const_cast<char*>(data), size};
  };
  std::vector<iovec> pieces;
  // One piece for the mode line and three for each row: head, pattern and line end.
  pieces.reserve(1 + 3 * file.lines.size());
  pieces.push_back(piece(file.heads.data(), file.mode_end));
  size_t head_start = file.mode_end;
  for (const auto& [head_end, row] : file.lines) {
    // The pieces point into the cells and into file.heads, so neither may change before Write is
    // done.
    const std::string& pattern = Text(kColPattern, row);
    pieces.push_back(piece(file.heads.data() + head_start, head_end - head_start));
    pieces.push_back(piece(pattern.data(), pattern.size()));
    // Length 2 leaves out the literal's closing zero.
    pieces.push_back(piece(kLineEnd, 2));
    head_start = head_end;
  }
  platform::FileReplacement replacement(path.string());
  if (replacement.ok()) replacement.Write(pieces.data(), pieces.size());
  // Commit runs only after opening and writing have both succeeded; a failure at any of the three
  // steps gives the same box with the system's reason.
  if (!replacement.ok() || !replacement.Commit()) {
    return FileBox(KorvexText::tr("File %1 could not be written: %2"), path,
                   std::strerror(replacement.error()));
  }
  return std::nullopt;
}

// No file is touched when a cell does not convert. An empty result means the file was written.
std::optional<MatrixMessage> MatrixModel::SaveMatrixFile(const std::filesystem::path& file) const {
  std::optional<MatrixMessage> error;
  const std::optional<MatrixFileLines> lines = FileLines(&error);
  if (!lines) return error;
  return WriteFileLines(file, *lines);
}

namespace {

// Why the lines of a matrix file cannot be loaded, none when they can: only the mode line can
// fail, every frame line gives a row.
std::optional<std::string> CheckMatrixLines(const std::vector<std::string_view>& lines) {
  if (lines.empty()) return std::string(KorvexText::tr("the file is empty"));
  const std::string_view mode = lines[0];
  const size_t comma = mode.find(',');
  // The length is tested before the character after the comma is read, so a line ending in its
  // comma is refused without reading past the end.
  if (comma == std::string_view::npos || comma + 1 >= mode.size() || mode[comma + 1] < '0' ||
      mode[comma + 1] > '9') {
    return std::string(
        KorvexText::tr("its first line is not a mode line (C or S, count, comma, TxBERT digit)"));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> MatrixModel::LoadMatrixText(std::string_view text,
                                                       std::vector<platform::FileDamage>* remarks) {
  const std::vector<std::string_view> lines = settings::split_lines(text);
  // Returns before ClearFrameRows, so a refused text leaves the current matrix as it was.
  if (auto reason = CheckMatrixLines(lines)) return reason;
  ClearFrameRows(kMatrixSpareRow);

  const std::string_view mode = lines[0];
  const size_t comma = mode.find(',');
  // Only a leading C means continuous; any other character selects the counter mode.
  const TxMode new_mode = mode[0] == 'C' ? TxMode::Continuous : TxMode::SetCounter;
  // The counter stays text and is not checked here; CheckApply reports it if it is no number.
  std::string counter = Trimmed(mode.substr(1, comma - 1));
  const bool bert = mode[comma + 1] != '0';
  // The controls' own handlers mark the port modified when their state changes.
  if (new_mode != tx_mode_ || counter != counter_text_ || bert != tx_bert_) MarkModified();
  tx_mode_ = new_mode;
  counter_text_ = std::move(counter);
  tx_bert_ = bert;

  // The check above refuses an empty list, so the subtraction cannot wrap. Lines beyond the last
  // frame row are not loaded, only remarked on below.
  const size_t frames = std::min<size_t>(lines.size() - 1, kMatrixFrameRows);
  for (size_t k = 1; k <= frames; ++k) {
    const std::string_view line = lines[k];
    const int row = static_cast<int>(k);
    // The row follows from the line's position; the number written in the line is not read.
    SetText(kColNo, row, std::to_string(k));
    for (size_t i = 0; i < kFlagColumns.size(); ++i) {
      const size_t at = 4 + 2 * i;  // characters 5, 7, .., 15
      // Any character but 1 unticks the box, and so does a line that ends too early.
      SetBox(kFlagColumns[i], row, at < line.size() && line[at] == '1');
    }
    std::string_view rest = line.size() > 16 ? line.substr(16) : std::string_view{};
    for (const int col : {kColIpHeaderOffset, kColPreamble, kColLength, kColGap}) {
      const size_t next = rest.find(',');
      // Fields missing their comma stay empty and the remainder becomes the pattern: "14,8,AA "
      // gives header offset 14, preamble 8, empty length and gap, and pattern "AA ".
      if (next == std::string_view::npos) {
        SetText(col, row, "");  // the text stays for the next field
        continue;
      }
      SetText(col, row, std::string(rest.substr(0, next)));
      rest.remove_prefix(next + 1);
    }
    SetText(kColPattern, row, std::string(rest));
  }
  std::vector<platform::FileDamage> found;
  const RowPlace place = [](int row) {
    return platform::fill_text(KorvexText::tr("line %1 (row %2)"),
                               {std::to_string(row + 1), std::to_string(row)});
  };
  EndAtFirstEmptyPattern(place, found);
  if (lines.size() - 1 > kMatrixFrameRows) {
    found.push_back(RowsBeyondRemark(
        platform::fill_text(KorvexText::tr("from line %1"), {std::to_string(kMatrixFrameRows + 2)}),
        static_cast<int64_t>(lines.size() - 1 - kMatrixFrameRows)));
  }
  NameCellBreaches(place, found);
  SyncSelectAllBoxes();
  if (remarks) *remarks = std::move(found);
  return std::nullopt;
}

LoadOutcome MatrixModel::LoadMatrixFile(const std::filesystem::path& file) {
  std::error_code ec;
  // With an error code, exists does not throw; a path that cannot be examined also counts as
  // missing.
  if (!std::filesystem::exists(file, ec)) return LoadOutcome{LoadResult::Missing, std::nullopt};
  std::string bytes;
  std::vector<platform::FileDamage> remarks;
  std::optional<std::string> reason = controls::ReadBoundedFile(file, kMaxMatrixFileBytes, bytes);
  // The text is parsed only if reading gave no reason, so one variable serves both kinds of
  // refusal.
  if (!reason) reason = LoadMatrixText(bytes, &remarks);
  if (reason)
    return LoadOutcome{LoadResult::Refused,
                       FileBox(KorvexText::tr("File %1 could not be loaded: %2"), file, *reason)};
  // Remarks do not make it a refusal: the rows are in the matrix, and the box only reports what
  // was found in them.
  return LoadOutcome{LoadResult::Loaded, LoadRemarksBox(file, std::move(remarks))};
}

}  // namespace txgen
