// ICP: the 20-byte header; the URL and payload are one line. A leaf.
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/core/name_list.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Shows a 20-byte header through a constant table and a layout handed to the shared fixed-header
// routine. The opcode byte is looked up in a list of pairs because its numbers leave gaps: 4 is
// "ICP_OP_ERR", 10 is "ICP_OP_SECHO", and 5 to 9 give "Not defined".
std::string IcpOpcodeName(uint64_t opcode) {
  static constexpr NamedValue kNames[] = {
      {0, "ICP_OP_InvalID"},  {1, "ICP_OP_Query"},         {2, "ICP_OP_IHit"},
      {3, "ICP_OP_Miss"},     {4, "ICP_OP_ERR"},           {10, "ICP_OP_SECHO"},
      {11, "ICP_OP_DECHO"},   {21, "ICP_OP_MISS_NOFETCH"}, {22, "ICP_OP_DENIED"},
      {23, "ICP_OP_HIT_OBJ"},
  };
  return NameFromList(kNames, opcode, "Not defined");
}

// The message length is only displayed: the Data row runs from byte 20 to the frame end whatever
// that field says.
constexpr FieldSpec kHeader[] = {
    {.label = "Opcode                 : 0x", .name = IcpOpcodeName},
    {.label = "Version                : 0x", .offset = 1},
    {.label = "Messagelength          : 0x", .offset = 2, .width = 2},
    {.label = "Requestnumber          : 0x", .offset = 4, .width = 4},
    {.label = "Options                : 0x", .offset = 8, .width = 4},
    {.label = "Optiondata             : 0x", .offset = 12, .width = 4},
    {.label = "Senderhostaddress      : ", .offset = 16, .width = 4, .form = ValueForm::kIpv4},
    {.label = "Data", .offset = 20, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

// The minimum equals the offset of the Data row, so a payload of exactly 20 bytes passes with
// nothing left for it.
constexpr FixedHeaderLayout kICP = {
    .title = "ICP ( Internet Cache Protocol )",
    .minimum = 20,
    .malformed = kMalformedText<"ICP">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .end = LayerEnd::kFrameEnd,
    .writesCount = false,
};

}  // namespace

void DecodeICP(const DecodeCall& call) { DecodeFixedHeader(call, kICP); }

}  // namespace decode
