#pragma once
// The whole layer of a decoder whose header is one constant table: title, layer start, size
// test with the malformed line where the decoder puts it, the table's lines, layer end and
// count. Every line of such a table has a range, so the count is F plus the table's lines.

#include <cstdint>
#include <span>
#include <string_view>

#include "decode/core/decoder.h"
#include "decode/core/field_spec.h"
#include "decode/core/layer_builder.h"

namespace decode {

// Where the layer ends once the header fitted.
enum class LayerEnd : uint8_t {
  kHeaderEnd,  // the header offset plus the header's size
  kFrameEnd,   // the frame length (a "Data" line runs to it)
};

struct FixedHeaderLayout {
  std::string_view title;
  uint64_t minimum = 0;
  std::string_view malformed;
  Malformed place = Malformed::kUnderTitle;
  std::span<const FieldSpec> fields;
  LayerEnd end = LayerEnd::kFrameEnd;
  // kHeaderEnd: the header's size when it is more than the size test asks for (0: minimum);
  // the layer end is then at most the frame length.
  uint64_t headerSize = 0;
  bool writesCount = true;  // the leaves above TCP and UDP leave the count to their callers
};

void DecodeFixedHeader(const DecodeCall& call, const FixedHeaderLayout& layout);

}  // namespace decode
