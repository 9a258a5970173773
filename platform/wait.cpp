#include "platform/wait.h"

#include "platform/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// Messages are pumped at least this often while a wait runs.
constexpr int kPumpSliceMs = 5;
// A device answers within tens of microseconds, less than it can cost to wake a sleeping thread
// on another processor, so a wait first watches its event this long before it sleeps. It
// yields while it watches: the thread that will set the event may share this processor.
constexpr auto kWatchBeforeSleep = std::chrono::microseconds(200);

std::mutex hook_mutex;
PumpHook pump_hook;
// When this thread last pumped. A wait that comes within a slice of it (the next command of a
// device sequence, answered in microseconds) does not pump first: a run of short waits then
// pumps once a slice instead of once a command, and the interface still answers within a slice.
thread_local std::chrono::steady_clock::time_point last_pump{};
PumpingWaiter real_waiter;
std::atomic<Waiter*> current_waiter{&real_waiter};

bool watch_briefly(AutoResetEvent& event) {
  const auto until = std::chrono::steady_clock::now() + kWatchBeforeSleep;
  do {
    if (event.try_take()) return true;
    std::this_thread::yield();
  } while (std::chrono::steady_clock::now() < until);
  return false;
}

bool pump_due() {
  return std::chrono::steady_clock::now() - last_pump >= std::chrono::milliseconds(kPumpSliceMs);
}

}  // namespace

void set_pump_hook(PumpHook hook) {
  std::lock_guard lock(hook_mutex);
  pump_hook = std::move(hook);
}

void pump_messages() {
  last_pump = std::chrono::steady_clock::now();
  PumpHook hook;
  {
    std::lock_guard lock(hook_mutex);
    hook = pump_hook;
  }
  // Called without the lock: the hook may run anything, including another wait.
  if (hook) hook();
}

Waiter::~Waiter() = default;

bool PumpingWaiter::wait_event(AutoResetEvent& event, int timeout_ms) {
  const uint64_t deadline = tick_ms() + static_cast<uint64_t>(std::max(timeout_ms, 0));
  bool watched = false;
  for (;;) {
    if (watched || pump_due()) pump_messages();
    const uint64_t now = tick_ms();
    if (now >= deadline) return event.try_take();
    if (!watched) {
      watched = true;
      if (watch_briefly(event)) return true;
    }
    const int slice = static_cast<int>(std::min<uint64_t>(kPumpSliceMs, deadline - now));
    if (event.wait_for(slice)) return true;
  }
}

void PumpingWaiter::delay(int ms) {
  const uint64_t deadline = tick_ms() + static_cast<uint64_t>(std::max(ms, 0));
  for (;;) {
    pump_messages();
    const uint64_t now = tick_ms();
    if (now >= deadline) return;
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::min<uint64_t>(kPumpSliceMs, deadline - now)));
  }
}

Waiter& waiter() { return *current_waiter.load(); }

void set_waiter(Waiter* replacement) {
  current_waiter.store(replacement ? replacement : &real_waiter);
}

}  // namespace platform
