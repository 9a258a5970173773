// NetBIOS datagram service: the 14-byte header field by field (the flags byte as four lines),
// then one "Data " line. The size test asks for 48 bytes, a whole datagram's fixed part.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// clang-format off
constexpr FieldSpec kHeader[] = {
    {.label = "Message Type         : 0x", .offset = 0},
    {.label = "Reserved             : ", .offset = 1, .form = ValueForm::kDecimal, .shift = 4,
     .mask = 0xF},
    {.label = "Source End-Node type : ", .offset = 1, .form = ValueForm::kDecimal, .shift = 2,
     .mask = 3},
    {.label = "FIRST packet flag    : ", .offset = 1, .form = ValueForm::kDecimal, .shift = 1,
     .mask = 1},
    {.label = "MORE flag            : ", .offset = 1, .form = ValueForm::kDecimal, .mask = 1},
    {.label = "DGM ID               : ", .offset = 2, .width = 2},
    {.label = "Source IP Address    : ", .offset = 4, .width = 4, .form = ValueForm::kIpv4},
    {.label = "Source Port          : 0x", .offset = 8, .width = 2},
    {.label = "DGM Length           : 0x", .offset = 10, .width = 2},
    {.label = "Packet Offset        : 0x", .offset = 12, .width = 2},
    {.label = "Data ", .offset = 14, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};
// clang-format on

constexpr FixedHeaderLayout kDatagram = {
    .title = "Netbios Datagram Service",
    .minimum = 48,
    .malformed = kMalformedText<"Netbios Datagram">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .writesCount = false,
};

}  // namespace

void DecodeNetbiosDatagram(const DecodeCall& call) { DecodeFixedHeader(call, kDatagram); }

}  // namespace decode
