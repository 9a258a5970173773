// IGRP: the 12-byte header at its real widths (version and opcode share byte 0, the route
// counts and the checksum are 16-bit), then the routing entries as one line. A leaf.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

std::string OpcodeName(uint64_t opcode) {
  if (opcode == 1) return "Update";
  if (opcode == 2) return "Request";
  return {};
}

constexpr FieldSpec kHeader[] = {
    {.label = "Version              : 0x", .shift = 4, .mask = 0xF, .digits = 4},
    {.label = "Opcode               : 0x", .mask = 0xF, .digits = 4, .name = OpcodeName},
    {.label = "Edition              : 0x", .offset = 1, .digits = 4},
    {.label = "ASystem              : 0x", .offset = 2, .width = 2},
    {.label = "Ninterior            : 0x", .offset = 4, .width = 2},
    {.label = "Nsystem              : 0x", .offset = 6, .width = 2},
    {.label = "Nexterior            : 0x", .offset = 8, .width = 2},
    {.label = "Checksum             : 0x", .offset = 10, .width = 2},
    {.label = "Data", .offset = 12, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

constexpr FixedHeaderLayout kIGRP = {
    .title = "IGRP (The Interior Gateway Routing Protocol)",
    .minimum = 12,
    .malformed = kMalformedText<"IGRP ">,
    .place = Malformed::kUnderTitle,
    .fields = kHeader,
    .end = LayerEnd::kFrameEnd,
    .writesCount = false,
};

}  // namespace

void DecodeIGRP(const DecodeCall& call) { DecodeFixedHeader(call, kIGRP); }

}  // namespace decode
