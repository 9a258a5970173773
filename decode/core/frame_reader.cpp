#include "decode/core/frame_reader.h"

namespace decode {

namespace {

// Byte i of the width read at offset, without ever forming offset + i past the frame.
uint8_t ByteAt(std::span<const uint8_t> bytes, uint64_t offset, uint32_t i) {
  const uint64_t available = offset < bytes.size() ? bytes.size() - offset : 0;
  return i < available ? bytes[offset + i] : 0;
}

}  // namespace

uint64_t FrameReader::ReadBig(uint64_t offset, uint32_t width) const {
  uint64_t value = 0;
  for (uint32_t i = 0; i < width; ++i) value = (value << 8) | ByteAt(bytes_, offset, i);
  return value;
}

uint64_t FrameReader::ReadOrdered(uint64_t offset, uint32_t width, int32_t order) const {
  if (order == kNetworkOrder) return ReadBig(offset, width);
  if (order != kLittleEndian) return 0;
  uint64_t value = 0;
  for (uint32_t i = width; i-- > 0;) value = (value << 8) | ByteAt(bytes_, offset, i);
  return value;
}

}  // namespace decode
