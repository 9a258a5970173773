// Internet Reliable Transaction Protocol: the fixed header, the rest of the frame as data (the
// length field does not limit it).
#include <array>
#include <string>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Describes the IRTP header as constant tables and leaves the work to the shared fixed-header
// routine, to which DecodeIRTP passes kIrtp. The type byte is the one value that gets a name, by
// direct index into a list of five, so the bound is tested first and 5 or more falls back to a
// fixed text.
std::string IrtpTypeName(uint64_t type) {
  static constexpr std::array<std::string_view, 5> kNames = {"SYNCH", "SYNCH ACK", "DATA",
                                                             "DATA ACK", "PORT NAK"};
  return type < kNames.size() ? std::string(kNames[type]) : "Not defined";
}

// The data line starts at 8, right behind the two checksum bytes, which is also the minimum in
// kIrtp; a change to the header size has to touch both.
constexpr FieldSpec kIrtpHeader[] = {
    {.label = "Type                 : 0x", .offset = 0, .name = IrtpTypeName},
    {.label = "Port                 : 0x", .offset = 1},
    {.label = "Sequence Number      : 0x", .offset = 2, .width = 2},
    {.label = "Length               : 0x", .offset = 4, .width = 2},
    {.label = "Checksum             : 0x", .offset = 6, .width = 2},
    {.label = "Data", .offset = 8, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

constexpr FixedHeaderLayout kIrtp = {
    .title = "IRTP ( Internet Reliable Transaction Protocol )",
    .minimum = 8,
    .malformed = kMalformedText<"IRTP">,
    .place = Malformed::kBesideTitle,
    .fields = kIrtpHeader,
    .end = LayerEnd::kFrameEnd,
};

}  // namespace

void DecodeIRTP(const DecodeCall& call) { DecodeFixedHeader(call, kIrtp); }

}  // namespace decode
