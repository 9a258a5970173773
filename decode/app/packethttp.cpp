// HTTP as text: a request shows its request line with the method, then each header line up to
// a line that opens with a separator, which stands for the rest as one "Datas" line; anything
// else (responses too) is one "Datas" line.
#include <array>
#include <string_view>

#include "decode/app/text_lines.h"
#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"

namespace decode {

namespace {

bool IsRequestMethod(std::string_view word) {
  static constexpr std::array<std::string_view, 26> kMethods = {
      "GET",       "PUT",       "ICY",       "COPY",       "HEAD",        "LOCK",    "MOVE",
      "POLL",      "POST",      "BCOPY",     "BMOVE",      "MKCOL",       "TRACE",   "DELETE",
      "SEARCH",    "UNLOCK",    "NOTIFY",    "BDELETE",    "CONNECT",     "OPTIONS", "PROPFIND",
      "SUBSCRIBE", "PROPPATCH", "BPROPFIND", "BPROPPATCH", "UNSUBSCRIBE",
  };
  for (std::string_view method : kMethods) {
    if (method == word) return true;
  }
  return false;
}

bool IsSeparator(char c) {
  return std::string_view("()<>@,;:\"/[]?={} ").find(c) != std::string_view::npos;
}

std::string DatasLine(uint64_t bytes) { return "Datas (" + DecimalText(bytes) + " bytes)"; }

}  // namespace

void DecodeHTTP(const DecodeCall& call) {
  const std::vector<TextLine> lines = CutTextLines(call.frame, call.offset, kHttpLines);
  LayerBuilder layer(call, "HTTP ( Hyper Text Transfer Protocol )");
  const uint64_t h = layer.Offset();
  const uint64_t n = layer.FrameLength();
  layer.SetLayerStart(h);
  layer.SetLayerEnd(n);
  const std::string_view first = lines.empty() ? std::string_view() : lines[0].text;
  const std::string_view method = first.substr(0, first.find(' '));
  if (!IsRequestMethod(method)) {
    layer.AddField(DatasLine(n > h ? n - h : 0), layer.Clamped(h, n));
    return;
  }
  // A line's byte count is the payload bytes it spans, its CR and LF included.
  const NodeId requestLine = layer.AddField(lines[0].text, {lines[0].start, lines[0].end});
  layer.AddChildLine(requestLine, "Request Method: " + std::string(method));
  for (size_t m = 1; m < lines.size(); ++m) {
    const TextLine& line = lines[m];
    if (IsSeparator(line.text.front())) {
      layer.AddField(DatasLine(n - line.end), {line.start, n});
      break;
    }
    layer.AddField(line.text, {line.start, line.end});
  }
  layer.WriteCount();
}

}  // namespace decode
