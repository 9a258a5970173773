/*
 * Passes each line to the hook last set, or to stderr while none is.
 */
#include "platform/debug_log.h"

#include "platform/hook.h"

#include <cstdio>

namespace platform {
namespace {
Hook<DebugLogHook> log_hook;
}  // namespace

void set_debug_log_hook(DebugLogHook hook) { log_hook.set(std::move(hook)); }

void debug_log(const std::string& line) {
  // Test and call use the same local hook, even if another is set meanwhile.
  if (const DebugLogHook hook = log_hook.get()) {
    hook(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace platform
