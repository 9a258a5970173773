/*
 * Turns the .dts, .typ and .enc files of one page into column texts. The two line files go through
 * ReadPageLines, which limits the bytes it takes in and passes them to PageLinesOfText. The .enc
 * file goes through ReadEncPage, which sorts out missing, irregular and empty files before the
 * frame loader runs and then makes a row of each frame. EncPageDamageText words its report later,
 * from the state and the row count that ReadEncPage left in the page.
 */
#include "capture/capture_page_files.h"

#include "capfile/enc_frames.h"
#include "capture/capture_page_texts.h"
#include "classify/pktinfo.h"
#include "platform/damage_report.h"
#include "platform/ui_text.h"

#include <charconv>
#include <fstream>

namespace capture {
namespace {

// substr throws when its start lies beyond the end, so a frame text too short for a column gives
// an empty text here instead.
std::string Part(const std::string& text, size_t from, size_t count) {
  return from < text.size() ? text.substr(from, count) : std::string();
}

}  // namespace

std::vector<std::string> PageLinesOfText(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < kMaxPageFrames) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a line feed the rest of the text is the last line. A line feed at the very end
    // leaves nothing over, so "1\n2\n" gives two lines and not three.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line.substr(0, kMaxPageLineBytes));
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadPageLines(const std::filesystem::path& file) {
  // Not through a link, and never a pipe that would wait for a writer.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec)))
    return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Enough for a page's lines at their longest; what lies beyond is no page's.
  constexpr size_t kMaxBytes = kMaxPageFrames * (kMaxPageLineBytes + 2);
  std::string text(kMaxBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A short file sets the stream's fail bit, but gcount still tells how many bytes arrived;
  // without this cut the text would keep its NUL padding.
  text.resize(static_cast<size_t>(in.gcount()));
  return PageLinesOfText(text);
}

EncPageRow PageRowOfFrame(const std::string& frameText, uint16_t length) {
  // A length of 60 keeps at most 180 characters: 36 of addresses and 144 of data.
  const std::string text = frameText.substr(0, size_t{3} * length);
  PacketType_T type{};
  QueryPacketType(text, &type);
  EncPageRow row;
  row.length = length;
  row.da = Part(text, 0, 18);
  row.sa = Part(text, 18, 18);
  row.data = Part(text, 36, std::string::npos);
  if (type.FrameFormat != 0) row.etherType = FrameFormatName(type.FrameFormat);
  // An upper protocol wins over the network type: network code 1 shows "TCP" with upper code 1 and
  // "IPv4" with upper code 0.
  if (type.NetworkType != 0)
    row.protocol = type.UpperProtocol != 0 ? UpperProtocolName(type.UpperProtocol)
                                           : NetworkTypeName(type.NetworkType);
  return row;
}

std::optional<EncPage> ReadEncPage(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
  // A link whose target is gone passes this test, because the status is the link's own; the next
  // check deals with it.
  if (ec || !std::filesystem::exists(status)) return std::nullopt;
  EncPage page;
  if (auto reason = platform::not_a_regular_file(file)) {
    page.state = EncPageState::NotRegular;
    page.reason = std::move(*reason);
    return page;
  }
  // A size that cannot be read is not taken as empty; the loader then judges the file.
  if (std::filesystem::file_size(file, ec) == 0 && !ec) {
    page.state = EncPageState::Empty;
    return page;
  }
  encio::EncFrames frames;
  const int32_t read = frames.Load(file.string());
  // A count out of range ends the read before the reserve and the loop use the frames.
  if (frames.count() < 0 || frames.count() > EncMaxFrames) {
    page.state = EncPageState::NotCapture;
    return page;
  }
  page.state = read == 1 ? EncPageState::Read : EncPageState::Damaged;
  page.rows.reserve(static_cast<size_t>(frames.size()));
  for (int32_t i = 0; i < frames.size(); ++i) {
    const EncFrame_T& frame = frames[i];
    // Constructing a std::string from a null pointer is undefined, so a frame without text is
    // passed on as an empty one.
    page.rows.push_back(
        PageRowOfFrame(frame.text ? frame.text : "", static_cast<uint16_t>(frame.length)));
  }
  return page;
}

std::optional<std::string> EncPageDamageText(const std::filesystem::path& file, const EncPage& page,
                                             size_t expected) {
  platform::FileDamage damage;
  damage.file = file.string();
  const size_t read = page.rows.size();
  const std::string count = std::to_string(read);
  switch (page.state) {
    case EncPageState::Empty: return std::nullopt;
    case EncPageState::Read:
      // With 100 rows and 120 expected the report names frame 101 and says "frames 1-100 of 120
      // read". An expected count of 0 makes this test pass for any page.
      if (read >= expected) return std::nullopt;
      damage.first_line = KorvexText::tr("The capture file ends before its last frame.");
      break;
    case EncPageState::Damaged:
      damage.first_line = KorvexText::tr("The capture file is damaged.");
      break;
    case EncPageState::NotCapture:
      damage.first_line = KorvexText::tr("It is not a capture file, or it holds no frame.");
      damage.action = KorvexText::tr("No frame was read; the page's file was not taken.");
      return platform::damage_text(damage);
    case EncPageState::NotRegular:
      damage.first_line = page.reason;
      damage.action = KorvexText::tr("No frame was read; the page's file was not taken.");
      return platform::damage_text(damage);
  }
  damage.place = platform::fill_text(KorvexText::tr("frame %1"), {std::to_string(read + 1)});
  if (read == 0)
    damage.action = KorvexText::tr("No frame was read.");
  else if (expected > read)
    damage.action = platform::fill_text(KorvexText::tr("frames 1-%1 of %2 read"),
                                        {count, std::to_string(expected)});
  else
    damage.action = platform::fill_text(KorvexText::tr("frames 1-%1 read"), {count});
  return platform::damage_text(damage);
}

std::string TypeCellText(const std::string& line) {
  int64_t value = 0;
  const char* end = line.data() + line.size();
  const auto [ptr, error] = std::from_chars(line.data(), end, value);
  // The whole line has to be the number: "12x" and "12 " both give an empty cell.
  if (error != std::errc() || ptr != end || line.empty()) return {};
  // "65537" keeps only bit 0 and so reads "Filter 2, ".
  return CaptureStatusText(static_cast<uint16_t>(value & 0xFFFF));
}

}  // namespace capture
