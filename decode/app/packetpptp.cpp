// Point-to-Point Tunneling Protocol: length, message type and magic cookie, then one "Data"
// line; the size test asks for 12 bytes.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Other message types show nothing after the decimal.
std::string PptpMessageTypeName(uint64_t type) {
  if (type == 1) return "Control Message";
  return type == 2 ? "Management Message" : "";
}

constexpr FieldSpec kHeader[] = {
    {.label = "Length               : 0x", .offset = 0, .width = 2},
    {.label = "MsgType              : 0x", .offset = 2, .width = 2, .name = PptpMessageTypeName},
    {.label = "Magic Cookie         : 0x", .offset = 4, .width = 4},
    {.label = "Data", .offset = 8, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

constexpr FixedHeaderLayout kPptp = {
    .title = "PPTP ( Point-to-Point Tunneling Protocol )",
    .minimum = 12,
    .malformed = kMalformedText<"PPTP">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .writesCount = false,
};

}  // namespace

void DecodePPTP(const DecodeCall& call) { DecodeFixedHeader(call, kPptp); }

}  // namespace decode
