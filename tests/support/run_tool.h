#pragma once
// Runs a system tool (ip, sysctl) with an argument vector, never a shell, and waits for it.

#include <string>
#include <vector>

namespace testsupport {

struct ToolResult {
  int status = -1;     // exit status, -1 when it could not run or was killed
  std::string output;  // standard output and error together
};

ToolResult run_tool(const std::vector<std::string>& argv);
// The tool's absolute path in the usual system folders ("ip" -> /usr/sbin/ip); a name with a
// "/" is taken as it stands.
std::string tool_path(const std::string& name);

}  // namespace testsupport
