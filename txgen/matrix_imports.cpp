// Filling the matrix from a workbook or from a capture chunk, and the texts of its export.
// Each import reads and checks its whole input before the matrix changes.
#include "capfile/enc_frames.h"
#include "capture/capture_file_names.h"
#include "controls/xlsx_import.h"
#include "platform/ui_text.h"
#include "txgen/matrix_model.h"

#include <array>

namespace txgen {

namespace {

// Both imports answer a refused file with this box, and they return before touching the matrix, so
// the user still has the old rows after reading it.
MatrixMessage LoadFailedBox(const std::filesystem::path& file, const std::string& reason) {
  return MatrixMessage{platform::fill_text(KorvexText::tr("File %1 could not be loaded: %2"),
                                           {file.string(), reason}),
                       KorvexText::tr("Warnings")};
}

}  // namespace

// The sheet's texts go into the cells first, since only the stored Pattern texts tell how many
// matrix rows there are; the flag marks of those rows are then turned into boxes.
LoadOutcome MatrixModel::ImportWorkbook(const std::filesystem::path& file) {
  std::error_code ec;
  // An error while looking for the file also counts as missing, and the outcome then carries no
  // box.
  if (!std::filesystem::exists(file, ec)) return LoadOutcome{LoadResult::Missing, std::nullopt};
  controls::WorkbookImportLimits limits;
  limits.columns = kMatrixCols;
  // The header row and the 128 frame slots: the hidden spare row stays empty.
  limits.rows = kMatrixFrameRows + 1;
  controls::WorkbookTexts texts;
  int64_t rows_beyond = 0;
  if (const auto reason = controls::ReadWorkbookFile(file, limits, texts, &rows_beyond)) {
    return LoadOutcome{LoadResult::Refused, LoadFailedBox(file, *reason)};
  }
  ClearFrameRows(kMatrixSpareRow);
  UncheckSelectAllBoxes();
  // The sheet's first row holds its headers: the window keeps its own.
  for (int row = 1; row <= kMatrixFrameRows; ++row) {
    for (int col = 0; col < kMatrixCols; ++col) {
      // The indexes are used unchecked, so texts must cover rows 1..128 and all 12 columns. Sheet
      // row and matrix row share an index because index 0 is the header row.
      SetText(col, row, texts[static_cast<size_t>(row)][static_cast<size_t>(col)]);
    }
  }
  std::vector<platform::FileDamage> remarks;
  // Sheet rows count from 1 with the header first, so matrix row 3 is named "sheet row 4 (row 3)".
  const RowPlace place = [](int row) {
    return platform::fill_text(KorvexText::tr("sheet row %1 (row %2)"),
                               {std::to_string(row + 1), std::to_string(row)});
  };
  const int n = CountMatrixRows();
  for (int row = 1; row <= n; ++row) {
    for (const int col : kFlagColumns) {
      const std::string mark = Text(col, row);
      // An empty mark clears the box silently; any other text, a lower-case "y" included, clears
      // it with a remark.
      if (!mark.empty() && mark != "Y" && mark != "N") {
        platform::FileDamage remark;
        remark.place = place(row);
        remark.key = MatrixColumnHeader(col);
        remark.value = mark;
        remark.action =
            KorvexText::tr("taken as not checked: only \"Y\" checks a box, \"N\" clears it");
        remarks.push_back(std::move(remark));
      }
      SetBox(col, row, mark == "Y");
      // The mark must go once the box stands for it: CopyText prefers a cell's text to its box, so
      // a mark left here would hide later clicks.
      SetText(col, row, "");
    }
  }
  EndAtFirstEmptyPattern(place, remarks);
  // Sheet row 1 is the header and rows 2..129 fill the 128 slots, so the first row left out is
  // sheet row 130.
  if (rows_beyond > 0) {
    remarks.push_back(RowsBeyondRemark(platform::fill_text(KorvexText::tr("from sheet row %1"),
                                                           {std::to_string(kMatrixFrameRows + 2)}),
                                       rows_beyond));
  }
  NameCellBreaches(place, remarks);
  // This has to follow the loop that sets the boxes, as it counts the checked ones.
  SyncSelectAllBoxes();
  SetText(kColNo, kMatrixSpareRow, "");
  return LoadOutcome{LoadResult::Loaded, LoadRemarksBox(file, std::move(remarks))};
}

LoadOutcome MatrixModel::ImportCapture(const std::filesystem::path& dts) {
  return ImportCapture(dts, &LoadFromSnifferEnc);
}

LoadOutcome MatrixModel::ImportCapture(const std::filesystem::path& dts,
                                       const CaptureLoader& load) {
  const std::filesystem::path enc = capture::EncNameForDts(dts);
  std::error_code ec;
  if (!std::filesystem::exists(enc, ec)) return LoadOutcome{LoadResult::Missing, std::nullopt};
  encio::EncFrames records;
  // Only 1 means the whole file was read. A negative count tells that the library gave up on it;
  // otherwise the number of records held tells where the damage begins.
  if (records.Load(load, enc.string()) != 1) {
    const std::string reason =
        records.count() < 0
            ? std::string(KorvexText::tr("the capture file library does not read it"))
            : platform::fill_text(KorvexText::tr("it is damaged after frame %1"),
                                  {std::to_string(records.size())});
    return LoadOutcome{LoadResult::Refused, LoadFailedBox(enc, reason)};
  }
  ClearFrameRows(kMatrixSpareRow);
  // A frame without bytes would give an empty pattern, which ends the matrix.
  const auto has_bytes = [&records](int32_t i) {
    return records[i].length != 0 && records[i].text != nullptr;
  };
  // Skipped frames make rows and frames drift apart: if frame 2 has no bytes, frame 3 lands in row
  // 2 and entry 2 holds 3. Entry 0 is unused.
  std::array<int32_t, kMatrixFrameRows + 1> frame_of_row{};
  int row = 0;
  int32_t i = 0;
  for (; i < records.size() && row < kMatrixFrameRows; ++i) {
    const EncFrame_T& frame = records[i];
    if (!has_bytes(i)) continue;
    ++row;
    frame_of_row[static_cast<size_t>(row)] = i + 1;
    const std::string text = frame.text;
    const size_t first = text.find_first_not_of(' ');
    // Blanks at both ends are left out of the count, as a trailing one would add a byte: "AA BB "
    // trims to 5 characters and 5 / 3 + 1 gives 2, while the full 6 would give 3.
    const size_t trimmed = first == std::string::npos ? 0 : text.find_last_not_of(' ') - first + 1;
    SetText(kColNo, row, std::to_string(row));
    for (const int col : kFlagColumns) SetBox(col, row, false);
    SetText(kColPreamble, row, "8");
    SetText(kColLength, row, std::to_string(trimmed / 3 + 1));
    SetText(kColPattern, row, text);
    SetText(kColGap, row, "96");
    SetText(kColIpHeaderOffset, row, "0");
  }
  std::vector<platform::FileDamage> remarks;
  int64_t beyond = 0;
  // The first loop leaves i at the first frame it did not look at. Frames without bytes are not
  // counted here either, since they would have taken no row.
  for (int32_t rest = i; rest < records.size(); ++rest) beyond += has_bytes(rest) ? 1 : 0;
  if (beyond > 0) {
    remarks.push_back(RowsBeyondRemark(
        platform::fill_text(KorvexText::tr("from frame %1"), {std::to_string(i + 1)}), beyond));
  }
  NameCellBreaches(
      [&frame_of_row](int at) {
        return platform::fill_text(
            KorvexText::tr("frame %1 (row %2)"),
            {std::to_string(frame_of_row[static_cast<size_t>(at)]), std::to_string(at)});
      },
      remarks);
  SetText(kColNo, kMatrixSpareRow, "");
  UncheckSelectAllBoxes();
  // Unchecking the boxes resets the total only if the Select box was on; with some rows selected
  // it was off, and the old total would stay.
  total_selected_ = 0;
  return LoadOutcome{LoadResult::Loaded, LoadRemarksBox(enc, std::move(remarks))};
}

// A flag cell of a matrix row that has no box exports as "N". The header row and the rows below
// the matrix give their plain text.
std::string MatrixModel::ExportText(int col, int row) const {
  if (IsFlagColumn(col) && row >= 1 && row <= CountMatrixRows())
    return Checked(col, row) ? "Y" : "N";
  return Text(col, row);
}

}  // namespace txgen
