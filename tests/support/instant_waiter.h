#pragma once
#include "platform/wait.h"

#include <mutex>
#include <vector>

namespace testsupport {

// A waiter that installs itself for its lifetime: fixed delays return at once and are recorded;
// event waits still wait for the event, but at most max_event_wait_ms (the reply wait of the
// real code is kept unless a test shortens it).
class InstantWaiter : public platform::Waiter {
 public:
  explicit InstantWaiter(int max_event_wait_ms = -1);
  ~InstantWaiter() override;
  InstantWaiter(const InstantWaiter&) = delete;
  InstantWaiter& operator=(const InstantWaiter&) = delete;

  bool wait_event(platform::AutoResetEvent& event, int timeout_ms) override;
  void delay(int ms) override;

  std::vector<int> delays() const;
  std::vector<int> event_waits() const;

 private:
  int max_event_wait_ms_;
  mutable std::mutex mutex_;
  std::vector<int> delays_;
  std::vector<int> event_waits_;
};

}  // namespace testsupport
