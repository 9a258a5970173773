// Optimized Link State Routing: the packet header and the header of the first message, grouped
// under "OLSR Message"; the message body and any further messages are its "Data" line.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

std::string OlsrMessageTypeName(uint64_t type) {
  switch (type) {
    case 0: return "Not defined";
    case 1: return "HELLO";
    case 2: return "TC";
    case 3: return "MID";
    case 4: return "HNA";
    default: return type < 128 ? "Unknown" : "Privaate or local message";
  }
}

// clang-format off
constexpr FieldSpec kHeader[] = {
    {.label = "Packetlength                 : 0x", .offset = 0, .width = 2},
    {.label = "Packetsequencenumber         : 0x", .offset = 2, .width = 2},
    {.label = "OLSR Message", .offset = 4, .form = ValueForm::kText,
     .range = RangeForm::kToFrameEnd},
    {.label = "MessageType               : 0x", .offset = 4, .name = OlsrMessageTypeName,
     .sub = true},
    {.label = "Vtime                     : 0x", .offset = 5, .sub = true},
    {.label = "MessageSize               : 0x", .offset = 6, .width = 2, .sub = true},
    {.label = "Originatoraddress         : ", .offset = 8, .width = 4, .form = ValueForm::kIpv4,
     .sub = true},
    {.label = "TTL                       : 0x", .offset = 12, .sub = true},
    {.label = "HopCount                  : 0x", .offset = 13, .sub = true},
    {.label = "Messagesequencenumber     : 0x", .offset = 14, .width = 2, .sub = true},
    {.label = "Data", .offset = 16, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd,
     .sub = true},
};
// clang-format on

constexpr FixedHeaderLayout kOlsr = {
    .title = "OLSR( Optimized Link State Routing )",
    .minimum = 16,
    .malformed = kMalformedText<"OLSR">,
    .fields = kHeader,
    .writesCount = false,
};

}  // namespace

void DecodeOLSR(const DecodeCall& call) { DecodeFixedHeader(call, kOlsr); }

}  // namespace decode
