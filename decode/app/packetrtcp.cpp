// RTCP: the common header of the first packet; everything after it, further packets of a
// compound one included, is one line. A leaf.
#include <span>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"
#include "decode/core/name_list.h"

namespace decode {

namespace {

std::string RtcpPacketTypeName(uint64_t type) {
  static constexpr NamedValue kNames[] = {
      {192, "FIR, full INTRA-frame request"},
      {193, "NACK, negative acknowledgement"},
      {200, "SR, sender report"},
      {201, "RR, receiver report"},
      {202, "SDES, source description"},
      {203, "BYE, goodbye"},
      {204, "APP, application defined"},
      {207, "XR, RTCP extension"},
  };
  return NameFromList(kNames, type, "Not defined");
}

constexpr FieldSpec kVersionAndPadding[] = {
    {.label = "Version      : 0x", .form = ValueForm::kDecimal, .shift = 6, .mask = 3},
    {.label = "P            : 0x", .form = ValueForm::kDecimal, .shift = 5, .mask = 1},
};
// clang-format off
constexpr FieldSpec kTypeToData[] = {
    {.label = "Type         : 0x", .offset = 1, .closing = Closing::kBare, .name = RtcpPacketTypeName},
    {.label = "Length       : 0x", .offset = 2, .width = 2},
    {.label = "Data", .offset = 4, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};
// clang-format on

}  // namespace

void DecodeRTCP(const DecodeCall& call) {
  LayerBuilder layer(call, "RTCP( RTP Control Protocol )");
  const uint64_t o = layer.Offset();
  layer.SetLayerStart(o);
  if (!layer.RequireSize(4, kMalformedText<"RTCP">, Malformed::kUnderTitle)) {
    return;
  }
  layer.AddFields(kVersionAndPadding);
  layer.AddField("Count        : 0x" + HexText(layer.Frame().Byte(o) & 0x1Fu, 1), {o, o + 1});
  layer.AddFields(kTypeToData);
  layer.SetLayerEnd(layer.FrameLength());
}

}  // namespace decode
