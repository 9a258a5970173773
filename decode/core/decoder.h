#pragma once
// The one shape of every protocol decoder. A decoder appends one layer to the model from the
// frame at call.offset and hands the rest on to the next decoder with layer + 1 and the first
// free field slot. Decoders keep no state: everything one decode shares is in the call.

#include <cstdint>

#include "decode/core/decode_model.h"
#include "decode/core/frame_reader.h"

namespace decode {

// What one decoder leaves for another within one decode; reset at the start of every decode.
struct DecodeState {
  uint32_t IpHeaderLength = 0;   // header length in bytes of the IPv4 header decoded last
  uint64_t Ipv4Start = 0;        // offset of that IPv4 header
  uint32_t Ipv4TotalLength = 0;  // its total length field
};

struct DecodeCall {
  const FrameReader& frame;
  DecodeModel& model;
  DecodeState& state;
  uint64_t offset;     // first byte of this protocol's header
  int32_t layer;       // L: the top-level position the title takes
  int32_t firstField;  // F: the FieldNodes slot of the layer's first ranged field line
  uint32_t extra;      // DecodeLLC: the type/length in front; FTP, SMTP, POP3: request flag;
                       // DNS: not 0 when carried in TCP
};

using ProtocolDecoder = void (*)(const DecodeCall& call);

// The deepest layer a decoder runs at: label stacks and IP in IP would nest without end.
inline constexpr int32_t kLastLayer = DecodeModel::kLayers - 1;

// Calls next for a layer of its own, unless next is null or the layer lies past kLastLayer
// (the decode then ends). Every hand-on goes through here.
void CallDecoder(ProtocolDecoder next, const DecodeCall& from, uint64_t offset, int32_t layer,
                 int32_t firstField, uint32_t extra = 0);

}  // namespace decode
