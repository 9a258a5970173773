/*
 * Builds broadcast Ethernet frames from a kind, a sequence number, a length and a source address,
 * and reads the names and addresses that choose them. plain_frame starts with a zeroed buffer,
 * lets the ARP or IPv4 writer fill in the headers at its offset, and fills the rest with a
 * counting pattern. The writers set only non-zero fields and do no bounds checks, so they rely on
 * that zeroed buffer and its minimum size.
 */
#include "sim/plain_traffic.h"

#include <algorithm>
#include <charconv>

namespace sim {
namespace {

constexpr uint16_t kArpType = 0x0806, kIpv4Type = 0x0800, kVlanType = 0x8100;
constexpr size_t kEthernetHeader = 14, kVlanTag = 4, kIpv4Header = 20, kUdpHeader = 8,
                 kArpBody = 28;
constexpr uint16_t kVlanId = 100;

void put_mac(Bytes& frame, size_t at, const Mac& mac) {
  std::copy(mac.begin(), mac.end(), frame.begin() + static_cast<long>(at));
}

// One's complement sum of the header's ten words. The checksum field itself must still be zero
// here, so put_ipv4 calls this after the other header fields are set.
uint16_t ip_checksum(const Bytes& frame, size_t at) {
  uint32_t sum = 0;
  for (size_t i = at; i < at + kIpv4Header; i += 2) sum += get16(frame, i);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

// An IPv4/UDP datagram filling the frame from `at`.
void put_ipv4(Bytes& frame, size_t at, uint32_t sequence) {
  // A 60-byte untagged frame has at = 14, so total is 46 and the UDP length below is 26. The UDP
  // checksum stays zero, which in IPv4 means none was computed.
  const auto total = static_cast<uint16_t>(frame.size() - at);
  frame[at] = 0x45;
  put16(frame, at + 2, total);
  put16(frame, at + 4, static_cast<uint16_t>(sequence));
  frame[at + 8] = 64;
  frame[at + 9] = 17;  // UDP
  put32(frame, at + 12, 0xC0A80A01);
  put32(frame, at + 16, 0xC0A80A02);
  put16(frame, at + 10, ip_checksum(frame, at));
  const size_t udp = at + kIpv4Header;
  put16(frame, udp, 5001);
  put16(frame, udp + 2, 5002);
  put16(frame, udp + 4, static_cast<uint16_t>(total - kIpv4Header));
}

void put_arp(Bytes& frame, size_t at, const Mac& source, uint32_t sequence) {
  put16(frame, at, 1);
  put16(frame, at + 2, kIpv4Type);
  frame[at + 4] = 6;
  frame[at + 5] = 4;
  put16(frame, at + 6, 1);  // request
  put_mac(frame, at + 8, source);
  put32(frame, at + 14, 0xC0A80A01);
  // The target address follows the low 16 bits of the sequence: 258 asks for 192.168.1.2.
  put32(frame, at + 24, 0xC0A80000 | (sequence & 0xFFFF));
}

}  // namespace

std::optional<PlainKind> plain_kind(std::string_view name) {
  if (name == "arp") return PlainKind::Arp;
  if (name == "ipv4") return PlainKind::Ipv4;
  if (name == "vlan") return PlainKind::Vlan;
  if (name == "mix") return PlainKind::Mix;
  return std::nullopt;
}

std::optional<Mac> parse_mac(std::string_view text) {
  Mac mac{};
  if (text.size() != 17) return std::nullopt;
  for (size_t i = 0; i < mac.size(); ++i) {
    const char* begin = text.data() + 3 * i;
    if (i > 0 && text[3 * i - 1] != ':') return std::nullopt;
    const auto [end, ec] = std::from_chars(begin, begin + 2, mac[i], 16);
    // Both characters must be hex digits; "0g" stops after one and is refused.
    if (ec != std::errc() || end != begin + 2) return std::nullopt;
  }
  return mac;
}

Bytes plain_frame(PlainKind kind, uint32_t sequence, size_t length, const Mac& source) {
  // Relies on the order of PlainKind: sequence 5 gives 5 % 3 = 2, a VLAN frame.
  if (kind == PlainKind::Mix) kind = static_cast<PlainKind>(sequence % 3);
  Bytes frame(std::clamp(length, kMinFrame, kMaxPlainFrame), 0);
  std::fill(frame.begin(), frame.begin() + 6, 0xFF);
  put_mac(frame, 6, source);
  size_t body = kEthernetHeader;
  switch (kind) {
    case PlainKind::Arp:
      put16(frame, 12, kArpType);
      put_arp(frame, body, source, sequence);
      body += kArpBody;
      break;
    case PlainKind::Vlan:
      put16(frame, 12, kVlanType);
      put16(frame, 14, kVlanId);
      put16(frame, 16, kIpv4Type);
      body += kVlanTag;
      put_ipv4(frame, body, sequence);
      body += kIpv4Header + kUdpHeader;
      break;
    case PlainKind::Ipv4:
    case PlainKind::Mix:
      put16(frame, 12, kIpv4Type);
      put_ipv4(frame, body, sequence);
      body += kIpv4Header + kUdpHeader;
      break;
  }
  for (size_t i = body; i < frame.size(); ++i)
    frame[i] = static_cast<uint8_t>(sequence + (i - body));
  return frame;
}

}  // namespace sim
