/*
 * Keeps the order of the counter rows as two arrays that invert each other, and works out how to
 * reach another order. RowMoved repeats a grid move in them; PlannedEntryAtRow turns file lines
 * into a full target order, and MovesTo turns that into single moves by trying them on a copy.
 */
#include "counters/counter_row_table.h"

namespace counters {

CounterRowTable::CounterRowTable() {
  for (int e = 0; e < kRowCount; ++e) {
    RowTable[static_cast<size_t>(e)] = {CounterRows()[static_cast<size_t>(e)].name, e,
                                        kDefaultRowHeight};
    entry_at_row_[static_cast<size_t>(e)] = e;
  }
}

void CounterRowTable::RowMoved(int from, int to) {
  if (from < 0 || to < 0 || from >= kRowCount || to >= kRowCount || from == to) return;
  // Moving row 2 to row 5 puts the entries of rows 3, 4 and 5 at 2, 3 and 4. GridRow is then
  // renewed from this array so that both agree.
  const int moved = entry_at_row_[static_cast<size_t>(from)];
  if (to > from)
    for (int i = from; i < to; ++i)
      entry_at_row_[static_cast<size_t>(i)] = entry_at_row_[static_cast<size_t>(i + 1)];
  else
    for (int i = from; i > to; --i)
      entry_at_row_[static_cast<size_t>(i)] = entry_at_row_[static_cast<size_t>(i - 1)];
  entry_at_row_[static_cast<size_t>(to)] = moved;
  for (int i = 0; i < kRowCount; ++i)
    RowTable[static_cast<size_t>(entry_at_row_[static_cast<size_t>(i)])].GridRow = i;
}

std::array<int, kRowCount> PlannedEntryAtRow(const std::vector<RowLine>& lines) {
  std::array<int, kRowCount> at_row;
  std::array<bool, kRowCount> placed{};
  at_row.fill(-1);
  // The port names own the top row.
  at_row[0] = 0;
  placed[0] = true;
  for (const RowLine& line : lines) {
    if (line.entry < 0 || line.entry >= kNamedRows || line.grid_row < 1 ||
        line.grid_row >= kRowCount)
      continue;
    if (placed[static_cast<size_t>(line.entry)] || at_row[static_cast<size_t>(line.grid_row)] >= 0)
      continue;
    at_row[static_cast<size_t>(line.grid_row)] = line.entry;
    placed[static_cast<size_t>(line.entry)] = true;
  }
  // Each placement used up one entry and one row, so a free row remains for every entry left. With
  // only (14,1,1) given, entries 1 to 13 go to rows 2 to 14 and 15 onward keep their own rows.
  int free_row = 0;
  for (int entry = 1; entry < kRowCount; ++entry) {
    if (placed[static_cast<size_t>(entry)]) continue;
    while (at_row[static_cast<size_t>(free_row)] >= 0) ++free_row;
    at_row[static_cast<size_t>(free_row)] = entry;
  }
  return at_row;
}

std::vector<std::pair<int, int>> MovesTo(const CounterRowTable& table,
                                         const std::array<int, kRowCount>& entry_at_row) {
  // From table order, that example needs the single move 14 to 1, which shifts entries 1 to 13 by
  // itself. `entry_at_row` must be a permutation with entry 0 at row 0.
  CounterRowTable probe = table;
  std::vector<std::pair<int, int>> moves;
  // Rows above position p are final, so each move only shifts rows still to be placed.
  for (int p = 1; p < kRowCount; ++p) {
    const int from = probe.GridRow(entry_at_row[static_cast<size_t>(p)]);
    if (from == p) continue;
    moves.emplace_back(from, p);
    probe.RowMoved(from, p);
  }
  return moves;
}

}  // namespace counters
