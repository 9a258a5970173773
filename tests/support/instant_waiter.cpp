/*
 * Takes the place of the platform's waiter while it exists, noting requested times under a mutex
 * and handing event waits to a real pumping waiter.
 */
#include "tests/support/instant_waiter.h"

#include <algorithm>

namespace testsupport {

InstantWaiter::InstantWaiter(int max_event_wait_ms) : max_event_wait_ms_(max_event_wait_ms) {
  platform::set_waiter(this);
}

InstantWaiter::~InstantWaiter() { platform::set_waiter(nullptr); }

bool InstantWaiter::wait_event(platform::AutoResetEvent& event, int timeout_ms) {
  {
    std::lock_guard lock(mutex_);
    event_waits_.push_back(timeout_ms);
  }
  // With a cap of 50, a 2000 ms wait becomes 50 and a 10 ms wait stays 10; a negative cap changes
  // nothing.
  const int limit = max_event_wait_ms_ < 0 ? timeout_ms : std::min(timeout_ms, max_event_wait_ms_);
  platform::PumpingWaiter real;
  return real.wait_event(event, limit);
}

void InstantWaiter::delay(int ms) {
  std::lock_guard lock(mutex_);
  delays_.push_back(ms);
}

std::vector<int> InstantWaiter::delays() const {
  std::lock_guard lock(mutex_);
  return delays_;
}

std::vector<int> InstantWaiter::event_waits() const {
  std::lock_guard lock(mutex_);
  return event_waits_;
}

}  // namespace testsupport
