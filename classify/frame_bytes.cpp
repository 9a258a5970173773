#include "classify/frame_bytes.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "classify/hex_text.h"

#if defined(__SANITIZE_ADDRESS__)
#define FRAME_BYTES_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FRAME_BYTES_POISON 1
#endif
#endif
#ifdef FRAME_BYTES_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Under AddressSanitizer the bytes not decoded yet are unreadable, so a parser that reads
// further than it asked for is caught.
void MarkUnreadable([[maybe_unused]] const uint8_t* from, [[maybe_unused]] size_t size) {
#ifdef FRAME_BYTES_POISON
  ASAN_POISON_MEMORY_REGION(from, size);
#endif
}

void MarkReadable([[maybe_unused]] const uint8_t* from, [[maybe_unused]] size_t size) {
#ifdef FRAME_BYTES_POISON
  ASAN_UNPOISON_MEMORY_REGION(from, size);
#endif
}

// Every page frame's text is counted whole before anything is read, so this runs 16 characters
// a step where the processor allows.
size_t CountBlanks(std::string_view text) {
  size_t blanks = 0;
  size_t at = 0;
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' ');
  while (text.size() - at >= 16) {
    // Per-lane tallies of 8 bits: at most 255 steps before they are summed.
    __m128i tally = _mm_setzero_si128();
    for (int step = 0; step < 255 && text.size() - at >= 16; ++step, at += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
      tally = _mm_sub_epi8(tally, _mm_cmpeq_epi8(chunk, blank));
    }
    const __m128i sums = _mm_sad_epu8(tally, _mm_setzero_si128());
    blanks += static_cast<size_t>(_mm_cvtsi128_si32(sums)) +
              static_cast<size_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  const auto rest = text.substr(at);
  return blanks + static_cast<size_t>(std::count(rest.begin(), rest.end(), ' '));
}

uint8_t ByteOf(char high, char low) {
  return static_cast<uint8_t>((HexCharToValue(high) << 4) + HexCharToValue(low));
}

}  // namespace

FrameBytes::~FrameBytes() {
  MarkReadable(data_, capacity_);
  MarkReadable(inline_.data(), kInlineBytes);
}

bool FrameBytes::Open(std::string_view text) {
  MarkReadable(data_, capacity_);
  text_ = text;
  nextChar_ = 0;
  count_ = 0;
  decoded_ = 0;
  data_ = inline_.data();
  capacity_ = 0;
  data_[0] = 0;
  const size_t digits = text.size() - CountBlanks(text);
  if (digits > kMaxHexDigits) return false;
  capacity_ = digits / 2 + 1;
  if (capacity_ > kInlineBytes) {
    heap_.reset(new uint8_t[capacity_]);
    data_ = heap_.get();
  }
  count_ = static_cast<int32_t>(digits / 2);
  MarkUnreadable(data_, capacity_);
  return true;
}

const uint8_t* FrameBytes::DecodeTo(int64_t end) {
  const int32_t target = static_cast<int32_t>(std::clamp<int64_t>(end, 0, count_));
  if (target > decoded_ || target == count_) {
    // The zero byte behind the frame becomes readable with its last byte.
    MarkReadable(data_ + decoded_, static_cast<size_t>(target - decoded_) + (target == count_));
  }
  // Frame text proper is "XY " triples: those go without a blank test per character.
  while (decoded_ < target && nextChar_ + 3 <= text_.size() && text_[nextChar_ + 2] == ' ' &&
         text_[nextChar_] != ' ' && text_[nextChar_ + 1] != ' ') {
    data_[decoded_++] = ByteOf(text_[nextChar_], text_[nextChar_ + 1]);
    nextChar_ += 3;
  }
  // Anything else: blanks anywhere, pairs across them.
  while (decoded_ < target) {
    char pair[2];
    for (char& c : pair) {
      while (text_[nextChar_] == ' ') ++nextChar_;
      c = text_[nextChar_++];
    }
    data_[decoded_++] = ByteOf(pair[0], pair[1]);
  }
  if (decoded_ == count_ && capacity_ > 0) data_[count_] = 0;
  return data_;
}

bool HexTextToBytes(FrameBytes& out, std::string_view text) {
  if (!out.Open(text)) return false;
  out.DecodeTo(out.count());
  return true;
}
