/*
 * Passes both waits to the platform layer, capping the milliseconds at INT_MAX.
 */
#include "core/waits.h"

#include "platform/wait.h"

#include <algorithm>
#include <climits>

void PumpMessages() { platform::pump_messages(); }

void WaitMilliseconds(uint32_t ms) {
  platform::waiter().delay(static_cast<int>(std::min<uint32_t>(ms, INT_MAX)));
}
