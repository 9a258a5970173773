// SNMP read as a row of one-byte fields at fixed offsets (no BER walk): version, community,
// PDU type, request ID, error status and index. A leaf.
#include "decode/app/packetsnmp.h"

#include <array>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

constexpr uint64_t kMessageBytes = 6;

constexpr FieldSpec kMessage[] = {
    {.label = "Version               : 0x"},
    {.label = "Community             : 0x", .offset = 1},
    {.label = "PDU Type              : 0x", .offset = 2, .name = SnmpPduTypeName},
    {.label = "RequestID             : 0x", .offset = 3},
    {.label = "ErrorStatus           : 0x", .offset = 4, .name = SnmpErrorStatusName},
    {.label = "ErrorIndex            : 0x", .offset = 5},
};

constexpr FixedHeaderLayout kSNMP = {
    .title = "SNMP",
    .minimum = kMessageBytes,
    .malformed = kMalformedText<"SNMP ">,
    .place = Malformed::kBesideTitle,
    .fields = kMessage,
    .end = LayerEnd::kHeaderEnd,
    .writesCount = false,
};

}  // namespace

// The context tags the five PDUs carry, so an INTEGER tag is never named as a PDU.
std::string SnmpPduTypeName(uint64_t pduTag) {
  static constexpr std::array<std::string_view, 5> kNames = {
      "Get Request", "Get next request", "Get Response", "Set request", "Trap PDU"};
  return pduTag >= 0xA0 && pduTag - 0xA0 < kNames.size() ? std::string(kNames[pduTag - 0xA0])
                                                         : "Not defined";
}

std::string SnmpErrorStatusName(uint64_t status) {
  static constexpr std::array<std::string_view, 6> kNames = {
      "No error", "Too big", "No such name", "Bad value", "Read only", "Gen err"};
  return status < kNames.size() ? std::string(kNames[status]) : "Not defined";
}

void DecodeSNMP(const DecodeCall& call) { DecodeFixedHeader(call, kSNMP); }

}  // namespace decode
