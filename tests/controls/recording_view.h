#pragma once
#include "controls/hex_memo_model.h"

#include <vector>

namespace controlstest {

// Counts what the hex view model asks of its window.
struct RecordingView : controls::HexMemoView {
  int repaints = 0;
  int scroll_bar_updates = 0;
  int offset_changes = 0;
  int changes = 0;
  std::vector<int32_t> redrawn;

  void RepaintAll() override { ++repaints; }
  void RedrawLine(int32_t line) override { redrawn.push_back(line); }
  void ScrollBarsChanged() override { ++scroll_bar_updates; }
  void OffsetChange() override { ++offset_changes; }
  void Change() override { ++changes; }
  void CaretMoved() override {}
};

}  // namespace controlstest
