// NetBIOS name service: the 12-byte header, the flags word as eight lines in this order
// (Broadcast and Rcode before Recursion Available), then one "Data" line.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/core/name_list.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

std::string NetbiosNameOpcodeName(uint64_t opcode) {
  static constexpr NamedValue kNames[] = {
      {0, "Query"}, {5, "Registration"}, {6, "Release"}, {7, "WACK"}, {8, "Refresh"}};
  return NameFromList(kNames, opcode, "Not defined");
}

// The operation line closes with its name in parentheses.
std::string OpcodeInParentheses(uint64_t opcode) {
  return " ( " + NetbiosNameOpcodeName(opcode) + " )";
}

// Bits of the flags word by the byte that holds them: bits 15-8 in byte 2, 7-0 in byte 3.
// clang-format off
constexpr FieldSpec kHeader[] = {
    {.label = "Name Transaction ID       : 0x", .offset = 0, .width = 2},
    {.label = "RESPONSE flag             : ", .offset = 2, .form = ValueForm::kDecimal,
     .shift = 7, .mask = 1},
    {.label = "Operation specifier       : ", .offset = 2, .form = ValueForm::kDecimal,
     .shift = 3, .mask = 0xF, .name = OpcodeInParentheses},
    {.label = "Authoritative Answer flag : ", .offset = 2, .form = ValueForm::kDecimal,
     .shift = 2, .mask = 1},
    {.label = "Truncation Flag           : ", .offset = 2, .form = ValueForm::kDecimal,
     .shift = 1, .mask = 1},
    {.label = "Recursion Desired Flag    : ", .offset = 2, .form = ValueForm::kDecimal,
     .mask = 1},
    {.label = "Broadcast Flag            : ", .offset = 3, .form = ValueForm::kDecimal,
     .shift = 4, .mask = 1},
    {.label = "Rcode                     : ", .offset = 3, .form = ValueForm::kDecimal,
     .mask = 0xF},
    {.label = "Recursion Available Flag  : ", .offset = 3, .form = ValueForm::kDecimal,
     .shift = 7, .mask = 1},
    {.label = "QDCount                   : 0x", .offset = 4, .width = 2},
    {.label = "ANCount                   : 0x", .offset = 6, .width = 2},
    {.label = "NSCount                   : 0x", .offset = 8, .width = 2},
    {.label = "ARCount                   : 0x", .offset = 10, .width = 2},
    {.label = "Data", .offset = 12, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};
// clang-format on

constexpr FixedHeaderLayout kName = {
    .title = " Netbios Name Service",
    .minimum = 12,
    .malformed = kMalformedText<"Netbios Name Service">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .writesCount = false,
};

}  // namespace

void DecodeNetbiosName(const DecodeCall& call) { DecodeFixedHeader(call, kName); }

}  // namespace decode
