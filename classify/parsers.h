#pragma once
// The per-header parser units behind QueryPacketType. Each looks at one header at offset in a
// frame of count bytes, writes what it learns into the result, and either gives its verdict
// (true: the classification may stand; false: the frame ends too early) or hands on to the
// parser of the next header. RunParsers follows the hand-ons in a loop, so hostile frames that
// nest tags and SNAP headers thousands deep cost no stack. A parser reads no byte outside
// [offset, offset + kParserReach), which lets the frame be decoded only as far as it is read.

#include <cstdint>

#include "classify/frame_bytes.h"
#include "classify/pktinfo.h"

inline constexpr int32_t kParserReach = 16;

struct Handoff;
using Parser = Handoff (*)(const uint8_t* frame, PacketType_T& result, int32_t offset,
                           int32_t count);

struct Handoff {
  Parser next;     // nullptr: verdict is final
  int64_t offset;  // where next's header begins
  bool verdict;
};

inline Handoff Verdict(bool verdict) { return {nullptr, 0, verdict}; }
inline Handoff HandOn(Parser next, int64_t offset) { return {next, offset, true}; }

// True when a header of need bytes at offset lies wholly inside a frame of count bytes.
inline bool Fits(int32_t offset, int32_t need, int32_t count) {
  return offset >= 0 && offset <= count - need;
}

inline uint16_t ReadBe16(const uint8_t* frame, int32_t offset) {
  return static_cast<uint16_t>((frame[offset] << 8) | frame[offset + 1]);
}

// Runs first at offset and every parser it hands on to; returns the last verdict. The first
// form reads a frame whose count bytes are all there, the second decodes as the parsers go.
bool RunParsers(Parser first, const uint8_t* frame, PacketType_T& result, int32_t offset,
                int32_t count);
bool RunParsers(Parser first, FrameBytes& frame, PacketType_T& result, int32_t offset);

Handoff ParseIp(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count);
Handoff ParseTcp(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count);
Handoff ParseUdp(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count);
Handoff ParseVlan(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count);
Handoff ParseLlc(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count);
Handoff ParseSnap(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count);
Handoff ParseMpls(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count);
Handoff ParseArp(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count);
Handoff ParseIpx(const uint8_t* frame, PacketType_T& result, int32_t offset, int32_t count);

// The IPX step of AnalysisPacket; it has nothing to look at yet and always succeeds.
bool AnalyseIpx(const uint8_t* frame, int32_t first, int32_t second, int32_t count);
