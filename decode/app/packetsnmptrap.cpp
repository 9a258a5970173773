// SNMP traps read as a row of fixed fields (no BER walk), like SNMP messages. A leaf.
#include <array>
#include <string_view>

#include "decode/app/packetsnmp.h"
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

constexpr uint64_t kTrapBytes = 11;

std::string SnmpGenericTrapName(uint64_t type) {
  static constexpr std::array<std::string_view, 7> kNames = {
      "Cold Start",        "Warm Start",         "Link Down", "Link Up", "Authentication Failure",
      "EGP Neighbor Loss", "Enterprise Specific"};
  return type < kNames.size() ? std::string(kNames[type]) : "Not defined";
}

constexpr FieldSpec kTrap[] = {
    {.label = "Version              : 0x"},
    {.label = "Community            : 0x", .offset = 1},
    {.label = "PDU Type             : 0x", .offset = 2, .name = SnmpPduTypeName},
    {.label = "EnterPrise           : 0x", .offset = 3},
    {.label = "Agent Address        : ", .offset = 4, .width = 4, .form = ValueForm::kIpv4},
    {.label = "Generic trap type    : 0x ", .offset = 8, .name = SnmpGenericTrapName},
    {.label = "Specific trap type   : 0x ", .offset = 9},
    {.label = "Time Stamp           : 0x ", .offset = 10},
};

constexpr FixedHeaderLayout kSNMPTrap = {
    .title = "SNMP TRAP",
    .minimum = kTrapBytes,
    .malformed = kMalformedText<"SNMP_TRAP">,
    .place = Malformed::kBesideTitle,
    .fields = kTrap,
    .end = LayerEnd::kHeaderEnd,
    .writesCount = false,
};

}  // namespace

void DecodeSNMPTrap(const DecodeCall& call) { DecodeFixedHeader(call, kSNMPTrap); }

}  // namespace decode
