#pragma once
// The main window's 1000 ms tick: keeps the X-trailer padding button enabled in PG mode only
// and, in TAP mode, sends both media types again when the two ports report different link codes,
// so both sides of the tapped link come up at the same speed.

#include <cstdint>

class SequenceView;

class LinkWatchdog {
 public:
  void Tick(SequenceView& view);

 private:
  // True when the port's link-down count stops the re-send.
  bool portStaysDown(int index);

  uint32_t tick_count_ = 0;
  uint32_t watch_count_ = 0;
  uint32_t link_down_count_[2] = {0, 0};
};
