// Core Based Trees: the four-byte common header, the rest of the frame as data (the length
// byte does not bound it).
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// clang-format off
constexpr FieldSpec kCbtHeader[] = {
    {.label = "Version              : ", .offset = 0, .form = ValueForm::kDecimal, .shift = 4,
     .mask = 0xF},
    {.label = "Type                 : ", .offset = 0, .form = ValueForm::kDecimal, .mask = 0xF},
    {.label = "Length               : 0x", .offset = 1},
    {.label = "Checksum             : 0x", .offset = 2, .width = 2},
    {.label = "Data", .offset = 4, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};
// clang-format on

constexpr FixedHeaderLayout kCbt = {
    .title = "CBT ( Core Based Trees )",
    .minimum = 4,
    .malformed = kMalformedText<"CBT">,
    .place = Malformed::kBesideTitle,
    .fields = kCbtHeader,
    .end = LayerEnd::kFrameEnd,
};

}  // namespace

void DecodeCBT(const DecodeCall& call) { DecodeFixedHeader(call, kCbt); }

}  // namespace decode
