// InterSwitch Message Protocol: version, message type and sequence number; version 2 shows
// the rest as data, version 3 a code length first.
#include <span>

#include "decode/core/decoders.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

constexpr FieldSpec kIsmpHeader[] = {
    {.label = "Version                 : 0x", .offset = 0, .width = 2},
    {.label = "ISMP Message Type       : 0x", .offset = 2, .width = 2},
    {.label = "Sequence Number         : 0x", .offset = 4, .width = 2},
};

constexpr FieldSpec kVersion2Body[] = {
    {.label = "Data", .offset = 6, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

constexpr FieldSpec kVersion3Body[] = {
    {.label = "Code Length             : 0x", .offset = 6},
    {.label = "Data", .offset = 7, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

// One byte more than the common header, because version 3 reads its code length at offset 6. The
// test runs before the version is known, so every version needs seven bytes.
constexpr uint64_t kIsmpMinimum = 7;
constexpr uint64_t kHeaderLength = 6;

}  // namespace

void DecodeISMP(const DecodeCall& call) {
  LayerBuilder layer(call, "ISMP ( InterSwitch Message Protocol )");
  const uint64_t o = layer.Offset();
  layer.SetLayerStart(o);
  if (!layer.RequireSize(kIsmpMinimum, kMalformedText<"ISMP">, Malformed::kUnderTitle)) {
    return;
  }
  layer.AddFields(kIsmpHeader);
  const uint32_t version = layer.Frame().Read16(o);
  // Stays empty for any version other than 2 or 3, and that emptiness later selects where the
  // layer ends.
  std::span<const FieldSpec> body;
  if (version == 2) body = kVersion2Body;
  if (version == 3) body = kVersion3Body;
  layer.AddFields(body);
  layer.WriteCount();
  // Without a body the layer covers just the common header: version 1 at offset 14 ends at 20.
  // With one it runs to the frame end, as the data line does.
  layer.SetLayerEnd(body.empty() ? o + kHeaderLength : layer.FrameLength());
}

}  // namespace decode
