// The Time protocol's 32-bit value. A leaf.
#include "capture/decode/decoders.h"
#include "capture/decode/layer_builder.h"

namespace decode {

namespace {

constexpr FieldSpec kTime = {.label = "Time             0x", .width = 4};

}  // namespace

void DecodeTIME(const DecodeCall& call) {
  LayerBuilder layer(call, "TIME(  Time protocol)");
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(4,
                         "[ Malformed TIME packet. Remaining bytes don't fit an TMIE packet. "
                         "Possibly due to bad decoding ]",
                         Malformed::kUnderTitle)) {
    return;
  }
  layer.AddFields(std::span(&kTime, 1));
  layer.SetLayerEnd(layer.Offset() + 4);
}

}  // namespace decode
