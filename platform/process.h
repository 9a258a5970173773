#pragma once
#include "platform/export.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Starts program with exactly these arguments (argv[1...]), never through a shell, and does
// not wait for it. The program inherits descriptors 0 to 2 only. program is a path or a name looked up on PATH. On failure returns false and
// says why in *error.
KORVEX_EXPORT bool start_program(const std::string& program, const std::vector<std::string>& args,
                                 std::string* error = nullptr);

// The absolute path of an executable file called name on PATH.
KORVEX_EXPORT std::optional<std::string> find_on_path(const std::string& name);

}  // namespace platform
