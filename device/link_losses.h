#pragma once
// What the link could not pass on to the host: frames the kernel dropped before the receive
// thread read them, split first parts whose continuation never came, and frames longer than
// the receive buffer. Each count goes to the debug log the first time it grows, then at most
// once a second while it keeps growing, so a flood costs no more than one line a second.

#include <atomic>
#include <cstdint>
#include <mutex>

namespace device {

enum class Loss { KernelDrop, StaleSplitPart, CutFrame, kCount };

class LinkLosses {
 public:
  // Any thread.
  void add(Loss kind, uint64_t n = 1);
  uint64_t count(Loss kind) const;
  // The kernel's own running total of dropped frames.
  void set_kernel_total(uint64_t total);
  // Logs every count that grew since its last line: once its second has passed, or now.
  enum class When { Due, Now };
  void flush(When when = When::Due);

 private:
  struct Counter {
    std::atomic<uint64_t> total{0};
    uint64_t logged = 0;  // under mutex_
    int64_t logged_at_ns = 0;
  };
  void log_if_due(Loss kind, When when = When::Due);

  Counter counters_[static_cast<int>(Loss::kCount)];
  uint64_t kernel_seen_ = 0;  // receive thread only
  std::mutex mutex_;
};

}  // namespace device
