#pragma once
// The waits of the main program's long device sequences. Both keep window messages flowing:
// timers, clicks and the window updates of device reports run inside them.

#include <cstdint>

// Dispatches every pending window message.
void PumpMessages();
// Waits ms milliseconds while dispatching messages; WaitMilliseconds(0) still dispatches once.
void WaitMilliseconds(uint32_t ms);
