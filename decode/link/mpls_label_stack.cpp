#include "decode/link/mpls_label_stack.h"

#include <string>

#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

constexpr uint64_t kEntryLength = 4;

std::string MplsLabelName(uint32_t label) {
  switch (label) {
    case 0: return "IPv4 Explicit NULL Label";
    case 1: return "Router Alert Label";
    case 2: return "IPv6 Explicit NULL Label";
    case 3: return "Implicit NULL Labe";
    default: return label <= 15 ? "Reseved" : "Unkown";
  }
}

// Label, experimental bits, bottom of stack and time to live of one entry.
// clang-format off
constexpr FieldSpec kEntryBits[] = {
    {.label = "Experimental      : 0x", .offset = 2, .form = ValueForm::kDecimal, .shift = 1,
     .mask = 7},
    {.label = "Bottom Of Stack   : 0x", .offset = 2, .form = ValueForm::kDecimal, .mask = 1},
    {.label = "Time To Live      : 0x", .offset = 3},
};
// clang-format on

// Adds one entry's layer; true when the entry was whole and is the bottom of the stack.
bool AddEntry(LayerBuilder& entry, LayerStartMoment start) {
  const uint64_t e = entry.Offset();
  if (start == LayerStartMoment::kBeforeSizeTest) entry.SetLayerStart(e);
  if (!entry.RequireSize(kEntryLength, kMalformedText<"MPLS">, Malformed::kUnderTitle)) {
    return false;
  }
  if (start == LayerStartMoment::kAfterSizeTest) entry.SetLayerStart(e);
  const uint32_t label = entry.Frame().Read24(e) >> 4;
  entry.AddField("Label             : 0x" + HexText(label, 5) + "(" + MplsLabelName(label) + ")",
                 {e, e + 3});
  entry.AddFields(kEntryBits);
  entry.SetLayerEnd(e + kEntryLength);
  entry.WriteCount();
  return true;
}

}  // namespace

void DecodeLabelStack(const DecodeCall& call, std::string_view title, LayerStartMoment start) {
  uint64_t offset = call.offset;
  int32_t layer = call.layer;
  int32_t firstField = call.firstField;
  for (;;) {
    LayerBuilder entry(DecodeCall{call.frame, call.model, call.state, offset, layer, firstField, 0},
                       std::string(title));
    if (!AddEntry(entry, start)) return;
    const bool bottom = (entry.Frame().Byte(offset + 2) & 1) != 0;
    offset += kEntryLength;
    if (bottom) {
      entry.HandOn(DecodeInternet, offset);
      return;
    }
    // A stack deeper than the model's layers ends at the last one.
    if (layer == kLastLayer) return;
    ++layer;
    firstField = entry.NextField();
  }
}

}  // namespace decode
