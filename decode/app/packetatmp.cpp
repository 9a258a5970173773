// Ascend Tunnel Management Protocol: the 4-byte header; the bytes behind it get no line.
#include <array>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Type 0 has an entry of its own, so the type is the index without a shift: 2 gives "Request", and
// 8 upward gives "Unknown". The spaces at the end of some names are part of the shown text.
std::string AtmpMessageTypeName(uint64_t type) {
  static constexpr std::array<std::string_view, 8> kNames = {
      "Not defined",         "Registration ",    "Request",
      "Challenge Request ",  "Challenge Reply",  "Registration Reply",
      "Deregister Request ", "Deregister Reply "};
  return std::string(type < kNames.size() ? kNames[type] : "Unknown");
}

// One byte, one byte and two bytes make the 4 that kAtmp asks for as its minimum.
constexpr FieldSpec kHeader[] = {
    {.label = "Version               : 0x", .offset = 0},
    {.label = "Message Type          : 0x", .offset = 1, .name = AtmpMessageTypeName},
    {.label = "Identifier            : 0x", .offset = 2, .width = 2},
};

// With no data line in the table, the layer stops at the header's end and not at the frame's.
constexpr FixedHeaderLayout kAtmp = {
    .title = "ATMP (The Ascend Tunnel Management Protocol )",
    .minimum = 4,
    .malformed = kMalformedText<"ATMP ">,
    .fields = kHeader,
    .end = LayerEnd::kHeaderEnd,
    .writesCount = false,
};

}  // namespace

void DecodeATMP(const DecodeCall& call) { DecodeFixedHeader(call, kAtmp); }

}  // namespace decode
