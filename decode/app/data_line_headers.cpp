/*
 * Holds the constant tables of four small protocol headers and hands out one of them by its
 * DataLineHeader value. Each table lists fixed fields by offset and width and closes with a data
 * line built by DataLine. No decoding happens here; a decoder fetches its layout and runs it.
 */
#include "decode/app/data_line_headers.h"

#include "decode/app/bgp_message_type_name.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

constexpr FieldSpec kDataToEnd = {
    .label = "Data", .form = ValueForm::kText, .range = RangeForm::kToFrameEnd};

// The data line at offset with its own label.
constexpr FieldSpec DataLine(std::string_view label, uint32_t offset) {
  // Copies the common form and range, so the data lines differ just in label and offset.
  FieldSpec spec = kDataToEnd;
  spec.label = label;
  spec.offset = offset;
  return spec;
}

// The fixed fields end at 8 + 2 = 10, which is both the offset of the data line and the minimum in
// kLayouts. The other three tables follow the same rule, so a new field means changing both
// numbers.
constexpr FieldSpec kLdp[] = {
    {.label = "Version             : 0x", .offset = 0, .width = 2},
    {.label = "Length              : 0x", .offset = 2, .width = 2},
    {.label = "LSRID               : 0x", .offset = 4, .width = 4},
    {.label = "Labelspace          : 0x", .offset = 8, .width = 2},
    DataLine("Data", 10),
};

constexpr FieldSpec kMasc[] = {
    {.label = "Length           : 0x", .offset = 0, .width = 2},
    {.label = "Type             : 0x", .offset = 2, .name = BgpMessageTypeName},
    {.label = "reserved         : 0x", .offset = 3},
    DataLine("Data ", 4),
};

constexpr FieldSpec kTrip[] = {
    {.label = "Length           : 0x", .offset = 0, .width = 2},
    {.label = "Type             : 0x", .offset = 2, .name = BgpMessageTypeName},
    DataLine("Data ", 3),
};

constexpr FieldSpec kRap[] = {
    {.label = "Length                : 0x", .offset = 0, .width = 4},
    {.label = "Version               : 0x", .offset = 4, .width = 2},
    {.label = "Command               : 0x", .offset = 6, .width = 2, .name = RapCommandName},
    DataLine("Data", 8),
};

// Rows stand in the order of DataLineHeader, because the value is the index: kTrip is 2 and picks
// the third row.
constexpr FixedHeaderLayout kLayouts[] = {
    {.title = "LDP ( Label Distribution Protocol )",
     .minimum = 10,
     .malformed = kMalformedText<"LDP", "LDP", MalformedWording::kNoFullStops>,
     .fields = kLdp,
     .writesCount = false},
    {.title = "MASC( Multicast Address-Set Claim )",
     .minimum = 4,
     .malformed = kMalformedText<"MASC">,
     .fields = kMasc,
     .writesCount = false},
    {.title = "TRIP(  Telephone Routing over IP)",
     .minimum = 3,
     .malformed = kMalformedText<"TRIP">,
     .fields = kTrip,
     .writesCount = false},
    {.title = "RAP(  Internet Route Access Protocol)",
     .minimum = 8,
     .malformed = kMalformedText<"RAP">,
     .fields = kRap,
     .writesCount = false},
};

}  // namespace

// The value is not checked against the table, so it must be one of the four enumerators. The
// reference stays valid for the program's run.
const FixedHeaderLayout& DataLineHeaderLayout(DataLineHeader which) {
  return kLayouts[static_cast<uint8_t>(which)];
}

}  // namespace decode
