/*
 * Formats numbers, addresses, byte runs and fixed-size text for the lines of a decode. The Append
 * functions add to out without clearing it, and their string-returning twins wrap them through
 * TextOf, so a change to an Append function changes both forms. Frame bytes are fetched one at a
 * time through FrameReader::Byte, and no state is kept between calls.
 */
#include "decode/core/field_text.h"

#include <array>
#include <charconv>

namespace decode {

namespace {

// Leaves out zero bytes wherever they stand instead of ending at the first: "AB", a zero byte and
// "C" give "ABC", so the text can be shorter than count.
std::string FixedText(const FrameReader& frame, uint64_t offset, uint32_t count) {
  std::string text;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t byte = frame.Byte(offset + i);
    if (byte != 0) text.push_back(static_cast<char>(byte));
  }
  return text;
}

// The text an Append form writes, as a string of its own.
template <typename Append>
std::string TextOf(Append append) {
  std::string text;
  append(text);
  return text;
}

void AppendHexPair(uint8_t byte, std::string& out) {
  const char pair[] = {kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
  out.append(pair, sizeof pair);
}

template <typename Number>
void AppendNumber(Number value, std::string& out) {
  std::array<char, 20> digits{};  // the longest is "-9223372036854775808"
  // The largest unsigned value, 18446744073709551615, also has 20 digits, so the conversion cannot
  // run out of room and only its end pointer is used. to_chars writes no terminator, hence the
  // explicit length below.
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  out.append(digits.data(), static_cast<size_t>(end - digits.data()));
}

}  // namespace

std::string HexText(uint64_t value, uint32_t minDigits) {
  return TextOf([&](std::string& out) { AppendHexText(value, minDigits, out); });
}

// Fills the buffer from its end, as the lowest digit comes out first; 16 places hold any 64-bit
// value. The loop body runs before its test so that 0 still gives one digit. With minDigits 4,
// 0x12 gives "0012", while 0x12345 keeps its five digits.
void AppendHexText(uint64_t value, uint32_t minDigits, std::string& out) {
  std::array<char, 16> digits{};
  uint32_t used = 0;
  do {
    digits[digits.size() - ++used] = kHexDigits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  if (minDigits > used) out.append(minDigits - used, '0');
  out.append(digits.data() + digits.size() - used, used);
}

std::string DecimalText(uint64_t value) {
  return TextOf([&](std::string& out) { AppendDecimalText(value, out); });
}

void AppendDecimalText(uint64_t value, std::string& out) { AppendNumber(value, out); }

std::string SignedDecimalText(int64_t value) {
  return TextOf([&](std::string& out) { AppendSignedDecimalText(value, out); });
}

void AppendSignedDecimalText(int64_t value, std::string& out) { AppendNumber(value, out); }

// Leaves the bracket open for the caller to close: 0x12 with minDigits 4 gives "0012 ( 18".
std::string HexDecimalText(uint64_t value, uint32_t minDigits) {
  return TextOf([&](std::string& out) {
    AppendHexText(value, minDigits, out);
    out += " ( ";
    AppendDecimalText(value, out);
  });
}

std::string IpToText(const FrameReader& frame, uint64_t offset) {
  return TextOf([&](std::string& out) { AppendIpText(frame, offset, out); });
}

void AppendIpText(const FrameReader& frame, uint64_t offset, std::string& out) {
  for (uint64_t i = 0; i < 4; ++i) {
    if (i != 0) out.push_back('.');
    AppendDecimalText(frame.Byte(offset + i), out);
  }
}

std::string MacToText(const FrameReader& frame, uint64_t offset) {
  return TextOf([&](std::string& out) { AppendMacText(frame, offset, out); });
}

void AppendMacText(const FrameReader& frame, uint64_t offset, std::string& out) {
  for (uint64_t i = 0; i < 6; ++i) {
    if (i != 0) out.push_back(':');
    AppendHexPair(frame.Byte(offset + i), out);
  }
}

std::string HexPairsText(const FrameReader& frame, uint64_t offset, uint64_t count) {
  return TextOf([&](std::string& out) { AppendHexPairsText(frame, offset, count, out); });
}

void AppendHexPairsText(const FrameReader& frame, uint64_t offset, uint64_t count,
                        std::string& out) {
  out.reserve(out.size() + 2 * count);
  for (uint64_t i = 0; i < count; ++i) AppendHexPair(frame.Byte(offset + i), out);
}

// Writes a blank after each pair, the last one included, so the text is always 48 characters long.
std::string HexBytesText16(const FrameReader& frame, uint64_t offset) {
  std::string text;
  for (uint64_t i = 0; i < 16; ++i) {
    AppendHexPair(frame.Byte(offset + i), text);
    text.push_back(' ');
  }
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
      "",      "\\001", "\\002", "\\003", "\\004", "\\005", "\\006", "\\0a",
      "\\0b",  "\\t",   "\\n",   "\\v",   "\\f",   "\\r",   "\\016", "\\017",
      "\\020", "\\021", "\\022", "\\023", "\\024", "\\025", "\\026", "\\027",
      "\\030", "\\031", "\\032", "\\033", "\\034", "\\035", "\\036", "\\037"};
  return c < kEscapes.size() ? kEscapes[c] : std::string_view{};
}

std::string EscapeControlChars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto code = static_cast<uint8_t>(c);
    // Line feed (10) and carriage return (13) pass through, which keeps line breaks; so does 0,
    // whose table entry is empty and would drop the byte.
    if (code >= 1 && code <= 31 && code != 10 && code != 13) {
      out += ControlCharToText(code);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Counts three characters a byte, the layout HexBytesText16 writes: 48 characters give 16. The
// division rounds down, so an incomplete last group is not counted.
uint64_t HexTextByteCount(std::string_view text) { return text.size() / 3; }

}  // namespace decode
