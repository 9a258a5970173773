// BGP-4: the 19-byte header of the first message of the segment; everything after it, further
// messages included, is one "Data" line.
#include "decode/app/bgp_message_type_name.h"
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// clang-format off
constexpr FieldSpec kHeader[] = {
    {.label = "Marker               : 0x", .offset = 0, .width = 16,
     .form = ValueForm::kHexBytes},
    {.label = "Length               : 0x", .offset = 16, .width = 2},
    {.label = "Type                 : 0x", .offset = 18, .name = BgpMessageTypeName},
    {.label = "Data", .offset = 19, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};
// clang-format on

constexpr FixedHeaderLayout kBgp = {
    .title = "BGP ( Border Gateway Protocol )",
    .minimum = 19,
    .malformed = kMalformedText<"BGP4">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .writesCount = false,
};

}  // namespace

void DecodeBGP4(const DecodeCall& call) { DecodeFixedHeader(call, kBgp); }

}  // namespace decode
