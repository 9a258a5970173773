#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace controls {

// Byte-pattern search: forward with the Boyer-Moore bad-character rule, backward plainly.
class BMStrMatcher {
 public:
  BMStrMatcher(const uint8_t* pattern, int32_t length, bool matchCase);

  // start < end: the lowest s in start .. end - m with the pattern at s.
  // start >= end: the highest s in end .. start - m with the pattern at s.
  // -1 when there is none. The caller keeps start and end inside text.
  int32_t Search(const uint8_t* text, int32_t start, int32_t end) const;

 private:
  uint8_t fold(uint8_t byte) const;
  bool matches_at(const uint8_t* text, int32_t s) const;

  std::vector<uint8_t> pattern_;
  int32_t m_;
  std::array<int32_t, 256> skip_{};
  bool match_case_;
};

}  // namespace controls
