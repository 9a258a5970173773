// SCTP: the common header and the first chunk's header; the rest of the packet is one line. A
// leaf.
#include "decode/net/packetsctp.h"

#include <array>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// clang-format off
constexpr FieldSpec kHeader[] = {
    {.label = "Source Port          : 0x", .width = 2},
    {.label = "Destination Port     : 0x", .offset = 2, .width = 2},
    {.label = "Verification Tag     : 0x", .offset = 4, .width = 4},
    {.label = "Checksum             : 0x", .offset = 8, .width = 4},
    {.label = "Chunk", .offset = 12, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
    {.label = "Type           : 0x", .offset = 12, .name = SctpChunkTypeName, .sub = true},
    {.label = "Flags          : 0x", .offset = 13, .sub = true},
    {.label = "Chunk Length   : 0x", .offset = 14, .width = 2, .sub = true},
    {.label = "Data", .offset = 16, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd,
     .sub = true},
};
// clang-format on

constexpr FixedHeaderLayout kSCTP = {
    .title = "SCTP ( Stream Control Transmission Protocol )",
    .minimum = 16,
    .malformed = kMalformedText<"SCTP">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .end = LayerEnd::kFrameEnd,
    .writesCount = false,
};

}  // namespace

// Turns the chunk type byte into the name shown on the Type line; the header table holds this
// function in that row's name member.
std::string SctpChunkTypeName(uint64_t type) {
  // The position in the list is the chunk type, so the order is the mapping: type 3 gives
  // "Selective Acknowledgement" and type 14 "Shutdown Complete". Inserting or removing an entry
  // renames every type after it, and the array size of 15 must change with the list.
  static constexpr std::array<std::string_view, 15> kNames = {
      "Payload Data",
      "Initiation",
      "Initiation Acknowledgement",
      "Selective Acknowledgement",
      "Heartbeat Request",
      "Heartbeat Acknowledgement",
      "Abort",
      "Shutdown",
      "Shutdown Acknowledgement",
      "Operation Error",
      "State Cookie",
      "Cookie Acknowledgement",
      " Reserved for Explicit Congestion Notification Echo",
      "Reserved for Congestion Window Reduced",
      "Shutdown Complete",
  };
  // The bound is tested before the index is used, so type 15 and above give "Not defined". The
  // view needs the explicit std::string, as it does not convert by itself.
  return type < kNames.size() ? std::string(kNames[type]) : "Not defined";
}

// The layout's minimum of 16 is the 12-byte common header plus the 4-byte header of the first
// chunk.
void DecodeSCTP(const DecodeCall& call) { DecodeFixedHeader(call, kSCTP); }

}  // namespace decode
