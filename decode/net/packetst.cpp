// ST (Internet Stream Protocol): the 12-byte header with the bit fields of its first two bytes
// on lines of their own; the rest is one line. A leaf.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// clang-format off
constexpr FieldSpec kHeader[] = {
    {.label = "ST                   : ", .form = ValueForm::kDecimal, .shift = 4, .mask = 0xF},
    {.label = "Version              : ", .form = ValueForm::kDecimal, .mask = 0xF},
    {.label = "D                    : ", .offset = 1, .form = ValueForm::kDecimal, .shift = 7,
     .mask = 1},
    {.label = "Priority             : ", .offset = 1, .form = ValueForm::kDecimal, .shift = 4,
     .mask = 7},
    {.label = "Reserved             : ", .offset = 1, .form = ValueForm::kDecimal, .mask = 0xF},
    {.label = "Total Bytes          : 0x", .offset = 2, .width = 2},
    {.label = "Header Checksum      : 0x", .offset = 4, .width = 2},
    {.label = "Unique ID            : 0x", .offset = 6, .width = 2},
    {.label = "Origin IP            : ", .offset = 8, .width = 4, .form = ValueForm::kIpv4},
    {.label = "Data", .offset = 12, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};
// clang-format on

constexpr FixedHeaderLayout kST = {
    .title = "ST ( Internet Stream Protocol )",
    .minimum = 12,
    .malformed = kMalformedText<"ST">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .end = LayerEnd::kFrameEnd,
    .writesCount = false,
};

}  // namespace

void DecodeST(const DecodeCall& call) { DecodeFixedHeader(call, kST); }

}  // namespace decode
