/*
 * Marks a frame as UDP, refined to DHCP or RIP when the destination port is 67 or 520.
 */
#include "classify/parsers.h"

Handoff ParseUdp(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count) {
  result.UpperProtocol = 9;
  if (!Fits(offset, 4, count)) return Verdict(false);
  switch (ReadBe16(frame, offset + 2)) {
    case 67: result.UpperProtocol = 6; break;
    case 520: result.UpperProtocol = 5; break;
    default: break;
  }
  return Verdict(true);
}
