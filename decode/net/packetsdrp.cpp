// SDRP: the 20-byte header with the flag bits of its first byte on lines of their own; the rest
// is one line. A leaf.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// The first four rows share byte 0, and the shift comes before the mask, so each mask is written
// for bits already moved down. A first byte of 0xB4 (1011 0100) gives version 5, data/control 1,
// loose/strict 0 and probe 1; its two lowest bits get no line. The route length at 18 is shown as
// a number only: Data starts at 20 whatever it says.
constexpr FieldSpec kHeader[] = {
    {.label = "Version                    : ", .form = ValueForm::kDecimal, .shift = 5, .mask = 7},
    {.label = "Data/Control flag          : ", .form = ValueForm::kDecimal, .shift = 4, .mask = 1},
    {.label = "Loose/Strict Source Route  : ", .form = ValueForm::kDecimal, .shift = 3, .mask = 1},
    {.label = "Probe Indicator            : ", .form = ValueForm::kDecimal, .shift = 2, .mask = 1},
    {.label = "Hop Count                  : 0x", .offset = 1},
    {.label = "Source route protocol type : 0x", .offset = 2},
    {.label = "Payload protocol type      : 0x", .offset = 3},
    {.label = "Source Route Identifier    : 0x", .offset = 4, .width = 4},
    {.label = "Target Router              : 0x", .offset = 8, .width = 4},
    {.label = "Prefix                     : 0x", .offset = 12, .width = 4},
    {.label = "Prefix Length              : 0x", .offset = 16},
    {.label = "Notification Code          : 0x", .offset = 17},
    {.label = "Source Route Length        : 0x", .offset = 18},
    {.label = "Next Hop Pointer           : 0x", .offset = 19},
    {.label = "Data", .offset = 20, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

// The last fixed field is the single byte at 19, so the minimum of 20 is also where Data starts;
// keep the two equal.
constexpr FixedHeaderLayout kSDRP = {
    .title = "SDRP ( Source Demand Routing Protocol )",
    .minimum = 20,
    .malformed = kMalformedText<"SDRP">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .end = LayerEnd::kFrameEnd,
    .writesCount = false,
};

}  // namespace

void DecodeSDRP(const DecodeCall& call) { DecodeFixedHeader(call, kSDRP); }

}  // namespace decode
