/*
 * Keeps one process-wide hook that input_box copies and calls, falling back to stderr when none is
 * set.
 */
#include "platform/input_box.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {
std::mutex hook_mutex;
InputBoxHook box_hook;
}  // namespace

void set_input_box_hook(InputBoxHook hook) {
  std::lock_guard lock(hook_mutex);
  box_hook = std::move(hook);
}

InputBoxAnswer input_box(const std::string& title, const std::string& prompt,
                         const std::string& text) {
  InputBoxHook hook;
  {
    // The lock covers just the copy, so a hook may open another box without deadlocking.
    std::lock_guard lock(hook_mutex);
    hook = box_hook;
  }
  if (hook) return hook(title, prompt, text);
  std::fprintf(stderr, "[%s] %s %s\n", title.c_str(), prompt.c_str(), text.c_str());
  return {true, text};
}

}  // namespace platform
