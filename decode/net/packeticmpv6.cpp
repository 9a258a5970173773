// ICMPv6 carried in IPv4: the common header only. A leaf.
#include "decode/net/packeticmpv6.h"

#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/core/name_list.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// The table can name Icmpv6TypeName before its definition because the header declares it. The code
// line has no name function, so it shows the number alone under each type.
constexpr FieldSpec kHeader[] = {
    {.label = "Type               : 0x", .name = Icmpv6TypeName},
    {.label = "Code               : 0x", .offset = 1},
    {.label = "CheckSum           : 0x", .offset = 2, .width = 2},
};

// The checksum ends at 2 + 2 = 4, which is the minimum and, with no headerSize set, the layer's
// length too. The message body therefore lies outside the layer. With writesCount false,
// DecodeFixedHeader returns without writing the count.
constexpr FixedHeaderLayout kICMPv6 = {
    .title = "ICMPv6 ( Internet Control Message Protocol for IPv6)",
    .minimum = 4,
    .malformed = kMalformedText<"ICMPv6">,
    .place = Malformed::kUnderTitle,
    .fields = kHeader,
    .end = LayerEnd::kHeaderEnd,
    .writesCount = false,
};

}  // namespace

std::string Icmpv6TypeName(uint64_t type) {
  static constexpr NamedValue kNames[] = {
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
  // Unlisted numbers, such as 0 or 5, read "Not defined", where the ICMP list says "Reserved".
  return NameFromList(kNames, type, "Not defined");
}

void DecodeICMPv6(const DecodeCall& call) { DecodeFixedHeader(call, kICMPv6); }

}  // namespace decode
