// Multicast address allocation: the 8-byte header with the message type's name; the options
// behind it are one "Data " line.
#include <array>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Decodes a MADCAP header from a constant table and shows the bytes from offset 8 to the frame's
// end as one line. DecodeMADCAP passes the layout to DecodeFixedHeader, and the Msgtype row calls
// this function for its text.
std::string MadcapMessageTypeName(uint64_t type) {
  static constexpr std::array<std::string_view, 9> kNames = {
      "Not defined", "DISCOVER", "OFFER", "REQUEST", "RENEW", "ACK", "NAK", "RELEASE", "GETINFO"};
  // Type 0 has an entry of its own, "Not defined", while 9 and above give "Unknown"; type 8,
  // "GETINFO", is the last in range.
  return std::string(type < kNames.size() ? kNames[type] : "Unknown");
}

constexpr FieldSpec kHeader[] = {
    {.label = "Version             : 0x", .offset = 0},
    {.label = "Msgtype             : 0x", .offset = 1, .name = MadcapMessageTypeName},
    {.label = "Addrfamily          : 0x", .offset = 2, .width = 2},
    {.label = "Xid                 : 0x", .offset = 4, .width = 4, .digits = 4},
    {.label = "Data ", .offset = 8, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

// Eight bytes reach the end of Xid, offset 4 plus 4, so the data may be empty.
constexpr FixedHeaderLayout kMadcap = {
    .title = "MADCAP( Multicast Address Dynamic Client Allocation Protocol )",
    .minimum = 8,
    .malformed = kMalformedText<"MADCAP">,
    .fields = kHeader,
    .writesCount = false,
};

}  // namespace

void DecodeMADCAP(const DecodeCall& call) { DecodeFixedHeader(call, kMadcap); }

}  // namespace decode
