#pragma once
// The main program's command line: what it accepts, its usage and its version, all answered
// before the program opens a display or looks for the tester.

#include "platform/command_line.h"

#include <string>
#include <vector>

// --language and the options Qt itself takes (-platform NAME and the like).
const std::vector<platform::CommandLineOption>& ProgramOptions();

// The usage text of --help, in the program's language.
std::string ProgramUsage();
// The line of --version: the program's version and the device library's.
std::string ProgramVersion();
