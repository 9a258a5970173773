#include "classify/parsers.h"

// One label entry a step: the next entry is handed back to this parser until the bottom one.
Handoff ParseMpls(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count) {
  if (!Fits(offset, 4, count)) return Verdict(false);
  const int64_t next = int64_t{offset} + 4;
  if ((frame[offset + 2] & 0x01) == 0) return HandOn(ParseMpls, next);
  // What lies under the stack is taken as IPv4 without looking.
  result.NetworkType = 1;
  return HandOn(ParseIp, next);
}
