#pragma once
// TCP and UDP frames over IPv4, and direct decoder calls, for the tests of the transport and
// text decoders. TCP headers start at 34 (payload at 54 without options), UDP at 34 (payload
// at 42).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "decode/core/decoder.h"
#include "tests/decode/decode_test_support.h"
#include "tests/decode/ipv4_frames.h"
#include "tests/decode/model_invariants.h"

namespace decodetest {

inline constexpr uint64_t kTcpPayload = 54;
inline constexpr uint64_t kUdpPayload = 42;

inline Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

struct TcpHeader {
  uint16_t destination = 80;
  uint16_t source = 1024;
  uint8_t dataOffset = 0x50;
  uint8_t flags = 0x18;
  uint32_t sequence = 1;
  Bytes options = {};  // appended after byte 20; dataOffset is not adjusted
};

// Acknowledgement 2, window 0xFFFF, checksum 0xABCD, urgent pointer 7.
inline Bytes TcpSegment(const TcpHeader& tcp, const Bytes& payload) {
  Bytes segment = {static_cast<uint8_t>(tcp.source >> 8),
                   static_cast<uint8_t>(tcp.source),
                   static_cast<uint8_t>(tcp.destination >> 8),
                   static_cast<uint8_t>(tcp.destination),
                   static_cast<uint8_t>(tcp.sequence >> 24),
                   static_cast<uint8_t>(tcp.sequence >> 16),
                   static_cast<uint8_t>(tcp.sequence >> 8),
                   static_cast<uint8_t>(tcp.sequence),
                   0,
                   0,
                   0,
                   2,
                   tcp.dataOffset,
                   tcp.flags,
                   0xFF,
                   0xFF,
                   0xAB,
                   0xCD,
                   0,
                   7};
  Append(segment, tcp.options);
  Append(segment, payload);
  return segment;
}

inline Bytes TcpFrame(const TcpHeader& tcp, const Bytes& payload) {
  return Ipv4Frame(6, TcpSegment(tcp, payload));
}
inline Bytes TcpFrame(uint16_t destination, const Bytes& payload) {
  return TcpFrame(TcpHeader{.destination = destination}, payload);
}

// Source port 1024; the length field counts header and payload.
inline Bytes UdpFrame(uint16_t destination, const Bytes& payload, uint16_t source = 1024) {
  const size_t length = 8 + payload.size();
  Bytes datagram = {static_cast<uint8_t>(source >> 8),
                    static_cast<uint8_t>(source),
                    static_cast<uint8_t>(destination >> 8),
                    static_cast<uint8_t>(destination),
                    static_cast<uint8_t>(length >> 8),
                    static_cast<uint8_t>(length),
                    0x12,
                    0x34};
  Append(datagram, payload);
  return Ipv4Frame(17, datagram);
}

// The dump of one decoder called on the bytes alone (header offset 0, layer 1 after a "FRAME"
// line, field 0) with its extra input: the paths no dispatch reaches (FTP, SMTP and POP3 replies).
inline std::string DumpOfCall(decode::ProtocolDecoder decoder, const Bytes& bytes, uint32_t extra) {
  decode::DecodeModel model;
  model.FrameBytes() = bytes;
  const decode::FrameReader frame(model.FrameBytes());
  decode::DecodeState state;
  model.AddTopLevel("FRAME");
  decoder(decode::DecodeCall{frame, model, state, 0, 1, 0, extra});
  for (const std::string& fault : ModelInvariantFaults(model)) ADD_FAILURE() << fault;
  return DumpOf(model, true);
}

}  // namespace decodetest
