/*
 * Formats numbers, addresses and frame bytes as the text of decode lines. Functions that take a
 * FrameReader expect an offset from the start of the frame and read byte by byte; the hex forms
 * build on HexText, so their digits are upper case.
 */
#include "capture/decode/field_text.h"

#include <array>

namespace decode {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string FixedText(const FrameReader& frame, uint64_t offset, uint32_t count) {
  std::string text;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t byte = frame.Byte(offset + i);
    // Zero bytes are skipped and do not end the text: 'a', 0, 'b' gives "ab".
    if (byte != 0) text.push_back(static_cast<char>(byte));
  }
  return text;
}

}  // namespace

// minDigits pads but never cuts: with 4, 0x1F gives "001F" and 0x12345 gives "12345".
std::string HexText(uint64_t value, uint32_t minDigits) {
  std::array<char, 16> digits{};
  uint32_t used = 0;
  // Digits come out lowest first and are reversed below. The loop runs at least once so that 0
  // gives "0", and 16 places hold any 64-bit value.
  do {
    digits[used++] = kHexDigits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  std::string text(minDigits > used ? minDigits - used : 0, '0');
  while (used > 0) text.push_back(digits[--used]);
  return text;
}

std::string DecimalText(uint64_t value) { return std::to_string(value); }

std::string SignedDecimalText(int64_t value) { return std::to_string(value); }

// The parenthesis is left open for the caller to close.
std::string HexDecimalText(uint64_t value, uint32_t minDigits) {
  return HexText(value, minDigits) + " ( " + DecimalText(value);
}

std::string IpToText(const FrameReader& frame, uint64_t offset) {
  std::string text;
  for (uint64_t i = 0; i < 4; ++i) {
    if (i != 0) text.push_back('.');
    text += DecimalText(frame.Byte(offset + i));
  }
  return text;
}

std::string MacToText(const FrameReader& frame, uint64_t offset) {
  std::string text;
  for (uint64_t i = 0; i < 6; ++i) {
    if (i != 0) text.push_back(':');
    text += HexText(frame.Byte(offset + i), 2);
  }
  return text;
}

std::string HexPairsText(const FrameReader& frame, uint64_t offset, uint64_t count) {
  std::string text;
  text.reserve(2 * count);
  for (uint64_t i = 0; i < count; ++i) text += HexText(frame.Byte(offset + i), 2);
  return text;
}

std::string HexBytesText16(const FrameReader& frame, uint64_t offset) {
  std::string text;
  for (uint64_t i = 0; i < 16; ++i) text += HexText(frame.Byte(offset + i), 2) + ' ';
  return text;
}

std::string FixedText64(const FrameReader& frame, uint64_t offset) {
  return FixedText(frame, offset, 64);
}

std::string FixedText128(const FrameReader& frame, uint64_t offset) {
  return FixedText(frame, offset, 128);
}

std::string_view ControlCharToText(uint8_t c) {
  static constexpr std::array<std::string_view, 32> kEscapes = {
      "",     "\\001", "\\002", "\\003", "\\004", "\\005", "\\006", "\\0a",
      "\\0b", "\\t",   "\\n",   "\\v",   "\\f",   "\\r",   "\\016", "\\017",
      "\\020", "\\021", "\\022", "\\023", "\\024", "\\025", "\\026", "\\027",
      "\\030", "\\031", "\\032", "\\033", "\\034", "\\035", "\\036", "\\037"};
  return c < kEscapes.size() ? kEscapes[c] : std::string_view{};
}

std::string EscapeControlChars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto code = static_cast<uint8_t>(c);
    // Line feed and carriage return stay as they are. So does 0, whose empty table entry would
    // drop it from the text.
    if (code >= 1 && code <= 31 && code != 10 && code != 13) {
      out += ControlCharToText(code);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Each byte takes three characters, "XX ": "0A 1B " has 6 and counts as 2, but without the closing
// space the last byte is not counted.
uint64_t HexTextByteCount(std::string_view text) { return text.size() / 3; }

}  // namespace decode
