/*
 * Reads an IP header's protocol number, hands TCP and UDP on to their parsers and ends the chain
 * for the rest.
 */
#include "classify/parsers.h"

Handoff ParseIp(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count) {
  // Ten bytes are needed because the protocol number is the byte at index 9.
  if (!Fits(offset, 10, count)) {
    result.UpperProtocol = 0;
    return Verdict(false);
  }
  // The first byte's low four bits count four-byte words: 0x45 at offset 14 puts the payload at 14
  // + 20 = 34.
  const uint8_t protocol = frame[offset + 9];
  // Neither the version nor fragmentation is looked at.
  const int64_t payload = offset + int64_t{frame[offset] & 0x0F} * 4;
  switch (protocol) {
    case 1: result.UpperProtocol = 2; break;
    case 2: result.UpperProtocol = 3; break;
    case 6: result.UpperProtocol = 1; return HandOn(ParseTcp, payload);
    case 17: result.UpperProtocol = 9; return HandOn(ParseUdp, payload);
    case 89: result.UpperProtocol = 4; break;
    default: result.UpperProtocol = 0; break;
  }
  return Verdict(true);
}
