#pragma once
// The control language of the simulator: one command a line, from the control socket or a
// script file. Every command gets one reply line that starts with "ok" or "err".

#include "sim/tester.h"

#include <string>
#include <string_view>

namespace sim {

struct ControlResult {
  std::string reply;
  bool quit = false;
};

ControlResult run_control(Tester& tester, std::string_view line);

// The command list that --help prints.
extern const char* const kControlHelp;

}  // namespace sim
