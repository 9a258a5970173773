/*
 * Translates between bytes and UTF-16 characters through one table for 0x80..0x9F; other bytes
 * equal their code points. Both directions and the glyph test read that table, which keeps them
 * consistent.
 */
#include "controls/code_page.h"

#include <array>

namespace controls {
namespace {
// 0x80..0x9F; the five undefined places map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

char16_t byte_to_char(uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

bool has_glyph(uint8_t byte) {
  if (byte < 32) return false;
  // An undefined place maps to itself: 0x81 gives 0x0081 and has no glyph, while 0x80 gives 0x20AC
  // and has one.
  return !(byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] == byte);
}

std::optional<uint8_t> char_to_byte(char16_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<uint8_t>(ch);
  // 0x2122 stands at index 25 and gives 0x99. 0x0080 is not in the table and gives no value.
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == ch) return static_cast<uint8_t>(0x80 + i);
  return std::nullopt;
}

}  // namespace controls
