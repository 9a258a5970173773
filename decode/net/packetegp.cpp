// Exterior Gateway Protocol: the fixed header, the rest of the frame as data.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Seven fixed fields fill bytes 0 to 9, the last being two bytes at 8, so Data begins at 10
// without a gap.
constexpr FieldSpec kEgpHeader[] = {
    {.label = "Version                : 0x", .offset = 0},
    {.label = "Type                   : 0x", .offset = 1},
    {.label = "Code                   : 0x", .offset = 2},
    {.label = "Status                 : 0x", .offset = 3},
    {.label = "Checksum               : 0x", .offset = 4, .width = 2},
    {.label = "Autonomous Number      : 0x", .offset = 6, .width = 2},
    {.label = "Sequence Number        : 0x", .offset = 8, .width = 2},
    {.label = "Data", .offset = 10, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

// The minimum matches the offset of Data, so a frame with exactly ten bytes left passes with no
// data behind the header. Moving a field means changing both.
constexpr FixedHeaderLayout kEgp = {
    .title = "EGP ( Exterior Gateway Protocol )",
    .minimum = 10,
    .malformed = kMalformedText<"EGP">,
    .place = Malformed::kUnderTitle,
    .fields = kEgpHeader,
    .end = LayerEnd::kFrameEnd,
};

}  // namespace

// The layout leaves writesCount at its default, so the count is written here too.
void DecodeEGP(const DecodeCall& call) { DecodeFixedHeader(call, kEgp); }

}  // namespace decode
