#pragma once
// The two analyzers the capture window hands its page's capture file to.

#include "util/VelmoraDLL.h"

#include <string>

namespace capture {

// Starts the setting WIRESHARK (a path, or a name on PATH; default "wireshark") with the
// file's absolute path as its one argument; a failed start shows why. Returns 1.
int InvokeWireShark(const std::string& file);

}  // namespace capture
