#include "classify/oui_name_table.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr OuiRow kRows[] = {
#include "classify/oui_table.inc"
};
constexpr size_t kRowCount = std::size(kRows);

// Rows are found through the OUI's top twelve bits: a bucket holds a handful of rows, so a
// lookup reads a small index that stays in cache and one or two lines of rows.
constexpr int kBucketShift = 12;
constexpr size_t kBuckets = size_t{1} << (24 - kBucketShift);
using BucketIndex = std::array<uint16_t, kBuckets + 1>;
static_assert(kRowCount < 65536, "bucket index holds 16-bit row numbers");

constexpr bool SortedAndUnique() {
  for (size_t i = 1; i < kRowCount; ++i) {
    if (kRows[i - 1].oui >= kRows[i].oui) return false;
  }
  return kRows[kRowCount - 1].oui <= 0xFFFFFF;
}
static_assert(SortedAndUnique(), "oui_table.inc must be sorted by OUI without repeats");

constexpr BucketIndex BuildBucketIndex() {
  BucketIndex first{};
  size_t row = 0;
  for (size_t bucket = 0; bucket <= kBuckets; ++bucket) {
    while (row < kRowCount && (kRows[row].oui >> kBucketShift) < bucket) ++row;
    first[bucket] = static_cast<uint16_t>(row);
  }
  return first;
}
constexpr BucketIndex kBucketFirstRow = BuildBucketIndex();

}  // namespace

std::span<const OuiRow> OuiNameTable() { return kRows; }

const char* OuiName(uint32_t oui) {
  if (oui > 0xFFFFFF) return nullptr;
  const size_t bucket = oui >> kBucketShift;
  const OuiRow* begin = kRows + kBucketFirstRow[bucket];
  const OuiRow* end = kRows + kBucketFirstRow[bucket + 1];
  const OuiRow* row =
      std::lower_bound(begin, end, oui, [](const OuiRow& r, uint32_t key) { return r.oui < key; });
  return row != end && row->oui == oui ? row->name : nullptr;
}
