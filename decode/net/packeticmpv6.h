#pragma once
// Names of ICMPv6 message types.

#include <cstdint>
#include <string>

namespace decode {

std::string Icmpv6TypeName(uint64_t type);

}  // namespace decode
