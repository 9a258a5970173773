// RLP: type, the flags as a group, message ID; the rest is one line. A leaf.
#include <array>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

// Types 1 to 6 are the questions and answers in the protocol's order; 0 is reserved.
std::string RlpTypeName(uint64_t type) {
  static constexpr std::array<std::string_view, 7> kNames = {"reserved",
                                                             "Who provides?",
                                                             "Do you provide?",
                                                             "Who anywhere provides?",
                                                             "Does anyone provide?",
                                                             "I provide",
                                                             "They provide"};
  return type < kNames.size() ? std::string(kNames[type]) : "Not defined";
}

// clang-format off
constexpr FieldSpec kTypeAndFlags[] = {
    {.label = "Type                : 0x", .name = RlpTypeName},
    {.label = "FLAGS", .offset = 1, .form = ValueForm::kText},
    {.label = "L                : 0x", .offset = 1, .form = ValueForm::kDecimal, .shift = 7,
     .mask = 1, .sub = true},
};
// clang-format on
constexpr FieldSpec kRest[] = {
    {.label = "MessageID           : 0x", .offset = 2, .width = 2},
    {.label = "Data", .offset = 4, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

}  // namespace

void DecodeRLP(const DecodeCall& call) {
  LayerBuilder layer(call, "RLP(  Resource Location Protocol)");
  const uint64_t h = layer.Offset();
  layer.SetLayerStart(h);
  if (!layer.RequireSize(4, kMalformedText<"RLP">, Malformed::kUnderTitle)) {
    return;
  }
  layer.AddFields(kTypeAndFlags);
  const NodeId flags = layer.Call().model.LastChild(layer.Title());
  layer.AddSubField(flags, "Reseved(0)       : 0x" + HexText(layer.Frame().Byte(h + 1) & 0x7Fu, 1),
                    {h + 1, h + 2});
  layer.AddFields(kRest);
  layer.SetLayerEnd(layer.FrameLength());
}

}  // namespace decode
