#pragma once
// Reads the three files of a capture page into the texts of the page grid's columns. Every
// file is outside input: a missing file gives nothing, a damaged one what could be read.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace capture {

// The grid's columns.
enum PageColumn : int {
  kColNo = 0,
  kColDelta,
  kColType,
  kColLength,
  kColDA,
  kColSA,
  kColEtherType,
  kColProtocol,
  kColData,
  kPageColumns = 10  // the last column carries nothing
};

// One frame of an .enc page as the grid shows it.
struct EncPageRow {
  uint16_t length = 0;
  std::string da, sa, etherType, protocol, data;
};

// The lines of a .dts or .typ file without their line ends; nothing when it does not exist.
std::optional<std::vector<std::string>> ReadPageLines(const std::filesystem::path& file);

// The frames of an .enc file (at most the capture file library's 10,000), classified; nothing
// when the file does not exist.
std::optional<std::vector<EncPageRow>> ReadEncPage(const std::filesystem::path& file);

// The Type cell of a .typ line: the status names of a decimal number's low 16 bits; a line that
// is no number gives an empty cell.
std::string TypeCellText(const std::string& line);

// A frame text's columns: the destination and source addresses are its first two runs of 18
// characters, the data the rest, all after it is cut to three characters a byte of length.
EncPageRow PageRowOfFrame(const std::string& frameText, uint16_t length);

}  // namespace capture
