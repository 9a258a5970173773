#include "capfile/hex_codec.h"

#include "util/hex_digit.h"

#include <array>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define ENCIO_SSSE3 1
#endif

namespace encio {
namespace {

// "XX " for every byte value plus a NUL, so each byte is one 4-byte copy whose NUL the next
// copy overwrites.
constexpr std::array<std::array<char, 4>, 256> kHexTriples = [] {
  std::array<std::array<char, 4>, 256> table{};
  for (size_t b = 0; b < 256; ++b)
    table[b] = {hexdigit::kUpper[b >> 4], hexdigit::kUpper[b & 15], ' ', '\0'};
  return table;
}();

constexpr std::array<int16_t, 256> kHexDigitValue = [] {
  std::array<int16_t, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[static_cast<size_t>(c)] = static_cast<int16_t>(c <= '9'   ? c - 48
                                                         : c <= 'F' ? c - 55
                                                                    : c - 87);
  return table;
}();

constexpr size_t kBlockBytes = 16;
constexpr size_t kBlockChars = 3 * kBlockBytes;

#ifdef ENCIO_SSSE3
// Where output character i of a 48-character block comes from: byte i / 3, its high digit,
// low digit or the blank. Index 0x80 makes pshufb give 0.
struct BlockMasks {
  alignas(16) uint8_t high[3][16];
  alignas(16) uint8_t low[3][16];
  alignas(16) uint8_t blank[3][16];
};
constexpr BlockMasks kBlockMasks = [] {
  BlockMasks m{};
  for (size_t i = 0; i < kBlockChars; ++i) {
    const auto byte = static_cast<uint8_t>(i / 3);
    m.high[i / 16][i % 16] = i % 3 == 0 ? byte : 0x80;
    m.low[i / 16][i % 16] = i % 3 == 1 ? byte : 0x80;
    m.blank[i / 16][i % 16] = i % 3 == 2 ? ' ' : 0;
  }
  return m;
}();

// The inverse gather: from three 16-character vectors to the 16 high digits, low digits and
// blanks of a block. Entry [part][vector].
struct GatherMasks {
  alignas(16) uint8_t m[3][3][16];
};
constexpr GatherMasks kGatherMasks = [] {
  GatherMasks g{};
  for (auto& part : g.m)
    for (auto& vec : part)
      for (auto& b : vec) b = 0x80;
  for (size_t i = 0; i < kBlockChars; ++i) g.m[i % 3][i / 16][i / 3] = static_cast<uint8_t>(i % 16);
  return g;
}();

__m128i load_mask(const uint8_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }

// Encodes the whole blocks of n bytes; returns how many bytes that was.
__attribute__((target("ssse3"))) size_t encode_blocks(const uint8_t* in, size_t n, char* out) {
  const __m128i digits =
      _mm_setr_epi8('0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F');
  const __m128i nibble = _mm_set1_epi8(0x0F);
  size_t i = 0;
  for (; i + kBlockBytes <= n; i += kBlockBytes) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i high = _mm_shuffle_epi8(digits, _mm_and_si128(_mm_srli_epi16(v, 4), nibble));
    const __m128i low = _mm_shuffle_epi8(digits, _mm_and_si128(v, nibble));
    for (int k = 0; k < 3; ++k) {
      const __m128i chars =
          _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(high, load_mask(kBlockMasks.high[k])),
                                    _mm_shuffle_epi8(low, load_mask(kBlockMasks.low[k]))),
                       load_mask(kBlockMasks.blank[k]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * i + 16 * k), chars);
    }
  }
  return i;
}

__attribute__((target("ssse3"))) __m128i gather(const __m128i (&v)[3], int part) {
  __m128i r = _mm_setzero_si128();
  for (int k = 0; k < 3; ++k)
    r = _mm_or_si128(r, _mm_shuffle_epi8(v[k], load_mask(kGatherMasks.m[part][k])));
  return r;
}

// Digit values of 16 characters; false when one is not a hex digit.
__attribute__((target("ssse3"))) bool digit_values(__m128i c, __m128i& values) {
  const __m128i decimal = _mm_sub_epi8(c, _mm_set1_epi8('0'));
  const __m128i letter = _mm_sub_epi8(_mm_or_si128(c, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
  // Unsigned x <= limit exactly when min(x, limit) == x.
  const __m128i is_decimal = _mm_cmpeq_epi8(_mm_min_epu8(decimal, _mm_set1_epi8(9)), decimal);
  const __m128i is_letter = _mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(5)), letter);
  if (_mm_movemask_epi8(_mm_or_si128(is_decimal, is_letter)) != 0xFFFF) return false;
  values = _mm_or_si128(_mm_and_si128(is_decimal, decimal),
                        _mm_and_si128(is_letter, _mm_add_epi8(letter, _mm_set1_epi8(10))));
  return true;
}

// 48 characters "XX " x 16 to 16 bytes; false (nothing written) when they are not in that form.
__attribute__((target("ssse3"))) bool decode_block(const uint8_t* text, uint8_t* out) {
  const __m128i v[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(text)),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 16)),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 32))};
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(gather(v, 2), _mm_set1_epi8(' '))) != 0xFFFF) return false;
  __m128i high, low;
  if (!digit_values(gather(v, 0), high) || !digit_values(gather(v, 1), low)) return false;
  const __m128i bytes = _mm_or_si128(_mm_slli_epi16(high, 4), low);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
  return true;
}

const bool kHaveSsse3 = __builtin_cpu_supports("ssse3");
#endif

}  // namespace

char* frame_hex_text(const uint8_t* bytes, size_t n) {
  auto* text = static_cast<char*>(std::malloc(3 * n + 1));
  if (!text) return nullptr;
  size_t i = 0;
#ifdef ENCIO_SSSE3
  if (kHaveSsse3) i = encode_blocks(bytes, n, text);
#endif
  for (; i < n; ++i) std::memcpy(text + 3 * i, kHexTriples[bytes[i]].data(), 4);
  text[3 * n] = '\0';
  return text;
}

void append_hex_bytes(const char* text, std::vector<uint8_t>& out) {
  const size_t start = out.size();
  const size_t length = std::strlen(text);
  out.resize(start + length / 2);
  uint8_t* o = out.data() + start;
  const auto* p = reinterpret_cast<const uint8_t*>(text);
  const auto* end = p + length;
  for (;;) {
#ifdef ENCIO_SSSE3
    // At a pair boundary a block in the canonical form gives what the pairwise loop gives.
    if (kHaveSsse3)
      while (static_cast<size_t>(end - p) >= kBlockChars && decode_block(p, o)) {
        p += kBlockChars;
        o += kBlockBytes;
      }
#endif
    while (*p == ' ') ++p;
    if (!*p) break;
    const uint8_t* q = p + 1;
    while (*q == ' ') ++q;
    if (!*q) break;
    *o++ = static_cast<uint8_t>(kHexDigitValue[*p] * 16 + kHexDigitValue[*q]);
    p = q + 1;
  }
  out.resize(static_cast<size_t>(o - out.data()));
}

}  // namespace encio
