#pragma once
// Builds test frames byte by byte and turns them into frame hex text ("08 00 45 ...").

#include <cstdint>
#include <string>
#include <vector>

namespace testframes {

class Frame {
 public:
  Frame& U8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  Frame& U16(uint16_t v) { return U8(static_cast<uint8_t>(v >> 8)).U8(static_cast<uint8_t>(v)); }
  Frame& Fill(size_t n, uint8_t v) {
    bytes_.insert(bytes_.end(), n, v);
    return *this;
  }
  // Destination and source MAC addresses, then the type or length field.
  Frame& Ethernet(uint16_t typeOrLength) {
    Fill(6, 0x11).Fill(6, 0x22);
    return U16(typeOrLength);
  }
  // An IPv4 header of ihl 32-bit words carrying protocol.
  Frame& Ipv4(uint8_t protocol, uint8_t ihl = 5) {
    U8(static_cast<uint8_t>(0x40 | ihl)).Fill(8, 0).U8(protocol);
    return Fill(size_t{ihl} * 4 - 10, 0);
  }
  // Source and destination ports of a TCP or UDP header, then the rest of an 8-byte header.
  Frame& Ports(uint16_t source, uint16_t destination) {
    return U16(source).U16(destination).Fill(4, 0);
  }
  Frame& Vlan(uint16_t innerType) { return U16(0x0064).U16(innerType); }
  Frame& Mpls(bool bottom) { return U16(0x0001).U8(bottom ? 0x01 : 0x00).U8(64); }
  Frame& Llc(uint8_t dsap, uint8_t ssap) { return U8(dsap).U8(ssap).U8(0x03); }
  Frame& Snap(uint16_t type) { return Fill(3, 0).U16(type); }
  Frame& PadTo(size_t n) {
    if (bytes_.size() < n) Fill(n - bytes_.size(), 0);
    return *this;
  }
  Frame& CutTo(size_t n) {
    if (bytes_.size() > n) bytes_.resize(n);
    return *this;
  }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::string Text() const { return HexText(bytes_); }

  static std::string HexText(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (uint8_t b : bytes) {
      text.push_back(kDigits[b >> 4]);
      text.push_back(kDigits[b & 0x0F]);
      text.push_back(' ');
    }
    return text;
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace testframes
