// Gateway to Gateway Protocol: the fixed header, the rest of the frame as data. The type line
// shows the BGP message names.
#include "decode/app/bgp_message_type_name.h"
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

constexpr FieldSpec kGgpHeader[] = {
    {.label = "Gtype               : 0x", .offset = 0, .name = BgpMessageTypeName},
    {.label = "PGgp.unused         : 0x", .offset = 1},
    {.label = "SequenceNumber      : 0x", .offset = 2, .width = 2},
    {.label = "Data", .offset = 4, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

constexpr FixedHeaderLayout kGgp = {
    .title = "GGP ( Gateway to Gateway Protocol )",
    .minimum = 4,
    .malformed = kMalformedText<"GGP">,
    .place = Malformed::kUnderTitle,
    .fields = kGgpHeader,
    .end = LayerEnd::kFrameEnd,
};

}  // namespace

void DecodeGGP(const DecodeCall& call) { DecodeFixedHeader(call, kGgp); }

}  // namespace decode
