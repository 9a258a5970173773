#pragma once
#include <functional>
#include <string>

namespace testsupport {

// Makes a named pipe at `path` (nothing at the other end) and runs `use` on it in a thread of
// its own. True when `use` came back within seconds; a call stuck on the pipe is let go
// afterwards, so the test ends either way.
bool ReturnsPromptlyAtPipe(const std::string& path, const std::function<void()>& use);

}  // namespace testsupport
