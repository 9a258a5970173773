// libFuzzer target: any bytes as a matrix file. A file loads whole or is refused; what loaded
// writes back, nothing stays below the row of the first empty pattern, and what Apply's check
// passes builds every block within the grid's limits. The same bytes pasted as
// clipboard text stay inside rows 1..128.
#include "txgen/matrix_model.h"

#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  txgen::MatrixModel model(1);
  model.SetText(txgen::kColGap, 1, "kept");
  std::vector<platform::FileDamage> remarks;
  if (model.LoadMatrixText(text, &remarks)) {
    if (model.Text(txgen::kColGap, 1) != "kept") std::abort();  // refused, yet changed
    return 0;
  }
  const int n = model.CountMatrixRows();
  if (n > txgen::kMatrixFrameRows) std::abort();
  for (int row = n + 2; row <= txgen::kMatrixSpareRow; ++row) {
    for (int col = txgen::kColSelect; col < txgen::kMatrixCols; ++col) {
      if (!model.Text(col, row).empty() || model.HasBox(col, row)) std::abort();
    }
  }
  const std::optional<txgen::MatrixMessage> box = txgen::LoadRemarksBox("m.mtx", remarks);
  if (box.has_value() == remarks.empty()) std::abort();
  std::optional<txgen::MatrixMessage> error;
  const std::optional<txgen::MatrixFileLines> written = model.FileLines(&error);
  if (written.has_value() == error.has_value()) std::abort();
  // What the check passes converts: building the blocks throws nothing.
  const txgen::ApplyCheck check = model.CheckApply();
  if (!check.refusal) {
    uint32_t block = 0;
    Ravik_FillTxPkt_T record;
    for (int row = 1; row <= model.CountMatrixRows(); ++row) {
      if (!model.Checked(txgen::kColSelect, row)) continue;
      model.FillApplyRecord(row, ++block, check, record);
      if (record.HeaderValue != 16 || record.MaskWidth != 10) std::abort();
      if (record.Preamble < 4 || record.Preamble > 16 || record.FrameLength < 48 ||
          record.FrameLength > 2028 || record.Gap < 48 || record.Gap > 134217727)
        std::abort();
    }
    if (block != static_cast<uint32_t>(check.total) || record.LastBlock != 1) std::abort();
  }
  model.Paste(txgen::kColSelect, 1, text);
  for (int col = 0; col < txgen::kMatrixCols; ++col) {
    if (!model.Text(col, txgen::kMatrixSpareRow).empty()) std::abort();
  }
  return 0;
}
