#pragma once
#include "platform/export.h"

#include <functional>
#include <string>

namespace platform {

// What an input box gives back: whether OK closed it, and the text it held then.
struct InputBoxAnswer {
  bool ok = true;
  std::string text;
};

// A modal box with a title, a prompt and an edit filled with text. The main program shows it
// with Qt on the GUI thread; tests answer it from a script; without a hook the box is reported
// on stderr and left with OK and its text unchanged.
using InputBoxHook = std::function<InputBoxAnswer(
    const std::string& title, const std::string& prompt, const std::string& text)>;

KORVEX_EXPORT void set_input_box_hook(InputBoxHook hook);
KORVEX_EXPORT InputBoxAnswer input_box(const std::string& title, const std::string& prompt,
                                       const std::string& text);

}  // namespace platform
