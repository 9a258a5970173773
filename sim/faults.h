#pragma once
// Scripted faults in the tester's answers: each rule matches a command code (or every command)
// and changes the answers of its next `count` matches.

#include "sim/frame.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace sim {

enum class FaultKind { Drop, Delay, Duplicate, OtherPort };

struct FaultRule {
  FaultKind kind;
  std::optional<uint16_t> command;  // nothing: every command
  int count = 1;                    // answers still to change; negative: for ever
  uint32_t delay_ms = 0;
};

// How the answer to one command goes out.
struct AnswerPlan {
  bool send = true;
  uint32_t delay_ms = 0;
  int copies = 1;
  bool other_port = false;
};

// A frame to send when a given command arrives, before its answer.
struct StrayTrigger {
  uint16_t on_command;
  Bytes frame;
};

class FaultTable {
 public:
  void add(const FaultRule& rule) { rules_.push_back(rule); }
  void add_trigger(StrayTrigger trigger) { triggers_.push_back(std::move(trigger)); }
  void clear();
  // The plan for the answer to `command`; consumes the first matching rule.
  AnswerPlan plan(uint16_t command);
  // The frames armed on `command`, removed from the table.
  std::vector<Bytes> take_triggers(uint16_t command);

 private:
  std::deque<FaultRule> rules_;
  std::vector<StrayTrigger> triggers_;
};

}  // namespace sim
