/*
 * Routes boxes through one replaceable hook: message_box calls a copy of it, or prints the text
 * and falls back to default_answer, and show_box goes the same way but drops the answer.
 */
#include "platform/message_box.h"

#include "platform/hook.h"

#include <cstdio>

namespace platform {
namespace {
Hook<MessageBoxHook> box_hook;
}  // namespace

void set_message_box_hook(MessageBoxHook hook) { box_hook.set(std::move(hook)); }

Answer default_answer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
  }
  // Reached only when buttons holds a value outside the enumerators; without it the function would
  // end with no result.
  return Answer::Ok;
}

Answer message_box(const std::string& text, const std::string& title, Buttons buttons, Icon icon) {
  if (const MessageBoxHook hook = box_hook.get()) return hook(text, title, buttons, icon);
  std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
  return default_answer(buttons);
}

void show_box(const BoxMessage& message) {
  message_box(message.text, message.caption, Buttons::Ok, message.icon);
}

}  // namespace platform
