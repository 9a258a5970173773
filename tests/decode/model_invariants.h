#pragma once
// What every decode must leave in the model, whatever the frame: the unit tests and the chain
// fuzzer check each decoded model with it.

#include <string>
#include <vector>

#include "decode/core/decode_model.h"

namespace decodetest {

// Line budget: a decoder adds at most this many lines a layer, plus so many a frame byte.
inline constexpr int64_t kLinesPerLayer = 256;
inline constexpr int64_t kLinesPerFrameByte = 8;

// One message per broken rule; empty when the model keeps them all.
std::vector<std::string> ModelInvariantFaults(const decode::DecodeModel& model);

}  // namespace decodetest
