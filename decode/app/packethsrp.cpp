// Hot Standby Router Protocol: the fixed 20-byte message as ten lines.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/core/name_list.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Opcodes without a name show nothing after the decimal.
std::string HsrpOpcodeName(uint64_t opcode) {
  static constexpr NamedValue kNames[] = {{0, "Hello"}, {1, "Coup"}, {2, "Resign"}};
  return NameFromList(kNames, opcode, "");
}

std::string HsrpStateName(uint64_t state) {
  // Looked up as pairs, not by index, because the values double from 1 to 16. Numbers between
  // them, such as 3 or 5, give "Not defined".
  static constexpr NamedValue kNames[] = {{0, "Initial"}, {1, "Learn"},   {2, "Listen"},
                                          {4, "Speak"},   {8, "StandBy"}, {16, "Active"}};
  return NameFromList(kNames, state, "Not defined");
}

// The first eight rows sit at consecutive offsets 0 to 7; the 8 authentication bytes then run to
// 16 and the 4 address bytes to 20. This must stay equal to the layout's minimum, or the last rows
// would reach past the size that was checked.
constexpr FieldSpec kMessage[] = {
    {.label = "Version              : 0x", .offset = 0},
    {.label = "Opcode               : 0x", .offset = 1, .name = HsrpOpcodeName},
    {.label = "State                : 0x", .offset = 2, .name = HsrpStateName},
    {.label = "Hello Time           : 0x", .offset = 3},
    {.label = "Hold Time            : 0x", .offset = 4},
    {.label = "Priority             : 0x", .offset = 5},
    {.label = "Group                : 0x", .offset = 6},
    {.label = "Reserved             : 0x", .offset = 7},
    {.label = "AuthenticationData   : 0x", .offset = 8, .width = 8, .form = ValueForm::kHexBytes},
    {.label = "Virtual IP Address   : ", .offset = 16, .width = 4, .form = ValueForm::kIpv4},
};

// The layer ends with the header, not with the frame, so bytes after the message are not counted
// as part of it.
constexpr FixedHeaderLayout kHsrp = {
    .title = "HSRP ( Hot Standby Router Protocol )",
    .minimum = 20,
    .malformed = kMalformedText<"HSRP">,
    .fields = kMessage,
    .end = LayerEnd::kHeaderEnd,
    .writesCount = false,
};

}  // namespace

void DecodeHSRP(const DecodeCall& call) { DecodeFixedHeader(call, kHsrp); }

}  // namespace decode
