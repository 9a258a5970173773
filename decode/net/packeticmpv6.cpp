// ICMPv6 carried in IPv4: the common header only. A leaf.
#include "decode/net/packeticmpv6.h"

#include <string_view>
#include <utility>

#include "capture/decode/decoders.h"
#include "capture/decode/layer_builder.h"

namespace decode {

namespace {

constexpr FieldSpec kHeader[] = {
    {.label = "Type               : 0x", .name = Icmpv6TypeName},
    {.label = "Code               : 0x", .offset = 1},
    {.label = "CheckSum           : 0x", .offset = 2, .width = 2},
};

}  // namespace

std::string Icmpv6TypeName(uint64_t type) {
  static constexpr std::pair<uint8_t, std::string_view> kNames[] = {
      {1, "Destination unreachable."},
      {2, "Packet too big"},
      {3, "Time exceeded"},
      {4, "Parameter problem"},
      {128, "Echo request"},
      {129, "Echo reply"},
      {130, "Group Membership Query"},
      {131, "Group Membership Report"},
      {132, "Group Membership Reduction"},
      {133, "Router Solicitation"},
      {134, "Router Advertisement"},
      {135, "Neighbor Solicitation"},
      {136, "Neighbor Advertisement"},
      {137, "Redirect"},
      {138, "Router Renumbering "},
      {139, "ICMP Node Information Query"},
      {140, "ICMP Node Information Response"},
      {142, "Inverse Neighbor Discovery Advertisement Message"},
      {143, "Version 2 Multicast Listener Report."},
      {144, "Home Agent Address Discovery Request Message"},
      {145, "Home Agent Address Discovery Reply Message"},
      {146, "Mobile Prefix Solicitation"},
      {147, "Mobile Prefix Advertisement"},
  };
  for (const auto& [number, name] : kNames) {
    if (number == type) return std::string(name);
  }
  return "Not defined";
}

void DecodeICMPv6(const DecodeCall& call) {
  LayerBuilder layer(call, "ICMPv6 ( Internet Control Message Protocol for IPv6)");
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(4,
                         "[ Malformed ICMPv6 packet. Remaining bytes don't fit an ICMPv6 packet. "
                         "Possibly due to bad decoding ]",
                         Malformed::kUnderTitle)) {
    return;
  }
  layer.AddFields(kHeader);
  layer.SetLayerEnd(layer.Offset() + 4);
}

}  // namespace decode
