// The fixed part of an IPsec authentication header; the next header is not followed and the
// authentication data is not shown.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

constexpr FieldSpec kAhHeader[] = {
    {.label = "NextHeader               : 0x", .offset = 0},
    {.label = "Length                   : 0x", .offset = 1},
    {.label = "Reserved                 : 0x", .offset = 2, .width = 2},
    {.label = "SecurityParametersIndex  : 0x", .offset = 4, .width = 4},
    {.label = "SequenceNumber           : 0x", .offset = 8, .width = 4},
};

constexpr FixedHeaderLayout kAh = {
    .title = "AH ( Authentication Header )",
    .minimum = 12,
    .malformed = kMalformedText<"AH">,
    .place = Malformed::kUnderTitle,
    .fields = kAhHeader,
    .end = LayerEnd::kHeaderEnd,  // the payload length does not move it
};

}  // namespace

void DecodeAH(const DecodeCall& call) { DecodeFixedHeader(call, kAh); }

}  // namespace decode
