// SLP: the 12-byte header in the layout its version byte chooses (1 or 2); the rest is one
// line. A leaf.
#include <span>

#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

constexpr uint64_t kHeaderSize = 12;

constexpr FieldSpec kVersion = {.label = "Version                          : 0x"};

// clang-format off
constexpr FieldSpec kVersion1[] = {
    {.label = "Function                         : 0x", .offset = 1},
    {.label = "Length                           : 0x", .offset = 2, .width = 2},
    {.label = "Overflow                         : 0x", .offset = 4, .form = ValueForm::kDecimal,
     .shift = 7, .mask = 1},
    {.label = "Monolingual                      : 0x", .offset = 4, .form = ValueForm::kDecimal,
     .shift = 6, .mask = 1},
    {.label = "URL Authentication Present       : 0x", .offset = 4, .form = ValueForm::kDecimal,
     .shift = 5, .mask = 1},
    {.label = "Attribute Authentication Present : 0x", .offset = 4, .form = ValueForm::kDecimal,
     .shift = 4, .mask = 1},
    {.label = "Fresh                            : 0x", .offset = 4, .form = ValueForm::kDecimal,
     .shift = 3, .mask = 1},
    {.label = "Reserved                         : 0x", .offset = 4, .form = ValueForm::kDecimal,
     .mask = 7},
    {.label = "Dialect                          : 0x", .offset = 5},
    {.label = "Language Code                    : 0x", .offset = 6, .width = 2},
    {.label = "Character Encoding               : 0x", .offset = 8, .width = 2},
    {.label = "Transaction Identifier           : 0x", .offset = 10, .width = 2},
    {.label = "Data", .offset = 12, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

constexpr FieldSpec kVersion2Flags[] = {
    {.label = "Function                         : 0x", .offset = 1},
    {.label = "Length                           : 0x", .offset = 2, .width = 3},
    {.label = "Overflow                         : 0x", .offset = 5, .form = ValueForm::kDecimal,
     .shift = 7, .mask = 1},
    {.label = "Fresh                            : 0x", .offset = 5, .form = ValueForm::kDecimal,
     .shift = 6, .mask = 1},
    {.label = "Request Multicast                : 0x", .offset = 5, .form = ValueForm::kDecimal,
     .shift = 5, .mask = 1},
};
// clang-format on
constexpr FieldSpec kVersion2Rest[] = {
    {.label = "Next Ext Offset                  : 0x", .offset = 7, .width = 3},
    {.label = "Transaction Identifier           : 0x", .offset = 10, .width = 2},
    {.label = "Data", .offset = 12, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

}  // namespace

void DecodeSLP(const DecodeCall& call) {
  LayerBuilder layer(call, "SLP ( Service Location Protocol )");
  const uint64_t o = layer.Offset();
  layer.SetLayerStart(o);
  if (!layer.RequireSize(kHeaderSize, kMalformedText<"SLP ">, Malformed::kBesideTitle)) {
    return;
  }
  const FrameReader& frame = layer.Frame();
  layer.AddFields(std::span(&kVersion, 1));
  switch (frame.Byte(o)) {
    case 1: layer.AddFields(kVersion1); break;
    case 2: {
      layer.AddFields(kVersion2Flags);
      // A sum of the flags byte's low five bits and the next byte, as the header always showed.
      const uint32_t reserved = ((frame.Byte(o + 5) & 0x1Fu) + frame.Byte(o + 6)) & 0xFFu;
      layer.AddField("Reserved                         : 0x" + HexText(reserved, 1),
                     {o + 5, o + 7});
      layer.AddFields(kVersion2Rest);
      break;
    }
    default: layer.SetLayerEnd(o + 1); return;
  }
  layer.SetLayerEnd(layer.FrameLength());
}

}  // namespace decode
