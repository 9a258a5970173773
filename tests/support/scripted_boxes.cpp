/*
 * Answers message boxes from a queue through a hook that captures this object, so the destructor
 * must take it out.
 */
#include "tests/support/scripted_boxes.h"

namespace testsupport {

ScriptedBoxes::ScriptedBoxes() {
  platform::set_message_box_hook([this](const std::string& text, const std::string& title,
                                        platform::Buttons buttons, platform::Icon icon) {
    // Recorded before answering, so boxes given the default answer are listed too.
    shown_.push_back({text, title, buttons, icon});
    if (answers_.empty()) return platform::default_answer(buttons);
    const platform::Answer a = answers_.front();
    answers_.pop_front();
    return a;
  });
}

ScriptedBoxes::~ScriptedBoxes() { platform::set_message_box_hook(nullptr); }

}  // namespace testsupport
