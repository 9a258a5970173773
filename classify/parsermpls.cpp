#include "classify/parsers.h"

Handoff ParseMpls(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count) {
  for (int32_t entry = offset; Fits(entry, 4, count); entry += 4) {
    if ((frame[entry + 2] & 0x01) != 0) {
      // What lies under the stack is taken as IPv4 without looking.
      result.NetworkType = 1;
      return HandOn(ParseIp, int64_t{entry} + 4);
    }
  }
  return Verdict(false);
}
