/*
 * Marks a frame as TCP, then refines that to FTP or HTTP by destination port.
 */
#include "classify/parsers.h"

Handoff ParseTcp(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count) {
  // Set before the length check, so a frame cut inside the ports still counts as TCP.
  result.UpperProtocol = 1;
  if (!Fits(offset, 4, count)) return Verdict(false);
  // Only the destination port names the application.
  switch (ReadBe16(frame, offset + 2)) {
    case 21: result.UpperProtocol = 8; break;
    case 80: result.UpperProtocol = 7; break;
    default: break;
  }
  return Verdict(true);
}
