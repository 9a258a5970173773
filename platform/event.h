#pragma once
#include "platform/export.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace platform {

// An auto-reset event: set() releases one waiter (or the next one to come) and clears itself.
class KORVEX_EXPORT AutoResetEvent {
 public:
  void set();
  void reset();
  // Waits at most timeout_ms; true when the event was set. Consumes the signal.
  bool wait_for(int timeout_ms);
  // Consumes the signal when it is there, without waiting or locking, so it may be polled.
  bool try_take();

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  // Written under the mutex by set(), so a sleeping waiter cannot miss it; taken without it.
  std::atomic<bool> signalled_{false};
};

}  // namespace platform
