#pragma once
// The texts of a page row's classification codes and of the tester's capture status word.

#include <cstdint>
#include <string>

namespace capture {

// Code 0 and codes without a name give an empty text.
std::string FrameFormatName(uint8_t code);
std::string NetworkTypeName(uint8_t code);
std::string UpperProtocolName(uint8_t code);
// The names of the set bits 0..14, each ended by ", "; 0 gives an empty text.
std::string CaptureStatusText(uint16_t status);

}  // namespace capture
