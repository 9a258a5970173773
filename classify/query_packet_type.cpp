/*
 * Turns a frame given as hex text into classification codes. Both entry points decode the first 16
 * bytes and read the field at offset 12: above 1500 it is an Ethernet II type, otherwise an 802.3
 * length. QueryPacketType then settles the answer here or starts the parsers at offset 14, which
 * decode further bytes as they go. AnalysisPacket looks further only into raw 802.3 frames.
 */
#include "classify/frame_bytes.h"
#include "classify/parsers.h"
#include "classify/pktinfo.h"

namespace {

// Shorter frames have no room for a type and the first bytes behind it.
constexpr int32_t kShortestFrame = 16;
constexpr int32_t kTypeOffset = 12;
constexpr int32_t kPayloadOffset = 14;
constexpr uint16_t kMaxLength = 1500;

// The type or length field and the two bytes behind it, or nullptr for a frame too short.
const uint8_t* OpenHeader(FrameBytes& bytes, const std::string& text) {
  if (!bytes.Open(text) || bytes.count() < kShortestFrame) return nullptr;
  return bytes.DecodeTo(kShortestFrame);
}

// FF FF is the unused checksum that opens an IPX header. The test means something only once the
// field at offset 12 has proved to be a length.
bool IsRaw8023(const uint8_t* frame) {
  return frame[kPayloadOffset] == 0xFF && frame[kPayloadOffset + 1] == 0xFF;
}

uint8_t NetworkTypeOf(uint16_t etherType) {
  switch (etherType) {
    case 0x0800: return 1;
    case 0x0806: return 4;
    case 0x8137: return 3;
    case 0x86DD: return 2;
    case 0x8808: return 5;
    default: return 0;
  }
}

bool ClassifyEthernetII(FrameBytes& frame, uint16_t etherType, PacketType_T& result) {
  result.FrameFormat = 1;
  result.NetworkType = NetworkTypeOf(etherType);
  switch (etherType) {
    case 0x0800: return RunParsers(ParseIp, frame, result, kPayloadOffset);
    case 0x8100: result.VlanTagged = 1; return RunParsers(ParseVlan, frame, result, kPayloadOffset);
    case 0x8847:
    case 0x8848:
      result.MplsLabelled = 1;
      return RunParsers(ParseMpls, frame, result, kPayloadOffset);
    // Types without a parser here, such as ARP and IPv6, are settled by NetworkTypeOf alone.
    default: return true;
  }
}

}  // namespace

bool QueryPacketType(std::string frameText, PacketType_T* result) {
  if (result == nullptr) return false;
  FrameBytes bytes;
  const uint8_t* frame = OpenHeader(bytes, frameText);
  if (frame == nullptr) {
    // Only FrameFormat is reset; the other codes keep what the caller put there.
    result->FrameFormat = 0;
    return false;
  }
  const uint16_t typeOrLength = ReadBe16(frame, kTypeOffset);
  if (typeOrLength > kMaxLength) return ClassifyEthernetII(bytes, typeOrLength, *result);
  if (IsRaw8023(frame)) {
    result->FrameFormat = 5;
    result->NetworkType = 3;
    return true;
  }
  return RunParsers(ParseLlc, bytes, *result, kPayloadOffset);
}

bool AnalysisPacket(std::string frameText, int32_t first, int32_t second) {
  FrameBytes bytes;
  const uint8_t* frame = OpenHeader(bytes, frameText);
  if (frame == nullptr) return false;
  if (ReadBe16(frame, kTypeOffset) <= kMaxLength && IsRaw8023(frame)) {
    // AnalyseIpx gets a plain pointer and a count, so the whole frame must be decoded before the
    // call.
    return AnalyseIpx(bytes.DecodeTo(bytes.count()), first, second, bytes.count());
  }
  return true;
}
