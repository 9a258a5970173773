#pragma once
// Network-order fields of a received frame, every read checked against the frame's length: a
// field that does not lie wholly inside the frame reads as 0, so a frame cut short gives zeros
// instead of memory that is not the frame's. Header-only on purpose: the device library and the
// main program each compile it into themselves, so neither imports it from the other.

#include <cstddef>
#include <cstdint>
#include <span>

class BigEndianReader {
 public:
  constexpr explicit BigEndianReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  constexpr size_t Length() const { return bytes_.size(); }
  // True when size bytes from offset lie wholly inside the frame (offset + size never wraps).
  constexpr bool Fits(size_t offset, size_t size) const {
    return offset <= bytes_.size() && size <= bytes_.size() - offset;
  }

  constexpr uint16_t U16(size_t offset) const { return static_cast<uint16_t>(Read(offset, 2)); }
  constexpr uint32_t U32(size_t offset) const { return static_cast<uint32_t>(Read(offset, 4)); }
  constexpr uint64_t U64(size_t offset) const { return Read(offset, 8); }

 private:
  constexpr uint64_t Read(size_t offset, size_t width) const {
    if (!Fits(offset, width)) return 0;
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) value = value << 8 | bytes_[offset + i];
    return value;
  }

  std::span<const uint8_t> bytes_;
};
