#include "classify/frame_bytes.h"

#include <algorithm>

#include "classify/hex_text.h"

namespace {

size_t CountNonBlanks(std::string_view text) {
  return text.size() - static_cast<size_t>(std::count(text.begin(), text.end(), ' '));
}

}  // namespace

bool HexTextToBytes(FrameBytes& out, std::string_view text) {
  out.count_ = 0;
  out.data_ = out.inline_.data();
  out.data_[0] = 0;
  // Refused before anything is allocated for it.
  if (text.size() > FrameBytes::kMaxHexDigits && CountNonBlanks(text) > FrameBytes::kMaxHexDigits) {
    return false;
  }
  const size_t capacity = std::min(text.size(), FrameBytes::kMaxHexDigits) / 2 + 1;
  if (capacity > FrameBytes::kInlineBytes) {
    out.heap_.resize(capacity);
    out.data_ = out.heap_.data();
  }
  uint8_t* dst = out.data_;
  size_t bytes = 0;
  bool haveHigh = false;
  uint8_t high = 0;
  for (char c : text) {
    if (c == ' ') continue;
    if (!haveHigh) {
      high = HexCharToValue(c);
    } else {
      dst[bytes++] = static_cast<uint8_t>((high << 4) + HexCharToValue(c));
    }
    haveHigh = !haveHigh;
  }
  dst[bytes] = 0;
  out.count_ = static_cast<int32_t>(bytes);
  return true;
}
