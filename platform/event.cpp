#include "platform/event.h"

#include <chrono>

namespace platform {

void AutoResetEvent::set() {
  {
    std::lock_guard lock(mutex_);
    signalled_.store(true);
  }
  cv_.notify_one();
}

void AutoResetEvent::reset() { signalled_.store(false); }

bool AutoResetEvent::wait_for(int timeout_ms) {
  std::unique_lock lock(mutex_);
  return cv_.wait_for(lock, std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms),
                      [this] { return try_take(); });
}

// Read first so that polling an unset event does not write its cache line.
bool AutoResetEvent::try_take() { return signalled_.load() && signalled_.exchange(false); }

}  // namespace platform
