// PPP in an Ethernet frame (EtherType 0x880B): address, control and protocol. The protocol is
// shown, not followed.
#include "decode/core/decoders.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

constexpr FieldSpec kPppHeader[] = {
    {.label = "Address          : 0x", .offset = 0},
    {.label = "Control          : 0x", .offset = 1},
    {.label = "Protocol         : 0x", .offset = 2, .width = 2},
};

constexpr uint64_t kPppLength = 4;

}  // namespace

void DecodePPP(const DecodeCall& call) {
  LayerBuilder layer(call, "PPP ( Point-to-Point Protocol )");
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(kPppLength, kMalformedText<"PPP">, Malformed::kBesideTitle)) {
    return;
  }
  layer.AddFields(kPppHeader);
  layer.WriteCount();
  layer.SetLayerEnd(layer.Offset() + kPppLength);
}

}  // namespace decode
