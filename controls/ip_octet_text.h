#pragma once
#include <cstdint>
#include <string_view>

namespace controls {

// Octet index (0..3) of a dotted IPv4 text, modulo 256. A part that is no decimal number
// (an empty one too) throws EConvertError; another index gives 0.
uint8_t IpOctetFromText(std::string_view text, int index);

}  // namespace controls
