// What a load of the matrix says besides refusing a file: the rows it left out and why, and the
// cells it took that Apply will not send as they stand.
#include "platform/ui_text.h"
#include "txgen/matrix_model.h"

namespace txgen {

namespace {

// More remarks than this end in a count: the box stays readable.
constexpr size_t kShownRemarks = 8;

std::string FramesTaken(int n) {
  return n == 0
             ? std::string(KorvexText::tr("no frame was taken"))
             : platform::fill_text(KorvexText::tr("frames 1-%1 were taken"), {std::to_string(n)});
}

bool RowHoldsAFrameCell(const MatrixModel& model, int row) {
  for (int col = kColSelect; col < kMatrixCols; ++col) {
    if (!model.Text(col, row).empty() || model.HasBox(col, row)) return true;
  }
  return false;
}

}  // namespace

void MatrixModel::EndAtFirstEmptyPattern(const RowPlace& place,
                                         std::vector<platform::FileDamage>& remarks) {
  const int n = CountMatrixRows();
  int left_out = 0;
  // The row of the empty pattern keeps what the file gave it; the rows after it go.
  for (int row = n + 2; row <= kMatrixFrameRows; ++row) {
    if (RowHoldsAFrameCell(*this, row)) ++left_out;
    // The row's number stays: every slot is numbered.
    for (int col = kColSelect; col < kMatrixCols; ++col) ClearCell(col, row);
  }
  if (left_out == 0) return;
  platform::FileDamage remark;
  remark.place = place(n + 1);
  remark.key = MatrixColumnHeader(kColPattern);
  remark.has_value = true;
  remark.action = platform::fill_text(
      KorvexText::tr(
          "%1; the %2 frame rows after this one were left out: the matrix ends at its first empty "
          "pattern"),
      {FramesTaken(n), std::to_string(left_out)});
  remarks.push_back(std::move(remark));
}

void MatrixModel::NameCellBreaches(const RowPlace& place,
                                   std::vector<platform::FileDamage>& remarks) const {
  for (const CellBreach& breach : CellBreaches(false)) {
    const CellLimits limits = *LimitsOfColumn(breach.col);
    platform::FileDamage remark;
    remark.place = place(breach.row);
    remark.key = MatrixColumnHeader(breach.col);
    remark.value = breach.text;
    remark.has_value = true;
    remark.action = platform::fill_text(
        KorvexText::tr(
            "taken as it is, outside %1..%2: Apply refuses the row until the cell is corrected"),
        {std::to_string(limits.lowest), std::to_string(limits.highest)});
    remarks.push_back(std::move(remark));
  }
}

platform::FileDamage RowsBeyondRemark(std::string place, int64_t rows) {
  platform::FileDamage remark;
  remark.place = std::move(place);
  remark.action = platform::fill_text(
      KorvexText::tr(
          "%1 frame rows after the 128th were not read: the matrix holds at most 128 frames"),
      {std::to_string(rows)});
  return remark;
}

std::optional<MatrixMessage> LoadRemarksBox(const std::filesystem::path& file,
                                            std::vector<platform::FileDamage> remarks) {
  if (remarks.empty()) return std::nullopt;
  std::string text;
  // The file is named once, in the first remark.
  remarks.front().file = file.string();
  for (size_t i = 0; i < remarks.size() && i < kShownRemarks; ++i) {
    if (!text.empty()) text += "\n\n";
    text += platform::damage_text(remarks[i]);
  }
  if (remarks.size() > kShownRemarks) {
    text += "\n\n" + platform::fill_text(KorvexText::tr("... and %1 more"),
                                         {std::to_string(remarks.size() - kShownRemarks)});
  }
  return MatrixMessage{std::move(text), KorvexText::tr("Warnings")};
}

}  // namespace txgen
