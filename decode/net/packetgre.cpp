// Generic Routing Encapsulation in one of two fixed layouts chosen by the version: version 0
// with every optional field at its place whatever the C, R, K and S bits say, version 1 the
// enhanced header of PPTP tunnels; other versions show the flag byte only. The flag lines print
// the decimal bit value after "0x". Nothing is handed on.
#include <span>

#include "decode/core/decoders.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

constexpr uint64_t kGreMinimum = 16;

constexpr FieldSpec kGreFlagByte[] = {
    {.label = "C                      : 0x", .form = ValueForm::kDecimal, .shift = 7, .mask = 1},
    {.label = "R                      : 0x", .form = ValueForm::kDecimal, .shift = 6, .mask = 1},
    {.label = "K                      : 0x", .form = ValueForm::kDecimal, .shift = 5, .mask = 1},
    {.label = "S                      : 0x", .form = ValueForm::kDecimal, .shift = 4, .mask = 1},
    {.label = "s                      : 0x", .form = ValueForm::kDecimal, .shift = 3, .mask = 1},
    {.label = "Recur                  : 0x", .form = ValueForm::kDecimal, .mask = 7},
};

// clang-format off
constexpr FieldSpec kGreVersion0[] = {
    {.label = "Flags                  : 0x", .offset = 1, .form = ValueForm::kDecimal,
     .shift = 3, .mask = 0x1F},
    {.label = "Version                : 0x", .offset = 1, .form = ValueForm::kDecimal,
     .mask = 7},
    {.label = "Protocol               : 0x", .offset = 2, .width = 2},
    {.label = "Checksum               : 0x", .offset = 4, .width = 2},
    {.label = "Offset                 : 0x", .offset = 6, .width = 2},
    {.label = "Key                    : 0x", .offset = 8, .width = 4},
    {.label = "Sequence Number        : 0x", .offset = 12, .width = 4},
    {.label = "Routing", .offset = 16, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

constexpr FieldSpec kGreVersion1[] = {
    {.label = "A                      : 0x", .offset = 1, .form = ValueForm::kDecimal,
     .shift = 7, .mask = 1},
    {.label = "Flags                  : 0x", .offset = 1, .form = ValueForm::kDecimal,
     .shift = 3, .mask = 0xF},
    {.label = "Version                : 0x", .offset = 1, .form = ValueForm::kDecimal,
     .mask = 7},
    {.label = "Protocol               : 0x", .offset = 2, .width = 2},
    {.label = "PayloadLength          : 0x", .offset = 4, .width = 2},
    {.label = "CallID                 : 0x", .offset = 6, .width = 2},
    {.label = "Sequence Number        : 0x", .offset = 8, .width = 4},
    {.label = "AcknowledgmentNumber   : 0x", .offset = 12, .width = 4},
};
// clang-format on

// The lines after the flag byte and the layer's length from o (0: to the frame end).
struct GreLayout {
  std::span<const FieldSpec> fields;
  uint64_t length;
};

GreLayout LayoutOfVersion(uint8_t version) {
  switch (version) {
    case 0: return {kGreVersion0, 0};
    case 1: return {kGreVersion1, kGreMinimum};
    default: return {{}, 1};
  }
}

}  // namespace

void DecodeGRE(const DecodeCall& call) {
  LayerBuilder layer(call, "GRE( Generic Routing Encapsulation )");
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(kGreMinimum, kMalformedText<"GRE">, Malformed::kUnderTitle)) {
    return;
  }
  layer.AddFields(kGreFlagByte);
  const GreLayout layout = LayoutOfVersion(layer.Frame().Byte(layer.Offset() + 1) & 7);
  layer.AddFields(layout.fields);
  layer.SetLayerEnd(layout.length == 0 ? layer.FrameLength() : layer.Offset() + layout.length);
  layer.WriteCount();
}

}  // namespace decode
