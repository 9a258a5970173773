#pragma once
// Helpers the matrix's file, import and Apply code share.

#include "txgen/matrix_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace txgen {

// Lines ended by LF or CR LF; a last line without its end counts, no empty line after the last end.
std::vector<std::string_view> SplitLines(std::string_view text);

// The conversion error of a cell, naming its row and column.
MatrixMessage CellConversionBox(int row, int col, const std::string& reason);

}  // namespace txgen
