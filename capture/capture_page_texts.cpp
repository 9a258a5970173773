/*
 * Maps classification codes and status bits to display texts through fixed tables, where an
 * entry's position is its meaning: moving or removing one renames the codes or bits after it. The
 * three code tables share one bounds-checked lookup, while the status word is matched bit by bit
 * against its own table.
 */
#include "capture/capture_page_texts.h"

#include <array>
#include <span>

namespace capture {
namespace {

// Codes count from 1 and the tables from 0: network code 2 gives "IPv6", and 6 is past the five
// entries.
std::string NameOf(std::span<const char* const> names, uint8_t code) {
  return code >= 1 && code <= names.size() ? names[code - 1] : "";
}

constexpr std::array<const char*, 5> kFrameFormats = {"EtherII", "SNAP",
                                                      "802.2(LLC) 1 byte control (IPX)",
                                                      "802.2 (LLC) 2 bytes control", "802.3 Raw"};
constexpr std::array<const char*, 5> kNetworkTypes = {"IPv4", "IPv6", "IPX", "ARP", "Pause"};
constexpr std::array<const char*, 9> kUpperProtocols = {"TCP",  "ICMP", "IGMP", "OSPF", "RIP",
                                                        "DHCP", "HTTP", "FTP",  "UDP"};
constexpr std::array<const char*, 15> kStatusBits = {
    "Filter 2, ",      "Filter 1, ",        "Serial Error, ",      "DI Error, ",    "CRC Error, ",
    "Dribble Error, ", "Alignment Error, ", "IP Checksum Error, ", "Upper Bound, ", "Lower Bound, ",
    "VLAN, ",          "Pause, ",           "Unicast, ",           "Multicast, ",   "Broadcast, "};

}  // namespace

std::string FrameFormatName(uint8_t code) { return NameOf(kFrameFormats, code); }
std::string NetworkTypeName(uint8_t code) { return NameOf(kNetworkTypes, code); }
std::string UpperProtocolName(uint8_t code) { return NameOf(kUpperProtocols, code); }

std::string CaptureStatusText(uint16_t status) {
  std::string text;
  // Bit 15 has no entry and is not looked at. A status of 0x1800 has bits 11 and 12 set and gives
  // "Pause, Unicast, ".
  for (size_t bit = 0; bit < kStatusBits.size(); ++bit)
    if (status & (1u << bit)) text += kStatusBits[bit];
  return text;
}

}  // namespace capture
