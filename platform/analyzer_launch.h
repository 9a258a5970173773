#pragma once
#include "platform/export.h"

#include <string>

namespace platform {

// Starts an external analyzer with a capture file, not waiting for it: program is a path, or a
// bare name looked up on PATH; the file goes as its one argument, absolute, so that no name
// reads as an option. Returns nullptr when it started, else the text for the user: "The
// specified file was not found.", "The specified path was not found." or "The .exe file is
// invalid.".
KORVEX_EXPORT const char* launch_analyzer(const std::string& program, const std::string& file);

}  // namespace platform
