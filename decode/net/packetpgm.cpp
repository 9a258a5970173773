// PGM: the 16-byte common header; what follows is one line. A leaf.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// A row without an offset starts at byte 0, and one without a width covers a single byte. The rows
// leave no gap: the six-byte ID at 8 ends at 14, the length takes bytes 14 and 15, and Data starts
// at 16.
constexpr FieldSpec kHeader[] = {
    {.label = "Source Port          : 0x", .width = 2},
    {.label = "Destination Port     : 0x", .offset = 2, .width = 2},
    {.label = "Flags                : 0x", .offset = 4},
    {.label = "Options              : 0x", .offset = 5},
    {.label = "Checksum             : 0x", .offset = 6, .width = 2},
    {.label = "Globle Source ID     : 0x", .offset = 8, .width = 6, .form = ValueForm::kHexBytes},
    {.label = "TSDU Length          : 0x", .offset = 14, .width = 2},
    {.label = "Data", .offset = 16, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

// The minimum equals the offset of the Data row, 14 + 2 = 16, so change both together when a fixed
// field is added or widened.
constexpr FixedHeaderLayout kPGM = {
    .title = "PGM ( Pragmatic General Multicast )",
    .minimum = 16,
    .malformed = kMalformedText<"PGM">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .end = LayerEnd::kFrameEnd,
    .writesCount = false,
};

}  // namespace

void DecodePGM(const DecodeCall& call) { DecodeFixedHeader(call, kPGM); }

}  // namespace decode
