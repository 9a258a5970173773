// Minimal Encapsulation: the 12-byte header (the original source shown whatever its present
// bit says), the rest of the frame as data.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// clang-format off
constexpr FieldSpec kMinimalEncapsulationHeader[] = {
    {.label = "Protocol                        : 0x", .offset = 0},
    {.label = "Original Source Address Present : ", .offset = 1, .form = ValueForm::kDecimal,
     .shift = 7, .mask = 0x1},
    {.label = "Reserved                        : ", .offset = 1, .form = ValueForm::kDecimal,
     .mask = 0x7F},
    {.label = "Header Checksum                 : 0x", .offset = 2, .width = 2},
    {.label = "Destination IP                  : ", .offset = 4, .width = 4,
     .form = ValueForm::kIpv4},
    {.label = "Original Source IP address      : ", .offset = 8, .width = 4,
     .form = ValueForm::kIpv4},
    {.label = "Data", .offset = 12, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};
// clang-format on

constexpr FixedHeaderLayout kMinimalEncapsulation = {
    .title = "Minimal Encapsulation Protocol",
    .minimum = 12,
    .malformed = kMalformedText<"Mobile IP">,
    .place = Malformed::kBesideTitle,
    .fields = kMinimalEncapsulationHeader,
    .end = LayerEnd::kFrameEnd,
};

}  // namespace

void DecodeMobile(const DecodeCall& call) { DecodeFixedHeader(call, kMinimalEncapsulation); }

}  // namespace decode
