#include <algorithm>

#include "classify/parsers.h"

namespace {

// bytesFor(at) gives the frame with at least [at, at + kParserReach) readable.
template <class BytesFor>
bool FollowHandoffs(Parser first, BytesFor&& bytesFor, PacketType_T& result, int32_t offset,
                    int32_t count) {
  Handoff step = HandOn(first, offset);
  while (step.next != nullptr) {
    // Past the end every parser acts as it does at the end itself, so the offset can be capped.
    const auto at = static_cast<int32_t>(std::min<int64_t>(step.offset, count));
    step = step.next(bytesFor(at), result, at, count);
  }
  return step.verdict;
}

}  // namespace

bool RunParsers(Parser first, const uint8_t* frame, PacketType_T& result, int32_t offset,
                int32_t count) {
  return FollowHandoffs(
      first, [frame](int32_t) { return frame; }, result, offset, count);
}

bool RunParsers(Parser first, FrameBytes& frame, PacketType_T& result, int32_t offset) {
  return FollowHandoffs(
      first, [&frame](int32_t at) { return frame.DecodeTo(int64_t{at} + kParserReach); }, result,
      offset, frame.count());
}
