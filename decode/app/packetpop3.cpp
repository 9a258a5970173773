// POP3: the first line of the payload with its word and argument; a reply that is not a status
// line shows as one "Data" line.
#include <algorithm>
#include <string_view>

#include "decode/app/text_lines.h"
#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"

namespace decode {

namespace {

// The end marker "\r\n" of every line, as the positions count it.
constexpr int64_t kMarker = 4;

bool Pop3LineIsData(std::string_view text) {
  return !text.starts_with("+OK") && !text.starts_with("-ERR");
}

// The characters before the first blank, and never the end marker.
int64_t Pop3WordLength(std::string_view text) {
  const int64_t beforeMarker = std::max<int64_t>(TextLength(text) - kMarker, 0);
  const size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return beforeMarker;
  return std::min(static_cast<int64_t>(blank), beforeMarker);
}

}  // namespace

void DecodePOP3(const DecodeCall& call) {
  const std::vector<TextLine> lines = CutTextLines(call.frame, call.offset, kFtpPop3Lines);
  LayerBuilder layer(call, "Post Office Protocol Version3 (POP3)");
  const uint64_t h = layer.Offset();
  const uint64_t n = layer.FrameLength();
  layer.SetLayerStart(h);
  layer.SetLayerEnd(n);
  const std::string_view text = lines.empty() ? std::string_view() : lines[0].text;
  const bool request = layer.Extra() != 0;
  if (!request && Pop3LineIsData(text)) {
    layer.AddLine("Data (" + DecimalText(n > h ? n - h : 0) + " bytes)");
    return;
  }
  const int64_t w = Pop3WordLength(text);
  const int64_t t = TextLength(text);
  const std::string word = CharsFrom(text, 1, w);
  const std::string argument = CharsFrom(text, w + 2, t - w - 5);
  const NodeId line = layer.AddLine(std::string(text));
  layer.AddChildLine(line, (request ? "Request    : " : "Response    : ") + word);
  layer.AddChildLine(line, (request ? "Request Arg: " : "Response Arg: ") + argument);
}

}  // namespace decode
