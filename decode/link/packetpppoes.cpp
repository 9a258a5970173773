// PPPoE session stage: the header and the PPP protocol number, then the decoder of that
// protocol. The protocol field is read as PPP reads it: an odd first byte is the whole
// (compressed) field, an even one the high byte of two. So the uncompressed 00 21 that peers
// send is 0x0021 and reaches IPv4 as the compressed 21 does.
#include "decode/core/decoders.h"
#include "decode/core/dispatch.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"
#include "decode/link/pppoe_header.h"

namespace decode {

namespace {

constexpr uint64_t kProtocolOffset = 6;
// The size test asks for two protocol bytes, even when the field turns out to be one.
constexpr uint64_t kPppoesMinimum = 8;

struct ProtocolField {
  uint32_t number;
  uint64_t end;
};

ProtocolField ReadProtocol(const FrameReader& frame, uint64_t at) {
  const uint8_t first = frame.Byte(at);
  if ((first & 1) != 0) return {first, at + 1};
  return {frame.Read16(at), at + 2};
}

}  // namespace

void DecodePPPOES(const DecodeCall& call) {
  LayerBuilder layer(call, "PPPOES ( Point-to-Point Protocol Session )");
  const uint64_t o = layer.Offset();
  layer.SetLayerStart(o);
  if (!layer.RequireSize(kPppoesMinimum, kMalformedText<"PPPOES">, Malformed::kUnderTitle)) {
    return;
  }
  layer.AddFields(kPppoeHeader);
  const uint64_t at = o + kProtocolOffset;
  const ProtocolField protocol = ReadProtocol(layer.Frame(), at);
  const NodeId tag = layer.AddField("PPPOES TAG", {at, protocol.end});
  layer.AddSubField(tag, "TAG Type          : 0x" + HexDecimalText(protocol.number, 4) + " ) ",
                    {at, protocol.end});
  layer.SetLayerEnd(protocol.end);
  layer.WriteCount();
  layer.HandOn(FindDecoder(PppoeProtocolDecoders(), protocol.number), protocol.end);
}

}  // namespace decode
