// RTSP as text: one "Data : " line per line of the payload, requests and responses alike.
#include "capture/decode/decoders.h"
#include "capture/decode/field_text.h"
#include "capture/decode/layer_builder.h"
#include "decode/app/text_lines.h"

namespace decode {

void DecodeRTSP(const DecodeCall& call) {
  const std::vector<TextLine> lines = CutTextLines(call.frame, call.offset, kRtspLines);
  LayerBuilder layer(call, "RTSP ( Real Time Streaming Protocol )");
  layer.SetLayerStart(layer.Offset());
  layer.SetLayerEnd(layer.FrameLength());
  for (const TextLine& line : lines) layer.AddLine("Data : " + EscapeControlChars(line.text));
}

}  // namespace decode
