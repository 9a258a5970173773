/*
 * Turns the files of a capture page into texts for the grid. ReadEncPage loads the frames and
 * passes each to PageRowOfFrame, which classifies the text and cuts it into columns. ReadPageLines
 * splits the line-based files, and TypeCellText translates one such line into status names.
 */
#include "capture/window/capture_page_files.h"

#include "capfile/encio.h"
#include "capture/window/capture_page_texts.h"
#include "classify/pktinfo.h"

#include <charconv>
#include <cstdlib>
#include <fstream>

namespace capture {
namespace {

// substr throws when it starts past the end, so a frame too short for a column gives an empty text
// here.
std::string Part(const std::string& text, size_t from, size_t count) {
  return from < text.size() ? text.substr(from, count) : std::string();
}

}  // namespace

std::optional<std::vector<std::string>> ReadPageLines(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened in binary mode, so the carriage return of a CR LF line end is still
    // there.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

EncPageRow PageRowOfFrame(const std::string& frameText, uint16_t length) {
  // A byte takes three characters, so a length of 64 keeps 192, and a six-byte address fills 18.
  const std::string text = frameText.substr(0, size_t{3} * length);
  PacketType_T type{};
  QueryPacketType(text, &type);
  EncPageRow row;
  row.length = length;
  row.da = Part(text, 0, 18);
  row.sa = Part(text, 18, 18);
  row.data = Part(text, 36, std::string::npos);
  if (type.FrameFormat != 0) row.etherType = FrameFormatName(type.FrameFormat);
  // The upper protocol's name wins over the network type's; with neither known the cell stays
  // empty.
  if (type.NetworkType != 0)
    row.protocol = type.UpperProtocol != 0 ? UpperProtocolName(type.UpperProtocol)
                                           : NetworkTypeName(type.NetworkType);
  return row;
}

std::optional<std::vector<EncPageRow>> ReadEncPage(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::vector<EncFrame_T> frames(EncMaxFrames);
  int32_t count = 0;
  LoadFromSnifferEnc(frames.data(), &count, file.string());
  // The count bounds the indexing below, so one outside the array is taken as no frames.
  if (count < 0 || count > EncMaxFrames) count = 0;
  std::vector<EncPageRow> rows;
  rows.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const EncFrame_T& frame = frames[static_cast<size_t>(i)];
    rows.push_back(PageRowOfFrame(frame.text ? frame.text : "", static_cast<uint16_t>(frame.length)));
  }
  // The rows hold their own copies, so the texts can be released with free once all rows are
  // built.
  for (int32_t i = 0; i < count; ++i) std::free(frames[static_cast<size_t>(i)].text);
  return rows;
}

std::string TypeCellText(const std::string& line) {
  int64_t value = 0;
  const char* end = line.data() + line.size();
  const auto [ptr, error] = std::from_chars(line.data(), end, value);
  // The whole line must be the number: "12 " gives an empty cell, while 65537 is cut to 1.
  if (error != std::errc() || ptr != end || line.empty()) return {};
  return CaptureStatusText(static_cast<uint16_t>(value & 0xFFFF));
}

}  // namespace capture
