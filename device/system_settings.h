#pragma once
// The system-settings command that carries the mode and every system-wide flag.

#include "device/transport.h"

namespace device {

// Sends the library's system settings and waits for their acknowledgement.
Sent send_system_settings();

}  // namespace device
