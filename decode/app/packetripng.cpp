// RIP for IPv6: the 4-byte header and the first route entry, whatever follows it.
#include "decode/app/rip_command_name.h"
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// clang-format off
constexpr FieldSpec kHeader[] = {
    {.label = "Command          : 0x", .offset = 0, .name = RipCommandName},
    {.label = "Version          : 0x", .offset = 1},
    {.label = "Reserved(0)      : 0x", .offset = 2, .width = 2},
    {.label = "Route Entry", .offset = 4, .width = 20, .form = ValueForm::kText},
    {.label = "IPV6Prefix     : 0x", .offset = 4, .width = 16, .form = ValueForm::kHexBytes,
     .sub = true},
    {.label = "RouteTag       : 0x", .offset = 20, .width = 2, .sub = true},
    {.label = "PrefixLength   : 0x", .offset = 22, .sub = true},
    {.label = "Metric         : 0x", .offset = 23, .sub = true},
};
// clang-format on

constexpr FixedHeaderLayout kRipng = {
    .title = "RIPng ",
    .minimum = 24,
    .malformed = kMalformedText<"RIPng">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .end = LayerEnd::kHeaderEnd,
    .writesCount = false,
};

}  // namespace

// The 24 bytes asked for are the header plus one 20-byte entry, and Metric at offset 23 is the
// last of them. The rows under "Route Entry" count from the layer's start, not from the entry, so
// the prefix is at 4 and the tag at 20. In a 44-byte payload the second entry, from offset 24,
// gets no lines.
void DecodeRIPng(const DecodeCall& call) { DecodeFixedHeader(call, kRipng); }

}  // namespace decode
