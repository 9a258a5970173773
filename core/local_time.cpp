/*
 * Keeps one replaceable clock behind a mutex and formats a given moment as local date and time
 * text.
 */
#include "core/local_time.h"

#include <mutex>

namespace {
std::mutex clock_mutex;
WallClock current_clock;
}  // namespace

void SetWallClock(WallClock clock) {
  const std::lock_guard lock(clock_mutex);
  current_clock = std::move(clock);
}

std::time_t WallClockNow() {
  WallClock clock;
  {
    // Copies the clock and releases the lock before the call, so a clock that itself calls
    // SetWallClock does not deadlock.
    const std::lock_guard lock(clock_mutex);
    clock = current_clock;
  }
  return clock ? clock() : std::time(nullptr);
}

std::string LocalDateTimeText(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  char text[64];
  const size_t n = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  return std::string(text, n);
}
