#pragma once
// The Internet checksum (RFC 1071) as source that the utility library and the main program both
// compile into themselves, so the main program does not import it from the library.
//
// The value has the first checksum byte of the frame as its low-order byte: stored low byte
// first it puts the two bytes in frame order.

#include <cstddef>
#include <cstdint>

namespace internet_checksum {

// Adds the range as 16-bit words, first byte low; an odd last byte is padded with a zero byte.
// 32 bits hold two ranges of 65535 bytes without overflow.
inline uint32_t AddWords(uint32_t sum, const uint8_t* data, std::size_t length) {
  std::size_t i = 0;
  for (; i + 1 < length; i += 2) sum += static_cast<uint32_t>(data[i] | (data[i + 1] << 8));
  if (i < length) sum += data[i];
  return sum;
}

inline uint16_t FoldComplement(uint32_t sum) {
  while (sum > 0xFFFF) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum & 0xFFFF);
}

inline uint16_t InternetChecksum(const uint8_t* data, uint16_t length) {
  return FoldComplement(AddWords(0, data, length));
}

// The pseudo header and the segment each summed as a run of words of its own.
inline uint16_t PseudoHeaderChecksum(const uint8_t* pseudo_header, uint16_t pseudo_length,
                                     const uint8_t* segment, uint16_t segment_length) {
  return FoldComplement(
      AddWords(AddWords(0, pseudo_header, pseudo_length), segment, segment_length));
}

}  // namespace internet_checksum
