#pragma once
// Big-endian fields of device reports for the handlers that checked the report's length before
// they read. They read through the one checked reader; new code builds a BigEndianReader on the
// whole report instead.

#include <cstdint>

#include "util/big_endian.h"

inline uint16_t ReadBE16(const uint8_t* p) { return BigEndianReader({p, 2}).U16(0); }
inline uint32_t ReadBE32(const uint8_t* p) { return BigEndianReader({p, 4}).U32(0); }
