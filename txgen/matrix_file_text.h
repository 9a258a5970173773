#pragma once
// What the matrix file's writer and Apply share.

#include "txgen/matrix_model.h"

#include <filesystem>
#include <optional>
#include <string>

namespace txgen {

// Writes a matrix file's text through a temporary file renamed into place; the box when it failed.
std::optional<MatrixMessage> WriteMatrixFile(const std::filesystem::path& file, const std::string& text);

// The conversion error of a cell, naming its row and column.
MatrixMessage CellConversionBox(int row, int col, const std::string& reason);

}  // namespace txgen
