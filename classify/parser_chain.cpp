#include <algorithm>

#include "classify/parsers.h"

bool RunParsers(Parser first, const uint8_t* frame, PacketType_T& result, int32_t offset,
                int32_t count) {
  Handoff step = HandOn(first, offset);
  while (step.next != nullptr) {
    // Past the end every parser acts as it does at the end itself, so the offset can be capped.
    const auto at = static_cast<int32_t>(std::min<int64_t>(step.offset, count));
    step = step.next(frame, result, at, count);
  }
  return step.verdict;
}
