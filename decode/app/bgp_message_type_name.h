#pragma once
// Names of the BGP message types; the GGP and Mobile IP type lines show the same names.

#include <cstdint>
#include <string>

namespace decode {

// 1 "Open" to 5 "Route refresh"; every other type "Not defined".
std::string BgpMessageTypeName(uint64_t type);

}  // namespace decode
