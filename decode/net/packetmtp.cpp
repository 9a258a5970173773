// MTP (Multicast Transport Protocol): four 16-bit fields; the rest is one line. A leaf.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Describes the MTP header as a field table and a layout, which DecodeMTP passes to the shared
// fixed-header routine. The first entry has no offset and so starts at byte 0.
constexpr FieldSpec kHeader[] = {
    {.label = "Destination Port     : 0x", .width = 2},
    {.label = "Source Port          : 0x", .offset = 2, .width = 2},
    {.label = "Length               : 0x", .offset = 4, .width = 2},
    {.label = "Checksum             : 0x", .offset = 6, .width = 2},
    {.label = "Data", .offset = 8, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

// The minimum of 8 is the sum of four two-byte fields, so a frame that ends right behind the
// header passes with no data left to show.
constexpr FixedHeaderLayout kMTP = {
    .title = "MTP ( Multicast Transport Protocol )",
    .minimum = 8,
    .malformed = kMalformedText<"MTP">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .end = LayerEnd::kFrameEnd,
    .writesCount = false,
};

}  // namespace

void DecodeMTP(const DecodeCall& call) { DecodeFixedHeader(call, kMTP); }

}  // namespace decode
