// COPS: the 8-byte common header; the objects are one line. A leaf.
#include "capture/decode/decoders.h"
#include "capture/decode/layer_builder.h"

namespace decode {

namespace {

constexpr FieldSpec kHeader[] = {
    {.label = "Version              : ", .form = ValueForm::kDecimal, .shift = 4, .mask = 0xF},
    {.label = "Reserved             : ", .form = ValueForm::kDecimal, .shift = 1, .mask = 7},
    {.label = "S                    : ", .form = ValueForm::kDecimal, .mask = 1},
    {.label = "Opcode               : 0x", .offset = 1},
    {.label = "Client Type          : 0x", .offset = 2, .width = 2},
    {.label = "Message Length       : 0x", .offset = 4, .width = 4},
    {.label = "Data", .offset = 8, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

}  // namespace

void DecodeCOPS(const DecodeCall& call) {
  LayerBuilder layer(call, "COPS ( Common Open Policy Service )");
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(8,
                         "[ Malformed COPS packet. Remaining bytes don't fit an COPS packet. "
                         "Possibly due to bad decoding ]",
                         Malformed::kBesideTitle)) {
    return;
  }
  layer.AddFields(kHeader);
  layer.SetLayerEnd(layer.FrameLength());
}

}  // namespace decode
