// ETFTP: the fixed 14-byte header; the rest is one line. A leaf.
#include <array>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Describes a 14-byte header as a constant table and leaves the decoding to the shared
// fixed-header routine, which receives rows, size minimum and end rule in one layout; the type
// byte indexes a list of twelve names, so 0 is "Open", 11 is "Done" and 12 or more is "Not
// defined".
std::string EtftpTypeName(uint64_t type) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "Open", "Response", "Keepalive", "Quit",    "QuitACK", "Abort",
      "Data", "Ldata",    "Null-ACK",  "Control", "Refused", "Done"};
  return type < kNames.size() ? std::string(kNames[type]) : "Not defined";
}

// The rows join without gaps: the padding's 4 bytes at offset 10 end at 14, where Data begins.
// That 14 is also the layout's minimum, so the two change together.
constexpr FieldSpec kHeader[] = {
    {.label = "Checksum        : 0x", .width = 2},
    {.label = "Version         : 0x", .offset = 2},
    {.label = "Type            : 0x", .offset = 3, .name = EtftpTypeName},
    {.label = "Length          : 0x", .offset = 4, .width = 2},
    {.label = "Localport       : 0x", .offset = 6, .width = 2},
    {.label = "Foreignport     : 0x", .offset = 8, .width = 2},
    {.label = "Padding         : 0x", .offset = 10, .width = 4},
    {.label = "Data", .offset = 14, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

constexpr FixedHeaderLayout kETFTP = {
    .title = "ETFTP ( Enhanced Trivial File Transfer Protocol )",
    .minimum = 14,
    .malformed = kMalformedText<"ETFTP">,
    .place = Malformed::kUnderTitle,
    .fields = kHeader,
    .end = LayerEnd::kFrameEnd,
    .writesCount = false,
};

}  // namespace

void DecodeETFTP(const DecodeCall& call) { DecodeFixedHeader(call, kETFTP); }

}  // namespace decode
