#pragma once
// Ethernet frames that carry a payload behind one IPv4 header, or behind two (IP in IP), each
// header 20 bytes with its total length and checksum right, for decoders reached by an IP
// protocol number.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tests/decode/decode_test_support.h"

namespace decodetest {

// A 20-byte IPv4 header (10.0.0.1 to 10.0.0.2) for `protocol` and payloadLength bytes.
inline Bytes Ipv4HeaderFor(uint8_t protocol, size_t payloadLength) {
  const size_t total = 20 + payloadLength;
  Bytes header = {0x45, 0x00, static_cast<uint8_t>(total >> 8), static_cast<uint8_t>(total),
                  0x00, 0x01, 0x00, 0x00, 0x40, protocol, 0x00, 0x00, 10, 0, 0, 1, 10, 0, 0, 2};
  uint32_t sum = 0;
  for (size_t i = 0; i < header.size(); i += 2) sum += (header[i] << 8) | header[i + 1];
  while (sum > 0xFFFF) sum = (sum & 0xFFFF) + (sum >> 16);
  header[10] = static_cast<uint8_t>(~sum >> 8);
  header[11] = static_cast<uint8_t>(~sum);
  return header;
}

inline Bytes Ipv4Payload(uint8_t protocol, const Bytes& payload) {
  const Bytes header = Ipv4HeaderFor(protocol, payload.size());
  Bytes packet(header.size() + payload.size());
  std::copy(header.begin(), header.end(), packet.begin());
  std::copy(payload.begin(), payload.end(), packet.begin() + static_cast<ptrdiff_t>(header.size()));
  return packet;
}

// Ethernet, IPv4 and the payload.
inline Bytes Ipv4Carrying(uint8_t protocol, const Bytes& payload) {
  return EthernetFrame(0x0800, Ipv4Payload(protocol, payload));
}

// Ethernet, IPv4 protocol 4, an inner IPv4 header and the payload.
inline Bytes IpInIpCarrying(uint8_t protocol, const Bytes& payload) {
  return EthernetFrame(0x0800, Ipv4Payload(4, Ipv4Payload(protocol, payload)));
}

}  // namespace decodetest
