#pragma once
// Names of ICMP message types and codes.

#include <cstdint>
#include <string>

namespace decode {

std::string IcmpTypeName(uint64_t type);
// The code's name under its type; empty for a code or type without one.
std::string IcmpCodeName(uint64_t code, uint64_t type);

}  // namespace decode
