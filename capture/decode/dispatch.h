#pragma once
// Hand-on tables: a type, protocol or port value and the decoder it selects. The tables are
// constant data, one row a value, searched in row order (the first row with the key wins).

#include <cstdint>
#include <span>

#include "capture/decode/decoder.h"

namespace decode {

struct DispatchEntry {
  uint32_t key;
  ProtocolDecoder decoder;
};

// The decoder of the first row with key, or null when no row has it.
ProtocolDecoder FindDecoder(std::span<const DispatchEntry> table, uint32_t key);

// The tables; each is defined in a file of its own named after it.
std::span<const DispatchEntry> EtherTypeDecoders();  // ethertype_table.cpp

}  // namespace decode
