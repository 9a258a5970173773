/*
 * A linear search, so rows need no sorting and an empty table gives null.
 */
#include "capture/decode/dispatch.h"

namespace decode {

ProtocolDecoder FindDecoder(std::span<const DispatchEntry> table, uint32_t key) {
  for (const DispatchEntry& entry : table) {
    if (entry.key == key) return entry.decoder;
  }
  return nullptr;
}

}  // namespace decode
