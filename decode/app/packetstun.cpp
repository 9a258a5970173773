// STUN: message type, length and the first two bytes of the transaction ID; the rest is one
// line. A leaf.
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/core/name_list.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// STUN's own message names (those of its RFC), for the values the type line shows.
std::string StunMessageTypeName(uint64_t type) {
  static constexpr NamedValue kNames[] = {
      {0x0001, "Binding Request"},        {0x0101, "Binding Response"},
      {0x0111, "Binding Error Response"}, {0x0002, "Shared Secret Request"},
      {0x0102, "Shared Secret Response"}, {0x0112, "Shared Secret Error Response"},
  };
  return NameFromList(kNames, type, "Not defined");
}

constexpr FieldSpec kHeader[] = {
    {.label = "Type             : 0x", .width = 2, .name = StunMessageTypeName},
    {.label = "Length           : 0x", .offset = 2, .width = 2},
    {.label = "TransactionID    : 0x", .offset = 4, .width = 2},
    {.label = "Data", .offset = 6, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

constexpr FixedHeaderLayout kSTUN = {
    .title = "STUN(  Simple Traversal of UDP Through NAT)",
    .minimum = 6,
    .malformed = kMalformedText<"STUN">,
    .place = Malformed::kUnderTitle,
    .fields = kHeader,
    .end = LayerEnd::kFrameEnd,
    .writesCount = false,
};

}  // namespace

void DecodeSTUN(const DecodeCall& call) { DecodeFixedHeader(call, kSTUN); }

}  // namespace decode
