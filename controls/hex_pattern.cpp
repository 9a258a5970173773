/*
 * Converts byte patterns between raw streams or files and spaced hex text. Loading opens the file
 * and hands the stream to ReadVhePattern, which stops at kPatternCapacity, while saving writes the
 * count it is given. Hex text is cut into three-character groups, and two characters of a group
 * are decoded one by one. Decoding reports no error: a character that is no hex digit still yields
 * some value.
 */
#include "controls/hex_pattern.h"

#include "platform/file_open.h"
#include "util/hex_digit.h"

#include <algorithm>
#include <cctype>

namespace controls {

std::vector<uint8_t> ReadVhePattern(std::istream& in) {
  std::vector<uint8_t> bytes(kPatternCapacity);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A stream shorter than the buffer ends the read early; gcount tells how many bytes came, and
  // the zero-filled rest is cut off.
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

std::optional<std::vector<uint8_t>> LoadVheFile(const std::string& path) {
  platform::FileReadStream in(path);
  if (!in) return std::nullopt;
  return ReadVhePattern(in);
}

bool SaveVheFile(const std::string& path, const uint8_t* bytes, std::size_t count) {
  return platform::write_whole_file(path,
                                    std::string_view(reinterpret_cast<const char*>(bytes), count));
}

std::string VheFileName(std::string name) {
  // Short names get the ending first, so that the substr below has four characters to take: "a"
  // becomes "a.vhe".
  if (name.size() <= 4) name += ".vhe";
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (tail != ".vhe") name += ".vhe";
  return name;
}

uint8_t HexDigitTextValue(std::string_view text) {
  if (text.empty()) return 0;
  const auto c = static_cast<unsigned char>(text[0]);
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  if (c == ' ') return 0;
  return static_cast<uint8_t>(c - 55);  // 'A'..'F' give 10..15; other characters wrap
}

uint8_t HexPairTextValue(std::string_view text) {
  const uint8_t high = HexDigitTextValue(text);
  // A missing second character counts as 0 in the low place: "A" gives 0xA0, while "1F" gives 16 *
  // 1 + 15 = 31.
  const uint8_t low = HexDigitTextValue(text.size() > 1 ? text.substr(1) : std::string_view());
  return static_cast<uint8_t>(16 * high + low);
}

std::string PatternToHexText(const uint8_t* bytes, std::size_t count) {
  std::string text;
  text.reserve(count * 3);
  for (std::size_t i = 0; i < count; ++i) {
    text += hexdigit::kUpper[bytes[i] >> 4];
    text += hexdigit::kUpper[bytes[i] & 0x0F];
    text += ' ';
  }
  return text;
}

HexTextPattern PatternFromHexText(std::string_view text) {
  HexTextPattern out;
  // Groups past the capacity are counted too, so groups > bytes.size() tells the caller that the
  // text was cut.
  out.groups = text.size() / 3;
  out.bytes.resize(std::min(out.groups, kPatternCapacity));
  for (std::size_t i = 0; i < out.bytes.size(); ++i)
    out.bytes[i] = HexPairTextValue(text.substr(3 * i, 2));
  return out;
}

}  // namespace controls
