// SNAP: organization code and EtherType, then the decoder of that EtherType (whatever the
// organization code).
#include "decode/core/decoders.h"
#include "decode/core/dispatch.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

constexpr FieldSpec kSnapHeader[] = {
    {.label = "Organization Code   : 0x", .offset = 0, .width = 3},
    {.label = "Ether Type          : 0x", .offset = 3, .width = 2},
};

constexpr uint64_t kSnapLength = 5;
constexpr uint64_t kTypeOffset = 3;
// The one type whose decoder must see the type bytes again, since DecodeVLAN reads the tag
// protocol identifier at its own offset 0.
constexpr uint32_t kVlanType = 0x8100;

}  // namespace

void DecodeSNAP(const DecodeCall& call) {
  LayerBuilder layer(call, "SNAP ( SubNetwork Access Protocol )");
  const uint64_t o = layer.Offset();
  layer.SetLayerStart(o);
  if (!layer.RequireSize(kSnapLength, kMalformedText<"SNAP">, Malformed::kUnderTitle)) {
    return;
  }
  layer.AddFields(kSnapHeader);
  layer.SetLayerEnd(o + kSnapLength);
  layer.WriteCount();
  const uint32_t type = layer.Frame().Read16(o + kTypeOffset);
  // With the header at 14, a VLAN type hands on offset 17, where 0x8100 itself stands, while any
  // other type hands on 19. The VLAN layer therefore shares two bytes with this one.
  layer.HandOn(FindDecoder(SnapTypeDecoders(), type),
               type == kVlanType ? o + kTypeOffset : o + kSnapLength);
}

}  // namespace decode
