// VRRP: the fixed header, the virtual router addresses the count asks for and the first word
// of the authentication data. Its lines take no FieldNodes slots. A leaf.
#include <algorithm>

#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

constexpr uint64_t kAddressSize = 4;

constexpr FieldSpec kHeader[] = {
    {.label = "Version               : 0x", .shift = 4, .mask = 0xF},
    {.label = "Type                  : 0x", .mask = 0xF},
    {.label = "VRID                  : 0x", .offset = 1},
    {.label = "Priority              : 0x", .offset = 2},
    {.label = "IPAddressCount        : 0x", .offset = 3},
    {.label = "AuthenticationType    : 0x", .offset = 4},
    {.label = "AdvertisementInterval : 0x", .offset = 5},
    {.label = "Checksum              : 0x", .offset = 6, .width = 2},
};

}  // namespace

void DecodeVRRP(const DecodeCall& call) {
  LayerBuilder layer(call, "VRRP ( Virtual Router Redundancy Protocol )");
  const uint64_t h = layer.Offset();
  layer.SetLayerStart(h);
  if (!layer.RequireSize(20, kMalformedText<"VRRP">, Malformed::kUnderTitle)) {
    return;
  }
  layer.StoreNoFieldSlots();
  layer.AddFields(kHeader);
  const FrameReader& frame = layer.Frame();
  // The count (at most 255) alone decides how many addresses are shown; those past the frame
  // read as zeros.
  const uint64_t count = frame.Byte(h + 3);
  uint64_t at = h + 8;
  for (uint64_t i = 0; i < count; ++i, at += kAddressSize) {
    layer.AddField("IP Address            : " + IpToText(frame, at),
                   layer.Clamped(at, at + kAddressSize));
  }
  layer.AddField("AuthenticationData    : " + DecimalText(frame.Read32(at)),
                 layer.Clamped(at, at + kAddressSize));
  layer.SetLayerEnd(std::min(at + kAddressSize, layer.FrameLength()));
}

}  // namespace decode
