// The TCP header: the fixed fields with one bit line a flag, the options as one line; the
// payload goes on by the destination port.
#include <string_view>

#include "decode/app/port_fields.h"
#include "decode/core/decoders.h"
#include "decode/core/dispatch.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

constexpr uint64_t kFixedHeader = 20;

std::string TcpFlagText(uint64_t flag) {
  if (flag == 0) return ": don't set";
  if (flag == 1) return ": set";
  return {};
}

std::string ShortLengthRemark(uint64_t) { return " bytes(Length must be at least 20)"; }

constexpr FieldSpec kNumbers[] = {
    {.label = "Sequence Number  : 0x", .offset = 4, .width = 4},
    {.label = "Acknowledgement  : 0x", .offset = 8, .width = 4},
};

// clang-format off
constexpr FieldSpec kShortLength = {.label = "Length           : ", .offset = 12,
                                    .form = ValueForm::kDecimal, .shift = 4, .mask = 0xF,
                                    .scale = 4, .name = ShortLengthRemark};
// clang-format on

constexpr FieldSpec kFlagBit(std::string_view name, uint32_t bit) {
  return {.label = name,
          .offset = 13,
          .form = ValueForm::kBitPattern,
          .shift = bit,
          .mask = 1,
          .name = TcpFlagText,
          .sub = true};
}

constexpr FieldSpec kRest[] = {
    {.label = "Length           : 0x", .offset = 12, .shift = 4, .mask = 0xF, .scale = 4},
    {.label = "Flags            : 0x", .offset = 13},
    kFlagBit(" = Congestion Window Reduced(CWR)", 7),
    kFlagBit(" = ECN-Echo", 6),
    kFlagBit(" = Urgent", 5),
    kFlagBit(" = Acknowledgement", 4),
    kFlagBit(" = Push", 3),
    kFlagBit(" = Reset", 2),
    kFlagBit(" = SYN", 1),
    kFlagBit(" = FIN", 0),
    {.label = "Window Size      : 0x", .offset = 14, .width = 2},
    {.label = "Checksum         : 0x", .offset = 16, .width = 2},
    {.label = "UrgentPointer    : 0x", .offset = 18, .width = 2},
};

}  // namespace

void DecodeTCP(const DecodeCall& call) {
  LayerBuilder layer(call, "TCP ( Transmission Control Protocol )");
  const uint64_t h = layer.Offset();
  layer.SetLayerStart(h);
  if (!layer.RequireSize(kFixedHeader, kMalformedText<"TCP">, Malformed::kUnderTitle)) {
    return;
  }
  const FrameReader& frame = layer.Frame();
  layer.AddFields(kPortFields);
  layer.AddFields(kNumbers);
  const uint64_t headerLength = (frame.Byte(h + 12) >> 4) * 4u;
  if (headerLength < kFixedHeader) {
    layer.AddFields(std::span(&kShortLength, 1));
    layer.SetLayerEnd(h + 13);
    return;
  }
  layer.AddFields(kRest);
  layer.SetLayerEnd(h + kFixedHeader);
  // The options line keeps its end also past the frame: the view clamps it.
  if (headerLength > kFixedHeader) {
    layer.AddField("Options: ( " + DecimalText(headerLength - kFixedHeader) + " bytes )",
                   {h + kFixedHeader, h + headerLength});
  }
  layer.WriteCount();
  const uint64_t payload = h + headerLength;
  if (payload >= layer.FrameLength()) return;
  const DispatchEntry* entry = FindEntry(TcpPortDecoders(), frame.Read16(h + 2));
  if (entry != nullptr) layer.HandOn(entry->decoder, payload, entry->extra);
}

}  // namespace decode
