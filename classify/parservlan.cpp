/*
 * Reads the type or length field behind a VLAN tag's control bytes and hands the payload to the
 * parser it calls for.
 */
#include "classify/parsers.h"

Handoff ParseVlan(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count) {
  if (!Fits(offset, 4, count)) {
    result.NetworkType = 0;
    return Verdict(false);
  }
  const uint16_t inner = ReadBe16(frame, offset + 2);
  const int64_t payload = int64_t{offset} + 4;
  // Up to 1500 the field is an 802.3 length, not a type, so an LLC header follows and NetworkType
  // is not touched here.
  if (inner <= 1500) return HandOn(ParseLlc, payload);
  switch (inner) {
    case 0x0800: result.NetworkType = 1; return HandOn(ParseIp, payload);
    case 0x0806: result.NetworkType = 4; return HandOn(ParseArp, payload);
    case 0x8137: result.NetworkType = 3; return HandOn(ParseIpx, payload);
    case 0x8847:
    case 0x8848: result.MplsLabelled = 1; return HandOn(ParseMpls, payload);
    default: result.NetworkType = 0; return Verdict(true);
  }
}
