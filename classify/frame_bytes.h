#pragma once
// The bytes of one frame decoded from its hex text, owned by the call that decodes them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class FrameBytes {
 public:
  // Longest blank-free text accepted: it and a terminating zero fill 256,000 characters.
  static constexpr size_t kMaxHexDigits = 255'999;

  FrameBytes() = default;
  FrameBytes(const FrameBytes&) = delete;
  FrameBytes& operator=(const FrameBytes&) = delete;

  // The frame's bytes, followed by one zero byte.
  const uint8_t* data() const { return data_; }
  int32_t count() const { return count_; }

 private:
  friend bool HexTextToBytes(FrameBytes& out, std::string_view text);
  // Frames of the system fit without touching the heap.
  static constexpr size_t kInlineBytes = 2049;

  std::array<uint8_t, kInlineBytes> inline_{};
  std::vector<uint8_t> heap_;
  uint8_t* data_ = inline_.data();
  int32_t count_ = 0;
};

// Drops the blanks, then turns the characters into bytes two at a time (first = high nibble);
// a single character left at the end is dropped. False, with no bytes, when the blank-free
// text is longer than kMaxHexDigits.
bool HexTextToBytes(FrameBytes& out, std::string_view text);
