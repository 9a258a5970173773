// NARP: the eight-byte fixed part, both addresses and the length byte (read past the size test
// from a short frame as zeros, their ranges clamped to the frame); the rest is one line. A leaf.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// clang-format off
constexpr FieldSpec kHeader[] = {
    {.label = "Version                : 0x", .clamp = true},
    {.label = "Hop Count              : 0x", .offset = 1, .clamp = true},
    {.label = "Checksum               : 0x", .offset = 2, .width = 2, .clamp = true},
    {.label = "Type                   : 0x", .offset = 4, .clamp = true},
    {.label = "Code                   : 0x", .offset = 5, .clamp = true},
    {.label = "Reserved               : 0x", .offset = 6, .width = 2, .digits = 2, .clamp = true},
    {.label = "Destination IP Address : ", .offset = 8, .width = 4, .form = ValueForm::kIpv4,
     .clamp = true},
    {.label = "Source IP Address      : ", .offset = 12, .width = 4, .form = ValueForm::kIpv4,
     .clamp = true},
    {.label = "Length                 : 0x", .offset = 16, .clamp = true},
    {.label = "Data", .offset = 17, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd,
     .clamp = true},
};
// clang-format on

constexpr FixedHeaderLayout kNARP = {
    .title = "NARP ( NBMA Address Resolution Protocol )",
    .minimum = 8,
    .malformed = kMalformedText<"NARP">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .end = LayerEnd::kFrameEnd,
    .writesCount = false,
};

}  // namespace

void DecodeNARP(const DecodeCall& call) { DecodeFixedHeader(call, kNARP); }

}  // namespace decode
