// AppleTalk ARP: the fixed header at its real places (hardware type first) and the rest of
// the frame as data; the addresses are not decoded.
#include "decode/core/decoders.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

constexpr FieldSpec kAarpHeader[] = {
    {.label = "Hardware Type                 : 0x", .offset = 0, .width = 2},
    {.label = "Protocol Type                 : 0x", .offset = 2, .width = 2},
    {.label = "Hardware Address Length       : 0x", .offset = 4},
    {.label = "Protocol Address Length       : 0x", .offset = 5},
    {.label = "Function                      : 0x", .offset = 6, .width = 2},
    {.label = "Data", .offset = 8, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

constexpr uint64_t kAarpMinimum = 8;  // the bytes the header lines read

}  // namespace

void DecodeAARP(const DecodeCall& call) {
  LayerBuilder layer(call, "AARP ( Address Resolution Protocol )");
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(kAarpMinimum, kMalformedText<"AARP">, Malformed::kUnderTitle)) {
    return;
  }
  layer.AddFields(kAarpHeader);
  layer.WriteCount();
  layer.SetLayerEnd(layer.FrameLength());
}

}  // namespace decode
