#include "classify/frame_bytes.h"
#include "classify/parsers.h"
#include "classify/pktinfo.h"

namespace {

// Shorter frames have no room for a type and the first bytes behind it.
constexpr int32_t kShortestFrame = 16;
constexpr int32_t kTypeOffset = 12;
constexpr int32_t kPayloadOffset = 14;
constexpr uint16_t kMaxLength = 1500;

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

bool ClassifyEthernetII(const uint8_t* frame, uint16_t etherType, PacketType_T& result,
                        int32_t count) {
  result.FrameFormat = 1;
  result.NetworkType = NetworkTypeOf(etherType);
  switch (etherType) {
    case 0x0800: return RunParsers(ParseIp, frame, result, kPayloadOffset, count);
    case 0x8100:
      result.VlanTagged = 1;
      return RunParsers(ParseVlan, frame, result, kPayloadOffset, count);
    case 0x8847:
    case 0x8848:
      result.MplsLabelled = 1;
      return RunParsers(ParseMpls, frame, result, kPayloadOffset, count);
    default: return true;
  }
}

}  // namespace

bool QueryPacketType(std::string frameText, PacketType_T* result) {
  if (result == nullptr) return false;
  FrameBytes bytes;
  if (!HexTextToBytes(bytes, frameText) || bytes.count() < kShortestFrame) {
    result->FrameFormat = 0;
    return false;
  }
  const uint8_t* frame = bytes.data();
  const uint16_t typeOrLength = ReadBe16(frame, kTypeOffset);
  if (typeOrLength > kMaxLength) {
    return ClassifyEthernetII(frame, typeOrLength, *result, bytes.count());
  }
  if (IsRaw8023(frame)) {
    result->FrameFormat = 5;
    result->NetworkType = 3;
    return true;
  }
  return RunParsers(ParseLlc, frame, *result, kPayloadOffset, bytes.count());
}

bool AnalysisPacket(std::string frameText, int32_t first, int32_t second) {
  FrameBytes bytes;
  if (!HexTextToBytes(bytes, frameText) || bytes.count() < kShortestFrame) return false;
  const uint8_t* frame = bytes.data();
  if (ReadBe16(frame, kTypeOffset) <= kMaxLength && IsRaw8023(frame)) {
    return AnalyseIpx(frame, first, second, bytes.count());
  }
  return true;
}
