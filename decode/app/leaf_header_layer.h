#pragma once
// The layer of a leaf decoder whose header is one constant table: title and layer start, size
// test with the malformed line where the decoder puts it, the table's lines and the layer end.
// A leaf calls no further decoder and leaves the count slot as its caller wrote it.

#include <cstdint>
#include <span>
#include <string_view>

#include "capture/decode/decoder.h"
#include "capture/decode/field_spec.h"
#include "capture/decode/layer_builder.h"

namespace decode {

struct LeafHeaderLayout {
  std::string_view title;
  uint64_t minimum = 0;  // bytes the size test asks for
  std::string_view malformed;
  Malformed place = Malformed::kUnderTitle;
  std::span<const FieldSpec> fields;
  // Where the layer ends: header offset + headerEnd (at most the frame length), or the frame
  // length when 0 (a "Data" line runs to it).
  uint64_t headerEnd = 0;
};

void DecodeLeafHeader(const DecodeCall& call, const LeafHeaderLayout& layout);

}  // namespace decode
