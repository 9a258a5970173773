#pragma once
// Big-endian fields of device frames. The caller has checked the length.

#include <cstdint>

inline uint16_t ReadBE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

inline uint32_t ReadBE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

inline uint64_t ReadBE64(const uint8_t* p) {
  return static_cast<uint64_t>(ReadBE32(p)) << 32 | ReadBE32(p + 4);
}
