#include "platform/debug_log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {
std::mutex hook_mutex;
DebugLogHook log_hook;
}  // namespace

void set_debug_log_hook(DebugLogHook hook) {
  std::lock_guard lock(hook_mutex);
  log_hook = std::move(hook);
}

void debug_log(const std::string& line) {
  DebugLogHook hook;
  {
    std::lock_guard lock(hook_mutex);
    hook = log_hook;
  }
  if (hook) {
    hook(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace platform
