#pragma once
// Reads the three files of a capture page into the texts of the page grid's columns. Every
// file is outside input: a missing file gives nothing, a damaged one what could be read.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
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

// The most frames a page holds: the capture file library reads no more from one file.
inline constexpr size_t kMaxPageFrames = 10000;
// A .dts or .typ line is one number; a longer line is cut to this.
inline constexpr size_t kMaxPageLineBytes = 64;

// The lines of a .dts or .typ file without their line ends, at most one a frame of a page, each
// cut to kMaxPageLineBytes; nothing when it does not exist or is not a regular file.
std::optional<std::vector<std::string>> ReadPageLines(const std::filesystem::path& file);
// The same from the file's bytes.
std::vector<std::string> PageLinesOfText(std::string_view text);

// What reading an .enc file found.
enum class EncPageState {
  Read,        // every frame record to the file's end
  Empty,       // a file of no bytes: a page without frames, as a stopped capture can leave
  Damaged,     // the frames before the damage were read
  NotCapture,  // not in the capture format, or without a frame
  NotRegular,  // a folder, a pipe, a link or a device: not opened
};

struct EncPage {
  EncPageState state = EncPageState::Read;
  std::vector<EncPageRow> rows;
  std::string reason;  // for NotRegular, in the program's language
};

// Whether the page takes the file as its own, for the analyzers to open.
inline bool PageFileTaken(EncPageState state) {
  return state != EncPageState::NotCapture && state != EncPageState::NotRegular;
}

// The frames of an .enc file (at most kMaxPageFrames), classified; nothing when the file does
// not exist.
std::optional<EncPage> ReadEncPage(const std::filesystem::path& file);

// The report for a page whose .enc file is damaged, short of its .dts lines (`expected`, 0 when
// unknown) or no capture file; nothing for a page read whole or an empty file.
std::optional<std::string> EncPageDamageText(const std::filesystem::path& file, const EncPage& page,
                                             size_t expected);

// The Type cell of a .typ line: the status names of a decimal number's low 16 bits; a line that
// is no number gives an empty cell.
std::string TypeCellText(const std::string& line);

// A frame text's columns: the destination and source addresses are its first two runs of 18
// characters, the data the rest, all after it is cut to three characters a byte of length.
EncPageRow PageRowOfFrame(const std::string& frameText, uint16_t length);

}  // namespace capture
