/*
 * Clamps only the end of a range: 10 to 50 in a 20-byte frame highlights 10 to 20.
 */
#include "capture/hex_selection.h"

#include <algorithm>

namespace capture {

HexSelection SelectionOfRange(decode::ByteRange range, uint32_t frameSize) {
  const uint64_t end = std::min<uint64_t>(range.end, frameSize);
  if (range.start >= end) return {};
  return {static_cast<int32_t>(range.start), static_cast<int32_t>(end)};
}

}  // namespace capture
