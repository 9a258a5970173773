#pragma once
// A script file of control commands, run from the start; "sleep MS" lines pause it without
// stopping the simulator.

#include "sim/control.h"

#include <string>
#include <vector>

namespace sim {

class Script {
 public:
  explicit Script(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  // Runs lines until a sleep or the end; a quit command sets *quit.
  void run(Tester& tester, Scheduler& scheduler, FrameLog& log, bool* quit);

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

// The lines of a script file; false when it cannot be read.
bool read_script(const std::string& path, std::vector<std::string>* lines);

}  // namespace sim
