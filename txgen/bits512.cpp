/*
 * Does the bit arithmetic of a 512-bit value held as 32-bit words, lowest word first, and turns it
 * from and into hex text. Each operator builds a new value and leaves its operands alone.
 * HexToBits rests on the shift and the or, and ignores conversion errors, so a text should pass
 * IsHexText first.
 */
#include "txgen/bits512.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace txgen {
namespace {

std::string_view WithoutPrefix(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text.remove_prefix(2);
  return text;
}

}  // namespace

// For 8, the shift clears the low eight bits of all ones and the complement leaves just those.
// From 512 on the shift gives 0, so every bit ends up set.
Bits512 Bits512::LowBits(unsigned count) { return ~(~Bits512() << count); }

Bits512 Bits512::operator&(const Bits512& other) const {
  Bits512 r;
  for (size_t i = 0; i < kWords; ++i) r.words_[i] = words_[i] & other.words_[i];
  return r;
}

Bits512 Bits512::operator|(const Bits512& other) const {
  Bits512 r;
  for (size_t i = 0; i < kWords; ++i) r.words_[i] = words_[i] | other.words_[i];
  return r;
}

Bits512 Bits512::operator~() const {
  Bits512 r;
  for (size_t i = 0; i < kWords; ++i) r.words_[i] = ~words_[i];
  return r;
}

Bits512 Bits512::operator<<(unsigned count) const {
  Bits512 r;
  if (count >= kBits) return r;
  const size_t words = count / 32, bits = count % 32;
  for (size_t i = kWords; i-- > words;) {
    uint64_t v = uint64_t(words_[i - words]) << bits;
    // A shift by 36 moves one whole word and 4 bits, so the top 4 bits of the next lower word fill
    // the gap.
    if (bits && i - words > 0) v |= uint64_t(words_[i - words - 1]) >> (32 - bits);
    r.words_[i] = static_cast<uint32_t>(v);
  }
  return r;
}

Bits512 Bits512::operator>>(unsigned count) const {
  Bits512 r;
  if (count >= kBits) return r;
  const size_t words = count / 32, bits = count % 32;
  for (size_t i = 0; i + words < kWords; ++i) {
    uint64_t v = words_[i + words] >> bits;
    if (bits && i + words + 1 < kWords) v |= uint64_t(words_[i + words + 1]) << (32 - bits);
    r.words_[i] = static_cast<uint32_t>(v);
  }
  return r;
}

// An empty text or a bare "0x" passes, as no character is left to object to.
bool IsHexText(std::string_view text) {
  for (char c : WithoutPrefix(text))
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

Bits512 HexToBits(std::string_view text) {
  text = WithoutPrefix(text);
  Bits512 value;
  // The first group takes the odd digits so that the rest are full: 10 digits are read as 2 and
  // then 8.
  size_t first = text.size() % 8 == 0 ? 8 : text.size() % 8;
  for (size_t at = 0; at < text.size(); at += first, first = 8) {
    uint32_t group = 0;
    const std::string_view digits = text.substr(at, first);
    std::from_chars(digits.data(), digits.data() + digits.size(), group, 16);
    value = (value << 32) | Bits512(group);
  }
  return value;
}

std::string BitsToHex(const Bits512& value, size_t digits) {
  if (digits == 0) return std::string();
  // For 10 digits, word 1 is printed with 2 digits and word 0 with 8. More than 128 digits would
  // index past the last word.
  const int top = static_cast<int>((digits - 1) / 8);
  const int top_digits = digits % 8 == 0 ? 8 : static_cast<int>(digits % 8);
  std::string text;
  char word[16];
  for (int i = top; i >= 0; --i) {
    std::snprintf(word, sizeof word, "%0*X", i == top ? top_digits : 8, value.Word(i));
    text += word;
  }
  return text;
}

}  // namespace txgen
