#pragma once
// The four small leaves of one shape (LDP, MASC, TRIP, RAP): a fixed header of a few fields and
// one data line to the frame's end. One table holds the four; each decoder's unit runs its row.

#include <cstdint>
#include <string>

#include "decode/net/fixed_header_layer.h"

namespace decode {

enum class DataLineHeader : uint8_t { kLdp, kMasc, kTrip, kRap };

const FixedHeaderLayout& DataLineHeaderLayout(DataLineHeader which);

// The RAP command names (packetrap.cpp): 0 to 4 named, 5 to 65534 "Unknown", 65535 "Not defined".
std::string RapCommandName(uint64_t command);

}  // namespace decode
