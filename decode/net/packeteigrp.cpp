// EIGRP: the 20-byte header and, at fixed places, a parameters TLV and a software version TLV,
// whatever bytes 20 to 39 really hold (the TLV list is not walked).
#include <string>

#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// A release as major.minor, from its two bytes.
std::string ReleaseText(uint64_t majorMinor) {
  // The shift leaves the first byte and the mask keeps the second, so 0x0C04 becomes "12.4". Both
  // callers are two-byte fields, at 36 and 38; a wider field would let the major part run past
  // 255.
  return DecimalText(majorMinor >> 8) + "." + DecimalText(majorMinor & 0xFF);
}

// clang-format off
constexpr FieldSpec kEigrpHeader[] = {
    {.label = "Version                : 0x", .offset = 0},
    {.label = "OpCode                 : 0x", .offset = 1},
    {.label = "Checksum               : 0x", .offset = 2, .width = 2},
    {.label = "Flags                  : 0x", .offset = 4, .width = 4},
    {.label = "Sequence               : 0x", .offset = 8, .width = 4},
    {.label = "Acknowledgement Number : 0x", .offset = 12, .width = 4},
    {.label = "Autonomous Number      : 0x", .offset = 16, .width = 4},
    {.label = "EIGRP PARAMETERS", .offset = 20, .width = 12, .form = ValueForm::kText},
    {.label = "Type      : 0x", .offset = 20, .width = 2, .sub = true},
    {.label = "Size      : 0x", .offset = 22, .width = 2, .sub = true},
    {.label = "K1        : 0x", .offset = 24, .sub = true},
    {.label = "K2        : 0x", .offset = 25, .sub = true},
    {.label = "K3        : 0x", .offset = 26, .sub = true},
    {.label = "K4        : 0x", .offset = 27, .sub = true},
    {.label = "K5        : 0x", .offset = 28, .sub = true},
    {.label = "Reserved  : 0x", .offset = 29, .sub = true},
    {.label = "Hold Time : 0x", .offset = 30, .width = 2, .sub = true},
    {.label = "EIGRP SOFTWARE VERSION", .offset = 32, .width = 8, .form = ValueForm::kText},
    {.label = "Type         : 0x", .offset = 32, .width = 2, .sub = true},
    {.label = "Size         : 0x", .offset = 34, .width = 2, .sub = true},
    {.label = "IOS          : ", .offset = 36, .width = 2, .form = ValueForm::kText,
     .name = ReleaseText, .sub = true},
    {.label = "EigrpRelease : ", .offset = 38, .width = 2, .form = ValueForm::kText,
     .name = ReleaseText, .sub = true},
};
// clang-format on

constexpr FixedHeaderLayout kEigrp = {
    .title = "EIGRP ( Extended Interior Gateway Routing Protocol )",
    .minimum = 40,  // the header and both TLVs
    .malformed = kMalformedText<"EIGRP">,
    .place = Malformed::kUnderTitle,
    .fields = kEigrpHeader,
    .end = LayerEnd::kHeaderEnd,
};

}  // namespace

// The size test asks for 40 bytes because the last line reads two bytes at 38. One test therefore
// covers each read in the table, and a message holding just the 20-byte header stops there without
// field lines. The layout sets no headerSize, so the minimum also serves as the size and the layer
// ends 40 bytes after its start; further TLVs stay outside it. A line added beyond byte 39 needs a
// larger minimum, which also moves the layer end.
void DecodeEIGRP(const DecodeCall& call) { DecodeFixedHeader(call, kEigrp); }

}  // namespace decode
