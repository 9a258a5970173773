#pragma once
#include <string>

namespace sim {

// printf into a string of any length.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace sim
