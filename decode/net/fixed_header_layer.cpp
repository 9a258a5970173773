/*
 * Builds a whole layer from one constant layout; the field lines, layer end and count follow only
 * when the size test passes, so a short header stops after the test.
 */
#include "decode/net/fixed_header_layer.h"

#include <algorithm>
#include <string>

namespace decode {

void DecodeFixedHeader(const DecodeCall& call, const FixedHeaderLayout& layout) {
  LayerBuilder layer(call, std::string(layout.title));
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(layout.minimum, layout.malformed, layout.place)) return;
  layer.AddFields(layout.fields);
  const uint64_t headerSize = layout.headerSize != 0 ? layout.headerSize : layout.minimum;
  // The cap matters when headerSize exceeds the tested minimum, because the frame may then end
  // inside the header.
  layer.SetLayerEnd(layout.end == LayerEnd::kHeaderEnd
                        ? std::min(layer.Offset() + headerSize, layer.FrameLength())
                        : layer.FrameLength());
  if (layout.writesCount) layer.WriteCount();
}

}  // namespace decode
