#pragma once
#include "platform/input_box.h"

#include <deque>
#include <string>
#include <vector>

namespace testsupport {

// Installs itself as the input-box hook for its lifetime: records every box shown and answers
// from a queue (OK with the box's own text once the queue is empty).
class ScriptedInputs {
 public:
  struct Shown {
    std::string title;
    std::string prompt;
    std::string text;
  };

  ScriptedInputs();
  ~ScriptedInputs();
  ScriptedInputs(const ScriptedInputs&) = delete;
  ScriptedInputs& operator=(const ScriptedInputs&) = delete;

  void answer(bool ok, std::string text) { answers_.push_back({ok, std::move(text)}); }
  const std::vector<Shown>& shown() const { return shown_; }

 private:
  std::deque<platform::InputBoxAnswer> answers_;
  std::vector<Shown> shown_;
};

}  // namespace testsupport
