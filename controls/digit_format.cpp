/*
 * Writes integers in a chosen radix and replaces single digits in them. ModifyInteger takes its
 * digit from ConvertDigitChar, where 255 can mean "no digit" because real digit values end at 35.
 */
#include "controls/digit_format.h"

#include <algorithm>

namespace controls {

DigitFormatInfo digit_format_info(TDigitFormat format) {
  switch (format) {
    case TDigitFormat::dfBinary: return {2, 8};
    case TDigitFormat::dfOctal: return {8, 3};
    case TDigitFormat::dfDecimal: return {10, 3};
    case TDigitFormat::dfHexadecimal: return {16, 2};
  }
  return {16, 2};
}

std::string FmtInt(uint32_t value, int radix, int width, bool upper) {
  if (radix < 2 || radix > 36) radix = 10;
  // A hexadecimal value that fits a byte gets at least two digits whatever the width: 5 becomes
  // "05".
  if (radix == 16 && value <= 255) width = std::max(width, 2);
  const char letter = upper ? 'A' : 'a';
  std::string digits;
  // Digits are gathered from the least significant up, so the padding is appended and the reversal
  // puts it in front. The test at the end lets zero produce one digit.
  do {
    const auto d = static_cast<char>(value % static_cast<uint32_t>(radix));
    digits.push_back(d < 10 ? static_cast<char>('0' + d) : static_cast<char>(letter + d - 10));
    value /= static_cast<uint32_t>(radix);
  } while (value != 0);
  if (static_cast<int>(digits.size()) < width) digits.append(width - digits.size(), '0');
  std::reverse(digits.begin(), digits.end());
  return digits;
}

uint8_t ConvertDigitChar(uint8_t ch, int radix) {
  if (radix < 2 || radix > 36) return 255;
  if (radix <= 10) return ch >= '0' && ch < '0' + radix ? static_cast<uint8_t>(ch - '0') : 255;
  if (ch >= '0' && ch <= '9') return static_cast<uint8_t>(ch - '0');
  // For radix 16 the bound is 'a' + 6, so 'f' is the last letter accepted.
  if (ch >= 'a' && ch < 'a' + radix - 10) return static_cast<uint8_t>(ch - 'a' + 10);
  if (ch >= 'A' && ch < 'A' + radix - 10) return static_cast<uint8_t>(ch - 'A' + 10);
  return 255;
}

uint32_t ModifyInteger(uint32_t v, int radix, int p, uint8_t ch) {
  const uint8_t d = ConvertDigitChar(ch, radix);
  if (d == 255 || p < 0) return v;
  uint32_t weight = 1;
  for (int i = 0; i < p; ++i) weight *= static_cast<uint32_t>(radix);
  const uint32_t r = static_cast<uint32_t>(radix);
  // Takes the old digit out and puts the new one in: 0x1234 with p 1 and 'A' has weight 16 and old
  // digit 3, so 0x1234 - 0x30 + 0xA0 gives 0x12A4.
  return v - ((v / weight) % r) * weight + d * weight;
}

}  // namespace controls
