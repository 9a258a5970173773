// TACACS+ over TCP: the 12-byte header; the body gets no line. The major version is the high
// nibble of the first byte and the minor version the low one, as the protocol defines them.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

constexpr FieldSpec kHeader[] = {
    {.label = "Major Version               : 0x", .offset = 0, .shift = 4, .mask = 0xF},
    {.label = "Minor Version               : 0x", .offset = 0, .mask = 0xF},
    {.label = "Packet Type                 : 0x", .offset = 1},
    {.label = "Sequence number             : 0x", .offset = 2},
    {.label = "Flags                       : 0x", .offset = 3},
    {.label = "Session ID                  : 0x", .offset = 4, .width = 4},
    {.label = "Packet Length               : 0x", .offset = 8, .width = 4},
};

constexpr FixedHeaderLayout kTacacsPlus = {
    .title = "TACACS+",
    .minimum = 12,
    .malformed = kMalformedText<"TACACS+">,
    .fields = kHeader,
    .end = LayerEnd::kHeaderEnd,
    .writesCount = false,
};

}  // namespace

void DecodeTACACSPlus(const DecodeCall& call) { DecodeFixedHeader(call, kTacacsPlus); }

}  // namespace decode
