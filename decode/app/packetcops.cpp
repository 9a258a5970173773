// COPS: the 8-byte common header; the objects are one line. A leaf.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// The first three lines take their bits from byte 0. For 0x11 the version is 0x11 >> 4 = 1, the
// reserved bits are (0x11 >> 1) & 7 = 0 and S is 1.
constexpr FieldSpec kHeader[] = {
    {.label = "Version              : ", .form = ValueForm::kDecimal, .shift = 4, .mask = 0xF},
    {.label = "Reserved             : ", .form = ValueForm::kDecimal, .shift = 1, .mask = 7},
    {.label = "S                    : ", .form = ValueForm::kDecimal, .mask = 1},
    {.label = "Opcode               : 0x", .offset = 1},
    {.label = "Client Type          : 0x", .offset = 2, .width = 2},
    {.label = "Message Length       : 0x", .offset = 4, .width = 4},
    {.label = "Data", .offset = 8, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

// The minimum of 8 is where the data line starts, so the size test covers the fixed fields while a
// message without objects still passes.
constexpr FixedHeaderLayout kCOPS = {
    .title = "COPS ( Common Open Policy Service )",
    .minimum = 8,
    .malformed = kMalformedText<"COPS">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .end = LayerEnd::kFrameEnd,
    .writesCount = false,
};

}  // namespace

void DecodeCOPS(const DecodeCall& call) { DecodeFixedHeader(call, kCOPS); }

}  // namespace decode
