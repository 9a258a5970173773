// DCAP: the 4-byte header; the rest is one line. A leaf.
#include <array>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Types 1 to 22 in the protocol's order; 0 has no name, 23 and above are unknown.
std::string DcapMessageTypeName(uint64_t type) {
  // The table starts with type 1, so the index is type - 1: 1 gives "CAN_U_REACH" and 22 gives
  // "PEER_TEST_RSP". A name put in the middle would shift those after it.
  static constexpr std::array<std::string_view, 22> kNames = {
      "CAN_U_REACH",   "I_CAN_REACH",     "I_CANNOT_REACH",     "START_DL",
      "DL_STARTED",    "START_DL_FAILED", "XID_FRAME",          "CONTACT_STN",
      "STN_CONTACTED", "DATA_FRAME",      "INFO_FRAME",         "HALT_DL",
      "HALT_DL_NOACK", "DL_HALTED",       "FCM_FRAME",          "DATAGRAM QUERY REQUEST",
      "DGRM_FRAME",    "CAP_XCHANGE",     "CLOSE_PEER_REQUEST", "CLOSE_PEER_RESPONSE",
      "PEER_TEST_REQ", "PEER_TEST_RSP"};
  // Has to come before the lookup: 0 passes the test against the table size, and 0 - 1 would wrap
  // to an index far outside it.
  if (type == 0) return "Not defined";
  return type <= kNames.size() ? std::string(kNames[type - 1]) : "Unknown";
}

// Byte 0 is split into two halves: 0x81 shows protocol 8 and version 1. The data line begins at 4,
// right behind the two length bytes.
constexpr FieldSpec kHeader[] = {
    {.label = "Protocol             : ", .form = ValueForm::kDecimal, .shift = 4, .mask = 0xF},
    {.label = "Version              : ", .form = ValueForm::kDecimal, .mask = 0xF},
    {.label = "Type                 : 0x", .offset = 1, .name = DcapMessageTypeName},
    {.label = "Length               : 0x", .offset = 2, .width = 2},
    {.label = "Data", .offset = 4, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

// The minimum equals the header's 4 bytes, so a message with nothing behind them is not malformed.
constexpr FixedHeaderLayout kDCAP = {
    .title = "DCAP ( Data Link Switching Client Access Protocol )",
    .minimum = 4,
    .malformed = kMalformedText<"DCAP">,
    .place = Malformed::kBesideTitle,
    .fields = kHeader,
    .end = LayerEnd::kFrameEnd,
    .writesCount = false,
};

}  // namespace

void DecodeDCAP(const DecodeCall& call) { DecodeFixedHeader(call, kDCAP); }

}  // namespace decode
