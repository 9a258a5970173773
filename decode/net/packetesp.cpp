// The clear-text start of an encapsulating security payload: index, sequence number and the
// first payload byte.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// clang-format off
constexpr FieldSpec kEspHeader[] = {
    {.label = "SPI                  : ", .offset = 0, .width = 4, .form = ValueForm::kDecimal},
    {.label = "SequenceNumber       : ", .offset = 4, .width = 4, .form = ValueForm::kDecimal},
    // One byte shown over the payload's first four.
    {.label = "ESP Data             : ", .offset = 8, .form = ValueForm::kDecimal,
     .range = RangeForm::kExplicit, .rangeStart = 8, .rangeEnd = 12},
};
// clang-format on

constexpr FixedHeaderLayout kEsp = {
    .title = "ESP (  IP Encapsulating Security Payload  )",
    .minimum = 12,
    .malformed = kMalformedText<"ESP">,
    .place = Malformed::kUnderTitle,
    .fields = kEspHeader,
    .end = LayerEnd::kHeaderEnd,
};

}  // namespace

void DecodeESP(const DecodeCall& call) { DecodeFixedHeader(call, kEsp); }

}  // namespace decode
