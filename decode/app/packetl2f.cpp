// Layer 2 Forwarding: the 16-byte header, always in the one layout. The bit fields of the first
// two bytes are lines of their own, their value in decimal behind the label's "0x".
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Shows the 16 bytes of an L2F header, one output line for each row of a constant table. DecodeL2F
// hands the call and the layout to DecodeFixedHeader, and the Protocol row calls back here to turn
// its number into text. The single-bit rows shift their byte right and then mask it, so a first
// byte of 0x90 gives F 1, K 0, P 0 and S 1. Nothing is kept between calls.
std::string L2fProtocolName(uint64_t protocol) {
  switch (protocol) {
    case 0: return "Illegal";
    case 1: return "L2F management packet.";
    case 2: return "PPP tunneling";
    case 3: return "SLIP tunneling";
    // Values from 4 upward end here, so an unlisted protocol still gets a text behind its number.
    default: return "Unknown";
  }
}

// clang-format off
constexpr FieldSpec kHeader[] = {
    {.label = "F                 : 0x", .offset = 0, .form = ValueForm::kDecimal, .shift = 7,
     .mask = 1},
    {.label = "K                 : 0x", .offset = 0, .form = ValueForm::kDecimal, .shift = 6,
     .mask = 1},
    {.label = "P                 : 0x", .offset = 0, .form = ValueForm::kDecimal, .shift = 5,
     .mask = 1},
    {.label = "S                 : 0x", .offset = 0, .form = ValueForm::kDecimal, .shift = 4,
     .mask = 1},
    {.label = "Reserved1(0)      : 0x", .offset = 0, .form = ValueForm::kDecimal, .mask = 0xF},
    {.label = "Reserved2(0)      : 0x", .offset = 1, .form = ValueForm::kDecimal, .shift = 4,
     .mask = 0xF},
    {.label = "C                 : 0x", .offset = 1, .form = ValueForm::kDecimal, .shift = 3,
     .mask = 1},
    {.label = "Version           : 0x", .offset = 1, .form = ValueForm::kDecimal, .mask = 7},
    {.label = "Protocol          : 0x", .offset = 2, .closing = Closing::kBare,
     .name = L2fProtocolName},
    {.label = "Sequence          : 0x", .offset = 3, .closing = Closing::kBare},
    {.label = "MultiplexID       : 0x", .offset = 4, .width = 2},
    {.label = "ClientID          : 0x", .offset = 6, .width = 2},
    {.label = "Length            : 0x", .offset = 8, .width = 2},
    {.label = "Offset            : 0x", .offset = 10, .width = 2},
    {.label = "Key               : 0x", .offset = 12, .width = 4},
};
// clang-format on

constexpr FixedHeaderLayout kL2f = {
    .title = "L2F(  Layer 2 Forwarding )",
    .minimum = 16,
    .malformed = kMalformedText<"L2F">,
    .fields = kHeader,
    .end = LayerEnd::kHeaderEnd,
    .writesCount = false,
};

}  // namespace

// The minimum of 16 is the end of the last row, Key at offset 12 with width 4. A row added behind
// it needs a larger minimum, or a short frame could pass the size test without holding that row.
void DecodeL2F(const DecodeCall& call) { DecodeFixedHeader(call, kL2f); }

}  // namespace decode
