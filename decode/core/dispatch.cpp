/*
 * Scans a table from its first row; FindDecoder drops the row's extra, so a caller that needs it
 * must use FindEntry.
 */
#include "decode/core/dispatch.h"

namespace decode {

const DispatchEntry* FindEntry(std::span<const DispatchEntry> table, uint32_t key) {
  for (const DispatchEntry& entry : table) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

ProtocolDecoder FindDecoder(std::span<const DispatchEntry> table, uint32_t key) {
  const DispatchEntry* entry = FindEntry(table, key);
  return entry != nullptr ? entry->decoder : nullptr;
}

}  // namespace decode
