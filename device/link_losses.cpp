/*
 * Counts lost frames by kind and writes the running totals to the debug log at a limited rate.
 * Counting is atomic and needs no lock; the mutex guards only the record of what was last logged
 * and when.
 */
#include "device/link_losses.h"

#include "device/library_state.h"
#include "device/receive.h"
#include "platform/debug_log.h"

#include <string>

namespace device {
namespace {

constexpr int64_t kLogIntervalNs = 1'000'000'000;

std::string loss_line(Loss kind, uint64_t total) {
  const std::string n = std::to_string(total);
  switch (kind) {
    case Loss::KernelDrop:
      return "KorvexAPI: " + n + " received frames dropped by the kernel so far";
    case Loss::StaleSplitPart:
      return "KorvexAPI: " + n + " split first parts dropped without their continuation so far";
    case Loss::CutFrame:
      return "KorvexAPI: " + n + " frames longer than " + std::to_string(kReceiveBufferBytes) +
             " bytes not passed on so far";
    case Loss::kCount: break;
  }
  return {};
}

}  // namespace

void LinkLosses::add(Loss kind, uint64_t n) {
  if (n == 0) return;
  counters_[static_cast<int>(kind)].total.fetch_add(n);
  log_if_due(kind);
}

uint64_t LinkLosses::count(Loss kind) const {
  return counters_[static_cast<int>(kind)].total.load();
}

void LinkLosses::set_kernel_total(uint64_t total) {
  // The kernel's count starts again with a new handle.
  if (total < kernel_seen_) kernel_seen_ = 0;
  // Only the growth since the last reading is added: readings of 10 and then 15 add 5, and a
  // following 3 adds 3.
  add(Loss::KernelDrop, total - kernel_seen_);
  kernel_seen_ = total;
}

void LinkLosses::flush(When when) {
  for (int k = 0; k < static_cast<int>(Loss::kCount); ++k) log_if_due(static_cast<Loss>(k), when);
}

void LinkLosses::log_if_due(Loss kind, When when) {
  Counter& c = counters_[static_cast<int>(kind)];
  uint64_t total = 0;
  {
    std::lock_guard lock(mutex_);
    total = c.total.load();
    const int64_t now = steady_ns();
    // A zero time means this kind was never logged, so its first loss is reported without delay.
    const bool waiting =
        when == When::Due && c.logged_at_ns != 0 && now - c.logged_at_ns < kLogIntervalNs;
    if (total == c.logged || waiting) return;
    // Recorded under the lock, so two threads cannot both log the same growth; the log write
    // itself happens after the lock is released.
    c.logged = total;
    c.logged_at_ns = now;
  }
  platform::debug_log(loss_line(kind, total));
}

}  // namespace device
