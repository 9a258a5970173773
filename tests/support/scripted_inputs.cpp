/*
 * Answers input boxes from a queue through a hook that captures this object, so the destructor
 * must remove it.
 */
#include "tests/support/scripted_inputs.h"

namespace testsupport {

ScriptedInputs::ScriptedInputs() {
  platform::set_input_box_hook(
      [this](const std::string& title, const std::string& prompt, const std::string& text) {
        shown_.push_back({title, prompt, text});
        // With no answer queued, the box's initial text comes back as accepted.
        if (answers_.empty()) return platform::InputBoxAnswer{true, text};
        platform::InputBoxAnswer a = answers_.front();
        answers_.pop_front();
        return a;
      });
}

ScriptedInputs::~ScriptedInputs() { platform::set_input_box_hook(nullptr); }

}  // namespace testsupport
