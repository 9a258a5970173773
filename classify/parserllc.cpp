#include "classify/parsers.h"

namespace {

// A position at or past the frame's end holds no value, so it matches none of the SAPs.
constexpr int kNoValue = -1;

int ByteAt(const uint8_t* frame, int64_t offset, int32_t count) {
  return offset >= 0 && offset < count ? frame[offset] : kNoValue;
}

}  // namespace

Handoff ParseLlc(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count) {
  const int dsap = ByteAt(frame, offset, count);
  const int ssap = ByteAt(frame, int64_t{offset} + 1, count);
  const int64_t payload = int64_t{offset} + 3;
  if (dsap == 0xAA && ssap == 0xAA) {
    result.FrameFormat = 2;
    return HandOn(ParseSnap, payload);
  }
  result.FrameFormat = 4;
  switch (dsap) {
    case 0x06: result.NetworkType = 1; return HandOn(ParseIp, payload);
    case 0xE0:
      result.NetworkType = 3;
      result.FrameFormat = 3;
      return HandOn(ParseIpx, payload);
    default: result.NetworkType = 0; return Verdict(true);
  }
}
