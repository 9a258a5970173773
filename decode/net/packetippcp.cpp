// IP payload compression: next header, flags and CPI; the compressed payload is one line. A
// leaf: the payload is not decompressed.
#include "decode/core/decoders.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

constexpr FieldSpec kHeader[] = {
    {.label = "Next Header          : 0x"},
    {.label = "Flags                : 0x", .offset = 1},
    {.label = "CPI                  : 0x", .offset = 2, .width = 2},
    {.label = "Data", .offset = 4, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

}  // namespace

void DecodeIPPCP(const DecodeCall& call) {
  LayerBuilder layer(call, "IPPCP ( IP Payload Compression Protocol )");
  if (!layer.RequireSize(4, kMalformedText<"IPPCP">, Malformed::kBesideTitle)) {
    return;
  }
  layer.SetLayerStart(layer.Offset());
  layer.AddFields(kHeader);
  layer.SetLayerEnd(layer.FrameLength());
}

}  // namespace decode
