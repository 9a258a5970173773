#include "platform/event.h"

#include <chrono>

namespace platform {

void AutoResetEvent::set() {
  {
    std::lock_guard lock(mutex_);
    signalled_ = true;
  }
  cv_.notify_one();
}

void AutoResetEvent::reset() {
  std::lock_guard lock(mutex_);
  signalled_ = false;
}

bool AutoResetEvent::wait_for(int timeout_ms) {
  std::unique_lock lock(mutex_);
  if (!cv_.wait_for(lock, std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms),
                    [this] { return signalled_; }))
    return false;
  signalled_ = false;
  return true;
}

bool AutoResetEvent::try_take() { return wait_for(0); }

}  // namespace platform
