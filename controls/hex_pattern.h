#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace controls {

// A byte pattern of the hex pattern editor and its forms: the raw .vhe file (no header, at
// most kPatternCapacity bytes) and the "XX " hex text. Nothing here needs a window.
constexpr std::size_t kPatternCapacity = 2000;

// The first bytes of a .vhe stream, at most kPatternCapacity; a longer stream is cut.
std::vector<uint8_t> ReadVhePattern(std::istream& in);
// The same from a file; nothing when it cannot be opened.
std::optional<std::vector<uint8_t>> LoadVheFile(const std::string& path);
bool SaveVheFile(const std::string& path, const uint8_t* bytes, std::size_t count);
// The name a pattern is saved under: ".vhe" appended unless it ends so (in any case).
std::string VheFileName(std::string name);

// Hex value of the first character of text (0 for a blank or an empty text).
uint8_t HexDigitTextValue(std::string_view text);
// Hex value of the first two characters of text.
uint8_t HexPairTextValue(std::string_view text);

// Each byte as two upper-case hex digits and one blank.
std::string PatternToHexText(const uint8_t* bytes, std::size_t count);

struct HexTextPattern {
  std::vector<uint8_t> bytes;  // at most kPatternCapacity
  std::size_t groups = 0;      // whole "XX " groups in the text
};
// The "XX " groups of text; a last group without its blank does not count.
HexTextPattern PatternFromHexText(std::string_view text);

}  // namespace controls
