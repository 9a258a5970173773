#pragma once
#include <cstdint>
#include <string>

namespace controls {

enum class TDigitFormat : uint8_t { dfBinary, dfOctal, dfDecimal, dfHexadecimal };

struct DigitFormatInfo {
  int radix;
  int digits;  // digits per byte
};

DigitFormatInfo digit_format_info(TDigitFormat format);

// value in radix, letters for digits of ten and more, zero-padded on the left to width.
std::string FmtInt(uint32_t value, int radix, int width, bool upper);

// The value of ch as a digit of radix, or 255 when it is none.
uint8_t ConvertDigitChar(uint8_t ch, int radix);

// v with its digit p (0 = least significant) replaced by the digit ch; unchanged when ch is
// no digit of radix.
uint32_t ModifyInteger(uint32_t v, int radix, int p, uint8_t ch);

}  // namespace controls
