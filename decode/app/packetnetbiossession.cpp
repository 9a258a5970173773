// NetBIOS session service: the 4-byte header, then one "Data" line.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/core/name_list.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Decodes the 4-byte NetBIOS session header, then shows what follows it as data.
// DecodeNetbiosSession hands the constant layout to DecodeFixedHeader, whose Type row comes back
// here for a name.
std::string NetbiosSessionTypeName(uint64_t type) {
  // The types jump from 0x00 to 0x81, so they are looked up by value and not used as an index;
  // 0x80 gives "Not defined".
  static constexpr NamedValue kNames[] = {
      {0x00, "SESSION MESSAGE"},           {0x81, "SESSION REQUEST"},
      {0x82, "POSITIVE SESSION RESPONSE"}, {0x83, "NEGATIVE SESSION RESPONSE"},
      {0x84, "RETARGET SESSION RESPONSE"}, {0x85, "SESSION KEEP ALIVE"}};
  return NameFromList(kNames, type, "Not defined");
}

// clang-format off
constexpr FieldSpec kHeader[] = {
    {.label = "Type                 : 0x", .offset = 0, .name = NetbiosSessionTypeName},
    {.label = "Reserved             : ", .offset = 1, .form = ValueForm::kDecimal, .shift = 1,
     .mask = 0x7F},
    {.label = "E                    : ", .offset = 1, .form = ValueForm::kDecimal, .mask = 1},
    {.label = "Length               : 0x", .offset = 2, .width = 2},
    {.label = "Data", .offset = 4, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};
// clang-format on

constexpr FixedHeaderLayout kSession = {
    .title = "Netbios Session Service",
    .minimum = 4,
    .malformed = kMalformedText<"Netbios Session">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .writesCount = false,
};

}  // namespace

// E and Length stay separate lines: the bytes 00 01 00 10 show E as 1 and Length as 0x0010, not
// one joined number.
void DecodeNetbiosSession(const DecodeCall& call) { DecodeFixedHeader(call, kSession); }

}  // namespace decode
