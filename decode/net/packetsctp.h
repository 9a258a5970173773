#pragma once
// Names of SCTP chunk types.

#include <cstdint>
#include <string>

namespace decode {

std::string SctpChunkTypeName(uint64_t type);

}  // namespace decode
