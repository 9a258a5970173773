#pragma once
// A layer that shows its title and nothing else: what a decoder not written yet adds.

#include <string>

#include "decode/core/decoder.h"

namespace decode {

void AddTitleOnly(const DecodeCall& call, std::string title);

}  // namespace decode
