#pragma once
// Name of a PPP control code; the CCP, IPCP and IPv6CP lines use it, and so do the LFAP and
// RADIUS decoders.

#include <cstdint>
#include <string>

namespace decode {

// "Vendor Specific" for 0 ... "Reset-Reply" for 15; "Not defined" for every code not listed.
std::string PppCodeName(uint8_t code);

}  // namespace decode
