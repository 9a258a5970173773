// The Time protocol's 32-bit value. A leaf.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// The width of 4 bytes equals the minimum in the layout below, so a message that passes the size
// test holds the whole value.
constexpr FieldSpec kTime = {.label = "Time             0x", .width = 4};

// kTime is a single object and not an array, hence the span of one.
constexpr FixedHeaderLayout kTIME = {
    .title = "TIME(  Time protocol)",
    .minimum = 4,
    .malformed = kMalformedText<"TIME", "TMIE">,
    .place = Malformed::kUnderTitle,
    .fields = std::span(&kTime, 1),
    .end = LayerEnd::kHeaderEnd,
    .writesCount = false,
};

}  // namespace

void DecodeTIME(const DecodeCall& call) { DecodeFixedHeader(call, kTIME); }

}  // namespace decode
