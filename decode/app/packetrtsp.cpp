// RTSP as text: one "Data : " line per line of the payload, requests and responses alike.
#include "decode/app/text_lines.h"
#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"

namespace decode {

void DecodeRTSP(const DecodeCall& call) {
  const std::vector<TextLine> lines = CutTextLines(call.frame, call.offset, kRtspLines);
  LayerBuilder layer(call, "RTSP ( Real Time Streaming Protocol )");
  layer.SetLayerStart(layer.Offset());
  layer.SetLayerEnd(layer.FrameLength());
  for (const TextLine& line : lines) layer.AddLine("Data : " + EscapeControlChars(line.text));
}

}  // namespace decode
