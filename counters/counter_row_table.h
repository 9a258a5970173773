#pragma once
// Where each counter row stands in the grid and whether it is shown. GridRow and EntryAtGridRow
// are inverse permutations of 0..59 at all times; entry 0 (the port names) stays at row 0.

#include "counters/counter_rows.h"

#include <array>
#include <string>
#include <vector>

namespace counters {

struct CounterRowEntry {
  std::string Name;
  int GridRow = 0;
  int Height = kDefaultRowHeight;  // 1 or more: shown
};

class CounterRowTable {
 public:
  CounterRowTable();

  const CounterRowEntry& Entry(int entry) const { return RowTable[static_cast<size_t>(entry)]; }
  int GridRow(int entry) const { return Entry(entry).GridRow; }
  int EntryAtGridRow(int row) const { return entry_at_row_[static_cast<size_t>(row)]; }
  void SetHeight(int entry, int height) { RowTable[static_cast<size_t>(entry)].Height = height; }

  // The grid moved its row `from` to `to`, shifting the rows between by one.
  void RowMoved(int from, int to);

 private:
  std::array<CounterRowEntry, kRowCount> RowTable;
  std::array<int, kRowCount> entry_at_row_;
};

// One "(row,position,shown)" line of counterrow.cwr.
struct RowLine {
  int entry;
  int grid_row;
  int shown;
};

// Where each entry stands after applying the lines: entry 0 at row 0 whatever a line says; the
// first line naming a position or an entry wins it; entries no line placed fill the free
// positions in entry order, the empty row last. Lines outside 0..58 / 0..59 are ignored.
std::array<int, kRowCount> PlannedEntryAtRow(const std::vector<RowLine>& lines);

// The moves (from, to) that bring the grid of `table` to `entry_at_row`, in order.
std::vector<std::pair<int, int>> MovesTo(const CounterRowTable& table,
                                         const std::array<int, kRowCount>& entry_at_row);

}  // namespace counters
