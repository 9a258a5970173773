#include "controls/bm_str_matcher.h"

namespace controls {

BMStrMatcher::BMStrMatcher(const uint8_t* pattern, int32_t length, bool matchCase)
    : pattern_(pattern && length > 0 ? pattern : nullptr,
               pattern && length > 0 ? pattern + length : nullptr),
      m_(static_cast<int32_t>(pattern_.size())),
      match_case_(matchCase) {
  // The table is indexed with the folded text byte, so it holds folded pattern bytes too:
  // otherwise a case-insensitive search skips over matches that differ in case.
  for (int32_t i = 0; i < m_; ++i) skip_[fold(pattern_[i])] = i;
}

uint8_t BMStrMatcher::fold(uint8_t byte) const {
  if (!match_case_ && byte >= 'a' && byte <= 'z') return static_cast<uint8_t>(byte - 'a' + 'A');
  return byte;
}

bool BMStrMatcher::matches_at(const uint8_t* text, int32_t s) const {
  for (int32_t j = 0; j < m_; ++j)
    if (fold(text[s + j]) != fold(pattern_[j])) return false;
  return true;
}

int32_t BMStrMatcher::Search(const uint8_t* text, int32_t start, int32_t end) const {
  if (m_ == 0) return start;
  if (start < end) {
    int32_t s = start;
    while (s <= end - m_) {
      int32_t j = m_ - 1;
      while (j >= 0 && fold(text[s + j]) == fold(pattern_[j])) --j;
      if (j < 0) return s;
      const int32_t shift = j - skip_[fold(text[s + j])];
      s += shift < 1 ? 1 : shift;
    }
    return -1;
  }
  for (int32_t s = start - m_; s >= end; --s)
    if (matches_at(text, s)) return s;
  return -1;
}

}  // namespace controls
