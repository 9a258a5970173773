#pragma once
// A function the program may replace while other threads call it.

#include <mutex>
#include <utility>

namespace platform {

template <typename Function>
class Hook {
 public:
  void set(Function function) {
    std::lock_guard lock(mutex_);
    function_ = std::move(function);
  }
  // A copy, so the call runs without the lock.
  Function get() const {
    std::lock_guard lock(mutex_);
    return function_;
  }

 private:
  mutable std::mutex mutex_;
  Function function_;
};

}  // namespace platform
