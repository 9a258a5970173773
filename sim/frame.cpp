/*
 * Reads and writes the big-endian fields of frames by byte offset. Reads past the end give 0 and
 * writes enlarge the frame with zeros, so callers need no length checks of their own.
 */
#include "sim/frame.h"

namespace sim {
namespace {

uint8_t at(ByteView frame, size_t offset) { return offset < frame.size() ? frame[offset] : 0; }

// Highest byte first: 0x2010 in two bytes shifts by 8 and then by 0, giving 20 10.
void put_bytes(Bytes& frame, size_t offset, uint64_t value, size_t width) {
  if (frame.size() < offset + width) frame.resize(offset + width, 0);
  for (size_t i = 0; i < width; ++i)
    frame[offset + i] = static_cast<uint8_t>(value >> (8 * (width - 1 - i)));
}

}  // namespace

uint16_t get16(ByteView frame, size_t offset) {
  return static_cast<uint16_t>(at(frame, offset) << 8 | at(frame, offset + 1));
}

uint32_t get32(ByteView frame, size_t offset) {
  return static_cast<uint32_t>(get16(frame, offset)) << 16 | get16(frame, offset + 2);
}

void put16(Bytes& frame, size_t offset, uint16_t value) { put_bytes(frame, offset, value, 2); }
void put32(Bytes& frame, size_t offset, uint32_t value) { put_bytes(frame, offset, value, 4); }
void put64(Bytes& frame, size_t offset, uint64_t value) { put_bytes(frame, offset, value, 8); }

Bytes make_frame(uint16_t code, size_t length, uint16_t ethertype) {
  // Starts with room for the whole header, since bytes 0-11 are stored by index; the last resize
  // then sets the asked length, even below 16.
  Bytes frame(length < kHeaderBytes ? kHeaderBytes : length, 0);
  for (size_t i = 0; i < 6; ++i) {
    frame[i] = 0xFF;      // broadcast: the host's adapter takes it whatever its address
    frame[6 + i] = 0x22;  // the tester's own address
  }
  put16(frame, 12, ethertype);
  put16(frame, 14, code);
  frame.resize(length);
  return frame;
}

std::optional<Header> read_header(ByteView frame) {
  if (frame.size() < kHeaderBytes) return std::nullopt;
  const uint16_t type = get16(frame, 12);
  if (type != kEtherType && type != kSplitEtherType) return std::nullopt;
  return Header{type, get16(frame, 14)};
}

}  // namespace sim
