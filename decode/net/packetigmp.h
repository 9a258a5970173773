#pragma once
// Names of IGMP message types.

#include <cstdint>
#include <string>

namespace decode {

std::string IgmpTypeName(uint64_t type);

}  // namespace decode
