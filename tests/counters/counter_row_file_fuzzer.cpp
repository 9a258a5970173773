// counterrow.cwr from any bytes: the reader never fails hard, and whatever it reads, the planned
// order is a permutation with the port names on top that the moves reach.
#include "counters/counter_row_file.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace counters;
  const RowFileContent content =
      ParseRowFile(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto plan = PlannedEntryAtRow(content.lines);
  bool seen[kRowCount] = {};
  for (const int entry : plan) {
    if (entry < 0 || entry >= kRowCount || seen[entry]) std::abort();
    seen[entry] = true;
  }
  if (plan[0] != 0) std::abort();
  CounterRowTable table;
  for (const auto& [from, to] : MovesTo(table, plan)) table.RowMoved(from, to);
  for (int row = 0; row < kRowCount; ++row)
    if (table.EntryAtGridRow(row) != plan[static_cast<size_t>(row)] ||
        table.GridRow(plan[static_cast<size_t>(row)]) != row)
      std::abort();
  return 0;
}
