#pragma once
// Which bytes the hex view highlights for a tree line's range.

#include "decode/core/decode_model.h"

#include <cstdint>

namespace capture {

struct HexSelection {
  int32_t start = 0;
  int32_t end = 0;  // first byte after; start == end: nothing highlighted
  bool operator==(const HexSelection&) const = default;
};

// The range clamped to a frame of frameSize bytes; nothing for an empty or inverted range or
// one that starts at or past the frame's end.
HexSelection SelectionOfRange(decode::ByteRange range, uint32_t frameSize);

}  // namespace capture
