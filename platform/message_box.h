#pragma once
#include "platform/export.h"

#include <functional>
#include <string>

namespace platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// A modal box. The main program shows it with Qt on the GUI thread; tests answer it from a
// script; without a hook the text goes to stderr and the first button is the answer.
using MessageBoxHook =
    std::function<Answer(const std::string& text, const std::string& title, Buttons, Icon)>;

KORVEX_EXPORT void set_message_box_hook(MessageBoxHook hook);
KORVEX_EXPORT Answer message_box(const std::string& text, const std::string& title,
                                 Buttons buttons = Buttons::Ok, Icon icon = Icon::None);
// The answer a box gives when nobody is asked: its first button.
KORVEX_EXPORT Answer default_answer(Buttons buttons);

// A box with one OK button that a function hands back for the window that called it to show.
struct BoxMessage {
  std::string text;
  std::string caption;
  Icon icon = Icon::None;
};
KORVEX_EXPORT void show_box(const BoxMessage& message);
// Where a sequence hands each box it meets as it meets it, so that boxes shown on the way keep
// their order; the window that runs it passes show_box.
using BoxSink = std::function<void(const BoxMessage&)>;

}  // namespace platform
