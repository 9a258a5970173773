// Next Hop Resolution Protocol: the 20-byte fixed part only; the extension offset bounds
// nothing.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Describes the NHRP fixed part as a table and a layout for the shared fixed-header routine. Two
// text lines act as group headings whose ranges span the sub lines after them: the first covers
// bytes 2 to 8, split into Type (2 and 3) and Snap (4 to 8), the second bytes 16 and 17. A
// heading's width must therefore equal the sum of its parts.
constexpr FieldSpec kNhrpFixedPart[] = {
    {.label = "arafn                 : 0x", .offset = 0, .width = 2},
    {.label = "NHRP ARPRO", .offset = 2, .width = 7, .form = ValueForm::kText},
    {.label = "Type               : 0x", .offset = 2, .width = 2, .sub = true},
    {.label = "Snap               : 0x", .offset = 4, .width = 5, .sub = true},  // 40 bits
    {.label = "hopcnt                : 0x", .offset = 9},
    {.label = "arpkstz               : 0x", .offset = 10, .width = 2},
    {.label = "archksum              : 0x", .offset = 12, .width = 2},
    {.label = "arextoff              : 0x", .offset = 14, .width = 2},
    {.label = "NHRP AROP", .offset = 16, .width = 2, .form = ValueForm::kText},
    {.label = "Version            : 0x", .offset = 16, .sub = true},
    {.label = "Type               : 0x", .offset = 17, .sub = true},
    {.label = "arshtl                : 0x", .offset = 18},
    {.label = "arsstl                : 0x", .offset = 19},
};

// The last field sits at byte 19, so 20 bytes hold the whole table. The layer ends with the
// header, since no entry covers what follows it.
constexpr FixedHeaderLayout kNhrp = {
    .title = "NHRP ( Next Hop Resolution Protocol )",
    .minimum = 20,
    .malformed = kMalformedText<"NHRP">,
    .place = Malformed::kUnderTitle,
    .fields = kNhrpFixedPart,
    .end = LayerEnd::kHeaderEnd,
};

}  // namespace

void DecodeNHRP(const DecodeCall& call) { DecodeFixedHeader(call, kNhrp); }

}  // namespace decode
