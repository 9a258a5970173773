#pragma once
// Frames and dumps for the decode tests.

#include <cstdint>
#include <string>
#include <vector>

#include "decode/core/decode_model.h"

namespace decodetest {

using Bytes = std::vector<uint8_t>;

// FrameHexText of bytes: "XX " a byte.
std::string FrameText(const Bytes& bytes);
// Ethernet header (destination 00:11:22:33:44:55, source 66:77:88:99:AA:BB) with type and
// the payload behind it.
Bytes EthernetFrame(uint16_t type, const Bytes& payload);
// The decode-dump text of a model.
std::string DumpOf(const decode::DecodeModel& model, bool ranges);

}  // namespace decodetest
