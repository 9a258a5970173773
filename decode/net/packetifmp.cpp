// IFMP: an IPv4-shaped 20-byte header laid over the payload, then the rest of the frame as
// data. The header length is shown, not used, and the protocol byte is not followed.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// clang-format off
constexpr FieldSpec kIfmpHeader[] = {
    {.label = "Version                : ", .offset = 0, .form = ValueForm::kDecimal, .shift = 4,
     .mask = 0xF},
    {.label = "IHL                    : ", .offset = 0, .form = ValueForm::kDecimal, .mask = 0xF},
    {.label = "TOS                    : 0x", .offset = 1},
    {.label = "Total Length           : 0x", .offset = 2, .width = 2},
    {.label = "Identification         : 0x", .offset = 4, .width = 2},
    {.label = "Flags                  : ", .offset = 6, .width = 2, .form = ValueForm::kDecimal,
     .shift = 13, .mask = 0x7},
    // In units of 8 bytes, as stored.
    {.label = "Fragment Offset        : ", .offset = 6, .width = 2, .form = ValueForm::kDecimal,
     .mask = 0x1FFF},
    {.label = "TTL                    : 0x", .offset = 8},
    {.label = "Protocol               : 0x", .offset = 9},
    {.label = "Checksum               : 0x", .offset = 10, .width = 2},
    {.label = "Source IP Address      : ", .offset = 12, .width = 4, .form = ValueForm::kIpv4},
    {.label = "Destination IP Address : ", .offset = 16, .width = 4, .form = ValueForm::kIpv4},
    {.label = "Data", .offset = 20, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};
// clang-format on

constexpr FixedHeaderLayout kIfmp = {
    .title = "IFMP ( Ipsilon Flow Management Protocol )",
    .minimum = 20,
    .malformed = kMalformedText<"IFMP">,
    .place = Malformed::kBesideTitle,
    .fields = kIfmpHeader,
    .end = LayerEnd::kFrameEnd,
};

}  // namespace

void DecodeIFMP(const DecodeCall& call) { DecodeFixedHeader(call, kIfmp); }

}  // namespace decode
