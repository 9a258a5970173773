#pragma once
#include "platform/event.h"
#include "platform/export.h"

#include <functional>

namespace platform {

// The message pump: the main program registers a function that dispatches pending window
// messages (timers, clicks). Every wait that must keep the user interface alive calls it.
using PumpHook = std::function<void()>;
KORVEX_EXPORT void set_pump_hook(PumpHook hook);
KORVEX_EXPORT void pump_messages();

// Waits that keep messages flowing. Tests install a waiter of their own so that long device
// sequences run in milliseconds and their delays can be recorded.
class KORVEX_EXPORT Waiter {
 public:
  virtual ~Waiter();
  // Waits for the event at most timeout_ms, pumping messages; true when it was set.
  virtual bool wait_event(AutoResetEvent& event, int timeout_ms) = 0;
  // A fixed delay of ms milliseconds, pumping messages.
  virtual void delay(int ms) = 0;
};

// The real waiter: monotonic deadlines; a wait for an event watches it for some microseconds,
// then sleeps on it in short slices between pumps.
class KORVEX_EXPORT PumpingWaiter : public Waiter {
 public:
  bool wait_event(AutoResetEvent& event, int timeout_ms) override;
  void delay(int ms) override;
};

KORVEX_EXPORT Waiter& waiter();
// Installs a waiter (nullptr restores the real one). The caller keeps ownership.
KORVEX_EXPORT void set_waiter(Waiter* replacement);

}  // namespace platform
