#pragma once
// What the matrix file's writer and Apply share.

#include "txgen/matrix_model.h"

#include <filesystem>
#include <optional>
#include <string>

namespace txgen {

// The conversion error of a cell, naming its row and column.
MatrixMessage CellConversionBox(int row, int col, const std::string& reason);

}  // namespace txgen
