#pragma once
// The MPLS label stack walk that both MPLS decoders share: one layer a label entry, then IPv4
// after the entry with the bottom-of-stack bit. Only the title and the moment the layer start
// is recorded differ.

#include <string_view>

#include "decode/core/decoder.h"

namespace decode {

enum class LayerStartMoment : bool { kBeforeSizeTest, kAfterSizeTest };

void DecodeLabelStack(const DecodeCall& call, std::string_view title, LayerStartMoment start);

}  // namespace decode
