// ARP over Ethernet and IPv4: the nine fields at their fixed places, whatever the two length
// fields say, and the rest of the frame as data.
#include <array>

#include "decode/core/decoders.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"
#include "decode/link/arp_hardware_type_name.h"

namespace decode {

std::string ArpHardwareTypeName(uint8_t number) {
  static constexpr std::array<const char*, 33> kNames = {
      "Not defined",
      "Ethernet",
      "Experimental Ethernet",
      "Amateur Radio AX.25",
      "Proteon ProNET Token Ring",
      "Chaos",
      "IEEE 802",
      "ARCNET",
      "Hyperchannel",
      "Lanstar",
      "Autonet Short Address",
      "LocalTalk",
      "LocalNet (IBM PCNet or SYTEK LocalNET)",
      "Ultra link",
      "SMDS",
      "Frame Relay",
      "ATM, Asynchronous Transmission Mode",
      "HDLC",
      "Fibre Channel",
      "ATM, Asynchronous Transmission Mode",
      "Serial Line",
      "ATM, Asynchronous Transmission Mode",
      "MIL-STD-188-220",
      "Metricom",
      "IEEE 1394.1995",
      "MAPOS",
      "Twinaxial",
      "EUI-64",
      "HIPARP",
      "IP and ARP over ISO 7816-3",
      "ARPSec",
      "IPsec tunnel",
      "Infiniband",
  };
  return number < kNames.size() ? kNames[number] : kNames[0];
}

namespace {

// Only the low byte of the 16-bit hardware type is looked up.
std::string HardwareTypeLowByteName(uint64_t type) {
  return ArpHardwareTypeName(static_cast<uint8_t>(type));
}

// clang-format off
constexpr FieldSpec kArpPacket[] = {
    {.label = "Hardware Type                 : 0x", .offset = 0, .width = 2,
     .name = HardwareTypeLowByteName},
    {.label = "Protocol Type                 : 0x", .offset = 2, .width = 2},
    {.label = "Hardware Address Length       : 0x", .offset = 4},
    {.label = "Protocol Address Length       : 0x", .offset = 5},
    {.label = "Opcode                        : 0x", .offset = 6, .width = 2},
    {.label = "Source Hardware Address       : 0x", .offset = 8, .width = 6,
     .form = ValueForm::kHexBytes},
    {.label = "Source Protocol Address       : ", .offset = 14, .width = 4,
     .form = ValueForm::kIpv4},
    {.label = "Destination Hardware Address  : 0x", .offset = 18, .width = 6,
     .form = ValueForm::kHexBytes},
    {.label = "Destination Protocol Address  : ", .offset = 24, .width = 4,
     .form = ValueForm::kIpv4},
    // A packet of 24 to 27 bytes ends before the data starts: the range is then the empty one
    // at the frame end, never one that ends before it starts.
    {.label = "Data", .offset = 28, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd,
     .clamp = true},
};
// clang-format on

// The size test asks for 24 bytes although the layout reads 28: the target address of a
// short packet reads as the zeros past the frame end.
constexpr uint64_t kArpMinimum = 24;
constexpr uint64_t kArpLength = 28;

}  // namespace

void DecodeARP(const DecodeCall& call) {
  LayerBuilder layer(call, "ARP ( Address Resolution Protocol )");
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(kArpMinimum, kMalformedText<"ARP">, Malformed::kUnderTitle)) {
    return;
  }
  layer.AddFields(kArpPacket);
  layer.SetLayerEnd(layer.Offset() + kArpLength);
  layer.WriteCount();
}

}  // namespace decode
