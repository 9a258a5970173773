// SMTP: every line of the payload; a reply line with its code and parameter, a request line
// with the command in force and its parameter (the command carries over to the lines after it).
#include <optional>
#include <string_view>

#include "decode/app/text_lines.h"
#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"

namespace decode {

namespace {

constexpr int64_t kCommandLetters = 4;

std::string Shown(std::string_view text) { return EscapeControlChars(ShownText(text)); }

void AddReplies(LayerBuilder& layer, const std::vector<TextLine>& lines) {
  for (const TextLine& line : lines) {
    const std::string_view text = line.text;
    const NodeId response = layer.AddLine("Response : " + Shown(text));
    const int64_t t = TextLength(text);
    if (t <= 3 || text.find('-') != 3) continue;
    const std::optional<uint32_t> code = ThreeDigitCode(text);
    if (!code) continue;
    layer.AddChildLine(response, "Response Code: " + DecimalText(*code));
    layer.AddChildLine(response, "Response Parameter: " + Shown(CharsFrom(text, 5, t - 5)));
  }
}

bool StartsWithFourLetters(std::string_view text) {
  for (int64_t i = 0; i < kCommandLetters; ++i) {
    if (!IsLetter(static_cast<uint8_t>(text[static_cast<size_t>(i)]))) return false;
  }
  return true;
}

// A request: the command and parameter in force, and whether lines show as commands. Before
// the first line that sets the mode, lines show as message lines.
struct RequestState {
  std::string command;
  std::string parameter;
  bool commandMode = false;
  bool stop = false;  // after a four-letter command without argument (DATA ...)

  void Take(std::string_view text) {
    const int64_t t = TextLength(text);
    if (t <= 3) return;
    if (!StartsWithFourLetters(text)) {
      commandMode = false;
      return;
    }
    // Six characters are the four letters and the CR escape.
    if (t == 6) {
      command = text.substr(0, kCommandLetters);
      parameter.clear();
      commandMode = true;
      stop = true;
    } else if (text[kCommandLetters] == ' ') {
      command = text.substr(0, kCommandLetters);
      parameter = CharsFrom(text, 6, t - 6);
      commandMode = true;
    }
  }
};

void AddRequests(LayerBuilder& layer, const std::vector<TextLine>& lines) {
  RequestState state;
  for (const TextLine& line : lines) {
    state.Take(line.text);
    if (!state.commandMode) {
      layer.AddLine("Message : " + Shown(line.text));
    } else {
      const NodeId command = layer.AddLine("Command : " + Shown(line.text));
      layer.AddChildLine(command, "Command : " + state.command);
      if (!state.parameter.empty()) {
        layer.AddChildLine(command, "Request Parameter : " + Shown(state.parameter));
      }
    }
    if (state.stop) return;
  }
}

}  // namespace

void DecodeSMTP(const DecodeCall& call) {
  const std::vector<TextLine> lines = CutTextLines(call.frame, call.offset, kSmtpLines);
  LayerBuilder layer(call, "Simple Mail Transfer Protocol (SMTP)");
  layer.SetLayerStart(layer.Offset());
  layer.SetLayerEnd(layer.FrameLength());
  if (layer.Extra() != 0) {
    AddRequests(layer, lines);
  } else {
    AddReplies(layer, lines);
  }
}

}  // namespace decode
