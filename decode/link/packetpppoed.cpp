// PPPoE discovery stage: the header and the first tag's type; the tag's length is covered by
// the type's range and its value shown only as a range.
#include "decode/core/decoders.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"
#include "decode/link/pppoe_header.h"

namespace decode {

namespace {

// clang-format off
constexpr FieldSpec kFirstTag[] = {
    {.label = "TAG", .offset = 6, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
    {.label = "TAG Type                : 0x", .offset = 6, .width = 2, .digits = 2,
     .range = RangeForm::kExplicit, .rangeStart = 6, .rangeEnd = 10, .sub = true},
    {.label = "TAG Value", .offset = 10, .form = ValueForm::kText,
     .range = RangeForm::kToFrameEnd, .sub = true},
};
// clang-format on

constexpr uint64_t kPppoedMinimum = 10;

}  // namespace

void DecodePPPOED(const DecodeCall& call) {
  LayerBuilder layer(call, "PPPOED ( Point-to-Point Protocol Discovery Stage )");
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(kPppoedMinimum, kMalformedText<"PPPOED">, Malformed::kBesideTitle)) {
    return;
  }
  layer.AddFields(kPppoeHeader);
  layer.AddFields(kFirstTag);
  layer.WriteCount();
  layer.SetLayerEnd(layer.FrameLength());
}

}  // namespace decode
