#pragma once
// Names of the RIP commands; the RIPng command line shows the same names.

#include <cstdint>
#include <string>

namespace decode {

// 1 "Request" to 11 "Update Acknowledge"; every other command "Not defined".
std::string RipCommandName(uint64_t command);

}  // namespace decode
