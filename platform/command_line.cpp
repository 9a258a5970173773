/*
 * Walks the arguments from left to right and returns at the first that asks for help or version or
 * breaks a rule; otherwise the default result, Run, comes back.
 */
#include "platform/command_line.h"

namespace platform {

CommandLineCheck check_command_line(const std::vector<std::string>& args,
                                    const std::vector<CommandLineOption>& accepted) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") return {CommandLineAction::Help, {}};
    if (arg == "--version") return {CommandLineAction::Version, {}};
    const size_t eq = arg.find('=');
    // Without '=' eq is npos and the whole argument is the name.
    const std::string name = arg.substr(0, eq);
    const CommandLineOption* option = nullptr;
    for (const CommandLineOption& o : accepted)
      if (o.name == name) option = &o;
    if (!option) return {CommandLineAction::Error, "unknown option " + arg};
    if (!option->takes_value) {
      if (eq != std::string::npos) return {CommandLineAction::Error, name + " takes no value"};
      continue;
    }
    if (eq != std::string::npos) continue;
    if (i + 1 >= args.size()) return {CommandLineAction::Error, name + " needs a value"};
    // The next argument is the value whatever it looks like: after "--language", "--help" is no
    // request for help.
    ++i;
  }
  return {};
}

}  // namespace platform
