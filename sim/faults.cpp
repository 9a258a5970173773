/*
 * Lets the first rule that fits a command shape its answer, and hands out the frames armed on it
 * in the order they were added.
 */
#include "sim/faults.h"

namespace sim {

void FaultTable::clear() {
  rules_.clear();
  triggers_.clear();
}

AnswerPlan FaultTable::plan(uint16_t command) {
  AnswerPlan plan;
  for (auto it = rules_.begin(); it != rules_.end(); ++it) {
    if (it->command && *it->command != command) continue;
    switch (it->kind) {
      case FaultKind::Drop: plan.send = false; break;
      case FaultKind::Delay: plan.delay_ms = it->delay_ms; break;
      case FaultKind::Duplicate: plan.copies = 2; break;
      case FaultKind::OtherPort: plan.other_port = true; break;
    }
    // A count of 1 reaches 0 and the rule goes; negative counts stay. Erasing invalidates the
    // iterator, so the loop must end here.
    if (it->count > 0 && --it->count == 0) rules_.erase(it);
    break;
  }
  return plan;
}

std::vector<Bytes> FaultTable::take_triggers(uint16_t command) {
  std::vector<Bytes> frames;
  for (auto it = triggers_.begin(); it != triggers_.end();) {
    if (it->on_command == command) {
      frames.push_back(std::move(it->frame));
      it = triggers_.erase(it);
    } else {
      ++it;
    }
  }
  return frames;
}

}  // namespace sim
