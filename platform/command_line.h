#pragma once
// The few options a program of the suite takes on its command line, checked before the program
// touches a display or a device: --help and --version are answered at once, anything unknown
// is an error.

#include "platform/export.h"

#include <string>
#include <vector>

namespace platform {

struct CommandLineOption {
  std::string name;          // "--language", "-platform"
  bool takes_value = false;  // given as "NAME=VALUE" or as "NAME VALUE"
};

enum class CommandLineAction { Run, Help, Version, Error };

struct CommandLineCheck {
  CommandLineAction action = CommandLineAction::Run;
  std::string error;  // with Error: what was wrong
};

// Checks the arguments after argv[0] against the accepted options; "--help"/"-h" and
// "--version" are always accepted and the first of them decides.
KORVEX_EXPORT CommandLineCheck check_command_line(const std::vector<std::string>& args,
                                                  const std::vector<CommandLineOption>& accepted);

// The exit status of a program whose command line was refused.
inline constexpr int kCommandLineErrorStatus = 2;

}  // namespace platform
