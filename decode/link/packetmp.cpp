// PPP multilink: the B and E bits, the reserved bits and the 24-bit sequence number (hex
// only), then the fragment as data.
#include "decode/core/decoders.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

// clang-format off
constexpr FieldSpec kMpHeader[] = {
    {.label = "B                    : ", .offset = 0, .form = ValueForm::kDecimal, .shift = 7,
     .mask = 1},
    {.label = "E                    : ", .offset = 0, .form = ValueForm::kDecimal, .shift = 6,
     .mask = 1},
    {.label = "Reserved             : ", .offset = 0, .form = ValueForm::kDecimal, .mask = 0x3F},
    {.label = "SequenceNumber       : 0x", .offset = 1, .width = 3, .form = ValueForm::kHexBytes},
    {.label = "Data", .offset = 4, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};
// clang-format on

constexpr uint64_t kMpLength = 4;

}  // namespace

void DecodeMP(const DecodeCall& call) {
  LayerBuilder layer(call, "MP(PPP Multilink Protocol)");
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(kMpLength, kMalformedText<"MP">, Malformed::kUnderTitle)) {
    return;
  }
  layer.AddFields(kMpHeader);
  layer.WriteCount();
  layer.SetLayerEnd(layer.FrameLength());
}

}  // namespace decode
