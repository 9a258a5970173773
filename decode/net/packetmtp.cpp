// MTP (Multicast Transport Protocol): four 16-bit fields; the rest is one line. A leaf.
#include "capture/decode/decoders.h"
#include "capture/decode/layer_builder.h"

namespace decode {

namespace {

constexpr FieldSpec kHeader[] = {
    {.label = "Destination Port     : 0x", .width = 2},
    {.label = "Source Port          : 0x", .offset = 2, .width = 2},
    {.label = "Length               : 0x", .offset = 4, .width = 2},
    {.label = "Checksum             : 0x", .offset = 6, .width = 2},
    {.label = "Data", .offset = 8, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

}  // namespace

void DecodeMTP(const DecodeCall& call) {
  LayerBuilder layer(call, "MTP ( Multicast Transport Protocol )");
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(8,
                         "[ Malformed MTP packet. Remaining bytes don't fit an MTP packet. "
                         "Possibly due to bad decoding ]",
                         Malformed::kBesideTitle)) {
    return;
  }
  layer.AddFields(kHeader);
  layer.SetLayerEnd(layer.FrameLength());
}

}  // namespace decode
