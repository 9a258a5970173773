#pragma once
#include "platform/export.h"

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
  // Consumes the signal when it is there, without waiting.
  bool try_take();

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool signalled_ = false;
};

}  // namespace platform
