#pragma once
// The texts of the about box and the splash window.

#include "core/program_state.h"
#include "core/software_version.h"

#include <string>

// The tester's FPGA version as the about box shows it: "v<major>.<minor>", and in full with
// "b" and the build number of at least three digits ("v2.3b007").
std::string FpgaShortVersion(const BoardStatusRecord::FpgaVersion& version);
std::string FpgaFullVersion(const BoardStatusRecord::FpgaVersion& version);
