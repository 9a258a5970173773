#pragma once
// The tester's wire format as the simulator sees it: a 16-byte header (addresses, EtherType,
// message code) and big-endian parameters. Written apart from the host library on purpose.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sim {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline constexpr uint16_t kEtherType = 0xFFAC;
inline constexpr uint16_t kSplitEtherType = 0xFFAD;
inline constexpr size_t kHeaderBytes = 16;
inline constexpr size_t kMinFrame = 60;
inline constexpr size_t kMaxFrame = 1514;

// Per-port codes of port B are those of port A plus this.
inline constexpr uint16_t kPortBit = 0x0100;

// Big-endian reads; bytes beyond the view read as 0 so a short frame never reads out of bounds.
uint16_t get16(ByteView frame, size_t offset);
uint32_t get32(ByteView frame, size_t offset);
// Big-endian writes; the frame grows when it is too short.
void put16(Bytes& frame, size_t offset, uint16_t value);
void put32(Bytes& frame, size_t offset, uint32_t value);
void put64(Bytes& frame, size_t offset, uint64_t value);

// A tester-to-host frame of `length` bytes (zero parameters) with the given code.
Bytes make_frame(uint16_t code, size_t length = kMinFrame, uint16_t ethertype = kEtherType);

struct Header {
  uint16_t ethertype;
  uint16_t code;
};
// The header of a tester frame; nothing when the frame is too short or of another EtherType.
std::optional<Header> read_header(ByteView frame);

// Index 0 for port A, 1 for port B, from a per-port code.
inline int port_index(uint16_t code) { return (code & kPortBit) ? 1 : 0; }
inline uint16_t port_code(uint16_t code_a, int port_index) {
  return static_cast<uint16_t>(code_a | (port_index ? kPortBit : 0));
}

}  // namespace sim
