// libFuzzer target: any bytes as a matrix file. A file loads whole or is refused; what loaded
// writes back, and what Apply's check passes builds every block. The same bytes pasted as
// clipboard text stay inside rows 1..128.
#include "txgen/matrix_model.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  txgen::MatrixModel model(1);
  model.SetText(txgen::kColGap, 1, "kept");
  if (model.LoadMatrixText(text)) {
    if (model.Text(txgen::kColGap, 1) != "kept") std::abort();  // refused, yet changed
    return 0;
  }
  if (model.CountMatrixRows() > txgen::kMatrixFrameRows) std::abort();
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
    }
    if (block != static_cast<uint32_t>(check.total) || record.LastBlock != 1) std::abort();
  }
  model.Paste(txgen::kColSelect, 1, text);
  for (int col = 0; col < txgen::kMatrixCols; ++col) {
    if (!model.Text(col, txgen::kMatrixSpareRow).empty()) std::abort();
  }
  return 0;
}
