#pragma once
// Names of the IPv4 header's values, shared with the decoder of an inner IPv4 header.

#include <cstdint>
#include <string>

namespace decode {

std::string IpProtocolName(uint64_t protocol);
// Precedence 0..7; a value outside a table gives the empty text, as do the one-bit names.
std::string PrecedenceName(uint64_t precedence);
std::string DelayName(uint64_t bit);
std::string ThroughputName(uint64_t bit);
std::string ReliabilityName(uint64_t bit);
std::string CostName(uint64_t bit);
std::string DontFragmentName(uint64_t bit);
std::string MoreFragmentsName(uint64_t bit);

}  // namespace decode
