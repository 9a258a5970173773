#pragma once
// The bytes of one frame, decoded from its hex text as far as a reader asks for them: a capture
// page's frames run to 1,500 bytes and more, while classifying one reads a few dozen.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

class FrameBytes {
 public:
  // Longest blank-free text accepted: it and a terminating zero fill 256,000 characters.
  static constexpr size_t kMaxHexDigits = 255'999;

  FrameBytes() = default;
  ~FrameBytes();
  FrameBytes(const FrameBytes&) = delete;
  FrameBytes& operator=(const FrameBytes&) = delete;

  // Takes the text (which must outlive this object) and counts its bytes: the blanks are
  // dropped and the rest taken two characters a byte, a single one left at the end dropped.
  // False, with no bytes, when the blank-free text is longer than kMaxHexDigits.
  bool Open(std::string_view text);

  int32_t count() const { return count_; }

  // Decodes the bytes before end (at most count()) and returns the buffer: those bytes, and
  // once every byte is decoded a zero byte behind them. Bytes further on are not valid yet.
  const uint8_t* DecodeTo(int64_t end);

 private:
  // Frames of the system fit without touching the heap.
  static constexpr size_t kInlineBytes = 2049;

  std::string_view text_;
  size_t nextChar_ = 0;
  std::array<uint8_t, kInlineBytes> inline_;
  std::unique_ptr<uint8_t[]> heap_;
  uint8_t* data_ = inline_.data();
  size_t capacity_ = 0;
  int32_t count_ = 0;
  int32_t decoded_ = 0;
};

// Decodes the whole text into out (its bytes, then a zero byte); false as FrameBytes::Open.
bool HexTextToBytes(FrameBytes& out, std::string_view text);
