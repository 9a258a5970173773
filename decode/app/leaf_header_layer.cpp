/*
 * Runs a leaf decoder from its table; the title comes before the size test, so a short frame still
 * shows which protocol it was.
 */
#include "decode/app/leaf_header_layer.h"

#include <algorithm>
#include <string>

namespace decode {

void DecodeLeafHeader(const DecodeCall& call, const LeafHeaderLayout& layout) {
  LayerBuilder layer(call, std::string(layout.title));
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(layout.minimum, layout.malformed, layout.place)) return;
  layer.AddFields(layout.fields);
  // With the header at 34 and headerEnd 8 the layer ends at 42, or at 40 in a 40-byte frame.
  layer.SetLayerEnd(layout.headerEnd == 0
                        ? layer.FrameLength()
                        : std::min(layer.Offset() + layout.headerEnd, layer.FrameLength()));
}

}  // namespace decode
