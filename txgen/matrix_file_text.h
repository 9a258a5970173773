#pragma once
// Helpers the matrix's file, import and Apply code share.

#include "txgen/matrix_model.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace txgen {

// Lines ended by LF or CR LF; a last line without its end counts, no empty line after the last end.
std::vector<std::string_view> SplitLines(std::string_view text);

// A regular file's bytes, at most `limit`; the reason when it could not be read whole.
std::optional<std::string> ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t limit,
                                           std::string& bytes);

// The reason a matrix file's text cannot be loaded, none when it can.
std::optional<std::string> CheckMatrixText(std::string_view text);

// The conversion error of a cell, naming its row and column.
MatrixMessage CellConversionBox(int row, int col, const std::string& reason);

// The cell as an integer; EConvertError for a text that is none.
int32_t CellInteger(const MatrixModel& model, int col, int row);

}  // namespace txgen
