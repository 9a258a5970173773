// Mobile IP: the type byte, named with the BGP message names, and the rest as data.
#include "decode/app/bgp_message_type_name.h"
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

constexpr FieldSpec kMobileIpHeader[] = {
    {.label = "Type              : 0x", .offset = 0, .name = BgpMessageTypeName},
    {.label = "Data", .offset = 1, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

constexpr FixedHeaderLayout kMobileIp = {
    .title = "Mobile IP",
    .minimum = 1,
    .malformed = kMalformedText<"MOBILE IP">,
    .place = Malformed::kBesideTitle,
    .fields = kMobileIpHeader,
    .end = LayerEnd::kFrameEnd,
};

}  // namespace

void DecodeMobileIP(const DecodeCall& call) { DecodeFixedHeader(call, kMobileIp); }

}  // namespace decode
