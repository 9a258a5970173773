#include "classify/oui_name_table.h"

#include <array>
#include <cstddef>

namespace {

constexpr OuiRow kRows[] = {
#include "classify/oui_table.inc"
};
constexpr size_t kRowCount = std::size(kRows);

constexpr bool SortedAndUnique() {
  for (size_t i = 1; i < kRowCount; ++i) {
    if (kRows[i - 1].oui >= kRows[i].oui) return false;
  }
  return kRows[kRowCount - 1].oui <= 0xFFFFFF;
}
static_assert(SortedAndUnique(), "oui_table.inc must be sorted by OUI without repeats");

// Registered prefixes crowd together (thousands begin 00), so rows are found by a hash of the
// whole prefix: an open-addressing table at most half full, built by the compiler. A lookup
// reads one or two slots and, on a hit, the name.
constexpr int kSlotBits = 16;
constexpr size_t kSlots = size_t{1} << kSlotBits;
constexpr uint32_t kEmpty = 0xFFFFFFFF;
static_assert(kRowCount * 2 <= kSlots, "the hash table must stay at most half full");

struct Slot {
  uint32_t oui;
  uint16_t row;
};

constexpr size_t SlotOf(uint32_t oui) {
  return static_cast<uint32_t>(oui * 0x9E3779B1u) >> (32 - kSlotBits);
}

constexpr std::array<Slot, kSlots> BuildSlots() {
  std::array<Slot, kSlots> slots{};
  for (Slot& slot : slots) slot.oui = kEmpty;
  for (size_t row = 0; row < kRowCount; ++row) {
    size_t at = SlotOf(kRows[row].oui);
    while (slots[at].oui != kEmpty) at = (at + 1) & (kSlots - 1);
    slots[at] = {kRows[row].oui, static_cast<uint16_t>(row)};
  }
  return slots;
}
constexpr std::array<Slot, kSlots> kSlotTable = BuildSlots();

}  // namespace

std::span<const OuiRow> OuiNameTable() { return kRows; }

const char* OuiName(uint32_t oui) {
  if (oui > 0xFFFFFF) return nullptr;
  for (size_t at = SlotOf(oui);; at = (at + 1) & (kSlots - 1)) {
    const Slot& slot = kSlotTable[at];
    if (slot.oui == oui) return kRows[slot.row].name;
    if (slot.oui == kEmpty) return nullptr;
  }
}
