#pragma once
// Runs a peer program with an argument vector (no shell) and collects its standard output.

#include <string>
#include <vector>

namespace enctest {

struct ProgramResult {
  int exit_code = -1;  // -1 when it could not be started or did not exit normally
  std::string out;
};

ProgramResult run_program(const std::string& program, const std::vector<std::string>& args);

}  // namespace enctest
