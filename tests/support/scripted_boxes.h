#pragma once
#include "platform/message_box.h"

#include <deque>
#include <string>
#include <vector>

namespace testsupport {

// Installs itself as the message-box hook for its lifetime: records every box shown and
// answers from a queue (the box's first button once the queue is empty).
class ScriptedBoxes {
 public:
  struct Shown {
    std::string text;
    std::string title;
    platform::Buttons buttons;
    platform::Icon icon;
  };

  ScriptedBoxes();
  ~ScriptedBoxes();
  ScriptedBoxes(const ScriptedBoxes&) = delete;
  ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

  void answer(platform::Answer next) { answers_.push_back(next); }
  const std::vector<Shown>& shown() const { return shown_; }
  void clear() { shown_.clear(); }

 private:
  std::deque<platform::Answer> answers_;
  std::vector<Shown> shown_;
};

}  // namespace testsupport
