#pragma once
// Runs a program with an argument vector (no shell), feeding it a text on standard input and
// collecting its standard output and error.

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace decodetest {

struct ProgramOutput {
  int status = -1;  // exit status; -1 when it could not run or was killed
  std::string out;
  std::string err;
};

// program is a path or a name looked up on PATH.
ProgramOutput RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "");

// Runs the program once per argument list, all at the same time; the outputs in the lists' order.
std::vector<ProgramOutput> RunProgramsTogether(
    const std::string& program, const std::vector<std::vector<std::string>>& argLists);

// Runs the program with its standard output and error thrown away; its exit status as above.
int RunDiscardingOutput(const std::string& program, const std::vector<std::string>& args);

}  // namespace decodetest
