/*
 * Reverses the bytes of 16-, 32- and 64-bit values: 0x1234 becomes 0x3412.
 */
#include "util/VelmoraDLL.h"

uint16_t ltob_16(uint32_t value) {
  return static_cast<uint16_t>(((value & 0xFFu) << 8) | ((value >> 8) & 0xFFu));
}

uint32_t ltob_32(uint32_t value) { return __builtin_bswap32(value); }

uint64_t ltob_64(uint64_t value) { return __builtin_bswap64(value); }
