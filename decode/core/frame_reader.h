#pragma once
// The only way a decoder reads its frame. Every read is checked against the frame's length:
// a byte past the end reads as 0, so a header cut short shows zeros instead of reading memory
// that is not the frame's. Offsets are 64-bit, so offset + size never wraps.

#include <cstdint>
#include <span>

namespace decode {

// Byte orders of the ReadField readers; any other flag reads nothing and gives 0.
inline constexpr int32_t kLittleEndian = 0;
inline constexpr int32_t kNetworkOrder = 1;

class FrameReader {
 public:
  explicit FrameReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint64_t Length() const { return bytes_.size(); }
  // True when size bytes from offset lie wholly inside the frame.
  bool Fits(uint64_t offset, uint64_t size) const {
    return offset <= Length() && size <= Length() - offset;
  }

  uint8_t Byte(uint64_t offset) const { return offset < Length() ? bytes_[offset] : 0; }
  // Network-order values of 2, 3, 4 and 5 bytes.
  uint32_t Read16(uint64_t offset) const { return static_cast<uint32_t>(ReadBig(offset, 2)); }
  uint32_t Read24(uint64_t offset) const { return static_cast<uint32_t>(ReadBig(offset, 3)); }
  uint32_t Read32(uint64_t offset) const { return static_cast<uint32_t>(ReadBig(offset, 4)); }
  uint64_t Read40(uint64_t offset) const { return ReadBig(offset, 5); }
  // width bytes (at most 8) from offset as one network-order number.
  uint64_t ReadBig(uint64_t offset, uint32_t width) const;

  // The readers with an order flag: kNetworkOrder, kLittleEndian, else 0 without reading.
  uint32_t ReadField16(uint64_t offset, int32_t order) const {
    return static_cast<uint32_t>(ReadOrdered(offset, 2, order));
  }
  uint32_t ReadField24(uint64_t offset, int32_t order) const {
    return static_cast<uint32_t>(ReadOrdered(offset, 3, order));
  }
  uint32_t ReadField32(uint64_t offset, int32_t order) const {
    return static_cast<uint32_t>(ReadOrdered(offset, 4, order));
  }
  uint64_t ReadField40(uint64_t offset, int32_t order) const {
    return ReadOrdered(offset, 5, order);
  }

 private:
  uint64_t ReadOrdered(uint64_t offset, uint32_t width, int32_t order) const;

  std::span<const uint8_t> bytes_;
};

}  // namespace decode
