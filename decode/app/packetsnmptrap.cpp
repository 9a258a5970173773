// SNMP traps read as a row of fixed fields (no BER walk), like SNMP messages. A leaf.
#include <array>
#include <string_view>

#include "capture/decode/decoders.h"
#include "capture/decode/layer_builder.h"
#include "decode/app/packetsnmp.h"

namespace decode {

namespace {

constexpr uint64_t kTrapBytes = 11;

std::string SnmpGenericTrapName(uint64_t type) {
  static constexpr std::array<std::string_view, 7> kNames = {
      "Cold Start", "Warm Start", "Link Down", "Link Up", "Authentication Failure",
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

}  // namespace

void DecodeSNMPTrap(const DecodeCall& call) {
  LayerBuilder layer(call, "SNMP TRAP");
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(kTrapBytes,
                         "[ Malformed SNMP_TRAP packet. Remaining bytes don't fit an SNMP_TRAP "
                         "packet. Possibly due to bad decoding ]",
                         Malformed::kBesideTitle)) {
    return;
  }
  layer.AddFields(kTrap);
  layer.SetLayerEnd(layer.Offset() + kTrapBytes);
}

}  // namespace decode
