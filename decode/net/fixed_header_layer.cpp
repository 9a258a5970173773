#include "decode/net/fixed_header_layer.h"

#include <string>

namespace decode {

void DecodeFixedHeader(const DecodeCall& call, const FixedHeaderLayout& layout) {
  LayerBuilder layer(call, std::string(layout.title));
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(layout.minimum, layout.malformed, layout.place)) return;
  layer.AddFields(layout.fields);
  layer.SetLayerEnd(layout.end == LayerEnd::kHeaderEnd ? layer.Offset() + layout.minimum
                                                       : layer.FrameLength());
  layer.WriteCount();
}

}  // namespace decode
