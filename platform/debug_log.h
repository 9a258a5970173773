#pragma once
#include "platform/export.h"

#include <functional>
#include <string>

namespace platform {

// Debug lines of the libraries (frames they could not pass on and the like). The main program
// hands them to its log window; without a hook they go to stderr. A hook may be called from
// the device library's receive thread, so it must return at once (queue, never wait).
using DebugLogHook = std::function<void(const std::string& line)>;

KORVEX_EXPORT void set_debug_log_hook(DebugLogHook hook);
KORVEX_EXPORT void debug_log(const std::string& line);

}  // namespace platform
