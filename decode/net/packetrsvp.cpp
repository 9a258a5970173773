// RSVP: the common header; what follows it is one line. Its lines take no FieldNodes slots. A
// leaf.
#include "decode/core/decoders.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

constexpr FieldSpec kHeader[] = {
    {.label = "Version              : 0x", .shift = 4, .mask = 0xF},
    {.label = "Flags                : 0x", .mask = 0xF},
    {.label = "Message Type         : 0x", .offset = 1},
    {.label = "Checksum             : 0x", .offset = 2, .width = 2},
    {.label = "TTL                  : 0x", .offset = 4},
    {.label = "Reserved             : 0x", .offset = 5},
    {.label = "Length               : 0x", .offset = 6, .width = 2},
    {.label = "Data", .offset = 8, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

}  // namespace

void DecodeRSVP(const DecodeCall& call) {
  LayerBuilder layer(call, "RSVP");
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(8, kMalformedText<"RSVP">, Malformed::kUnderTitle)) {
    return;
  }
  layer.StoreNoFieldSlots();
  layer.AddFields(kHeader);
  layer.SetLayerEnd(layer.FrameLength());
}

}  // namespace decode
