#pragma once
// Command-line options of korvex-sim.

#include "sim/tester.h"

#include <string>
#include <vector>

namespace sim {

struct Options {
  std::string interface;
  std::string control_path;
  std::string script_path;
  std::string log_path;  // empty or "-": standard error
  std::string fpga_image_path;
  TesterConfig tester;
  bool help = false;
  bool version = false;
};

// Parses argv; false with the reason in *error on a bad command line.
bool parse_options(const std::vector<std::string>& args, Options* options, std::string* error);
extern const char* const kUsage;
std::string version_text();

}  // namespace sim
