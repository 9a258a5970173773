// The UDP header as four lines; the payload goes on by the destination port. The count is
// written again after the called decoder, so it ends at the UDP layer's last field.
#include "decode/app/port_fields.h"
#include "decode/core/decoders.h"
#include "decode/core/dispatch.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

constexpr uint64_t kHeader = 8;

constexpr FieldSpec kLengthAndChecksum[] = {
    {.label = "Length           : 0x", .offset = 4, .width = 2},
    {.label = "Checksum         : 0x", .offset = 6, .width = 2},
};

}  // namespace

void DecodeUDP(const DecodeCall& call) {
  LayerBuilder layer(call, "UDP ( Unary Datagram Protocol )");
  const uint64_t h = layer.Offset();
  layer.SetLayerStart(h);
  if (!layer.RequireSize(kHeader, kMalformedText<"UDP">, Malformed::kUnderTitle)) {
    return;
  }
  layer.AddFields(kPortFields);
  layer.AddFields(kLengthAndChecksum);
  layer.SetLayerEnd(h + kHeader);
  layer.WriteCount();
  // No test of the payload's size here: every decoder of the table makes its own.
  layer.HandOn(FindDecoder(UdpPortDecoders(), layer.Frame().Read16(h + 2)), h + kHeader);
  layer.WriteCount();
}

}  // namespace decode
