#pragma once
#include "platform/export.h"

#include <cstdint>

namespace platform {

// Milliseconds on a monotonic clock: deadlines and delays never jump with the wall clock.
KORVEX_EXPORT uint64_t tick_ms();

}  // namespace platform
