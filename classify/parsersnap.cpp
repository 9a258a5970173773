/*
 * Reads the two-byte type behind a SNAP header's OUI, records what it names and hands the frame on
 * to the matching parser.
 */
#include "classify/parsers.h"

Handoff ParseSnap(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count) {
  if (!Fits(offset, 5, count)) {
    result.NetworkType = 0;
    return Verdict(false);
  }
  // The OUI in front of the type plays no part.
  const uint16_t type = ReadBe16(frame, offset + 3);
  // A header at 17 has its type at 20 and its payload at 22.
  const int64_t payload = int64_t{offset} + 5;
  switch (type) {
    case 0x0800: result.NetworkType = 1; return HandOn(ParseIp, payload);
    case 0x0806: result.NetworkType = 4; return HandOn(ParseArp, payload);
    case 0x8100: result.VlanTagged = 1; return HandOn(ParseVlan, payload);
    case 0x8847:
    case 0x8848: result.MplsLabelled = 1; return HandOn(ParseMpls, payload);
    // An unknown type is no failure: the header was whole, so the verdict is true.
    default: result.NetworkType = 0; return Verdict(true);
  }
}
