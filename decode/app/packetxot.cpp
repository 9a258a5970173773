// X.25 over TCP: the 4-byte header in front of the X.25 packet, which gets no line.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

constexpr FieldSpec kHeader[] = {
    {.label = "Version              : 0x", .offset = 0, .width = 2},
    {.label = "Length               : 0x", .offset = 2, .width = 2},
};

constexpr FixedHeaderLayout kXot = {
    .title = "XOT ( X.25 over TCP )",
    .minimum = 4,
    .malformed = kMalformedText<"XOT">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .end = LayerEnd::kHeaderEnd,
    .writesCount = false,
};

}  // namespace

void DecodeXOT(const DecodeCall& call) { DecodeFixedHeader(call, kXot); }

}  // namespace decode
