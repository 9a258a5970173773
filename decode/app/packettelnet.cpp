// Telnet: data lines as "Data : " lines, each IAC sequence as one command line with its option.
#include <array>
#include <cstdio>
#include <string_view>

#include "decode/app/text_lines.h"
#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/name_list.h"

namespace decode {

namespace {

constexpr char kIac = static_cast<char>(0xFF);

std::string TelnetOptionName(uint8_t option) {
  static constexpr std::array<std::string_view, 50> kNames = {
      "Binary Transmission",
      "Echo",
      "Reconnection",
      "Suppress Go Ahead",
      "Approx Message Size Negotiation",
      "STATUS",
      "Timing Mark",
      "Remote Controlled Trans and Echo",
      "Output Line Width",
      "Output Page Size",
      "Negotiate About Output Carriage-Return Disposition",
      "Negotiate About Output Horizontal Tabstops",
      "Negotiate About Output Horizontal Tab Disposition",
      "Negotiate About Output Formfeed Disposition",
      "Negotiate About Vertical Tabstops",
      "Negotiate About Output Vertcial Tab Disposition",
      "Negotiate About Output Linefeed Disposition",
      "Extended ASCII",
      "Logout",
      "Byte Macro",
      "Data Entry Terminal",
      "SUPDUP",
      "SUPDUP Output",
      "Send Location",
      "Terminal Type",
      "End of Record",
      "TACACS User Identification",
      "Output Marking",
      "Terminal Location Number",
      "Telnet 3270 Regime",
      "X.3 PAD",
      "Negotiate About Window Size",
      "Terminal Speed",
      "Remote Flow Control",
      "Linemode",
      "X Display Location",
      "Environment Option",
      "Authentication Option",
      "Encryption Option",
      "New Environment Option",
      "TN3270E",
      "XAUTH",
      "CHARSET",
      "Telnet Remote Serial Port",
      "Com Port Control Option",
      "Telnet Suppress Local Echo",
      "Telnet Start TLS",
      "KERMIT RFC 2840",
      "SEND-URL",
      "FORWARD_X",
  };
  static constexpr NamedValue kHighNames[] = {
      {138, "TELOPT PRAGMA LOGON"},
      {139, "TELOPT SSPI LOGON"},
      {140, "TELOPT PRAGMA HEARTBEAT"},
      {255, "Extended-Options-List"},
  };
  if (option < kNames.size()) return std::string(kNames[option]);
  return NameFromList(kHighNames, option, "");
}

std::string TelnetCommandText(uint8_t command, uint8_t option) {
  static constexpr std::array<std::string_view, 14> kCommands = {
      "Command: End of File",       "Command: Suspend Current Process",
      "Command: Abort Process",     "Command: End of Record",
      "Command: Suboption End",     "Command: No Operation",
      "Command: Data Mark",         "Command: Break",
      "Command: Interrupt Process", "Command: Abort Output",
      "Command: Are You There?",    "Command: Escape Character",
      "Command: Erase Line",        "Command: Go Ahead",
  };
  static constexpr std::array<std::string_view, 4> kVerbs = {"Command: Will ", "Command: Won't ",
                                                             "Command: Do ", "Command: Don't "};
  if (command >= 236 && command <= 249) return std::string(kCommands[command - 236u]);
  if (command == 250) return {};
  if (command >= 251 && command <= 254) {
    return std::string(kVerbs[command - 251u]) + TelnetOptionName(option);
  }
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", command);
  return "Command: Unknown (0x" + std::string(hex) + ")";
}

// Position, counted from 1, of the first IAC of the text; 0 when it has none.
int64_t TelnetIacPosition(std::string_view text) {
  const size_t at = text.find(kIac);
  return at == std::string_view::npos ? 0 : static_cast<int64_t>(at) + 1;
}

// The character at a position counted from 1; 0 beyond the text.
uint8_t CharAt(std::string_view text, int64_t position) {
  if (position < 1 || position > TextLength(text)) return 0;
  return static_cast<uint8_t>(text[static_cast<size_t>(position - 1)]);
}

void AddData(LayerBuilder& layer, std::string_view text) {
  layer.AddLine("Data : " + EscapeControlChars(ShownText(text)));
}

// A line from its first IAC on: one command line per IAC; a round cuts the line after the
// command's option byte, so it takes at least two characters off.
void AddCommands(LayerBuilder& layer, std::string_view text) {
  int64_t p = 1;
  while (p != 0) {
    layer.AddLine(TelnetCommandText(CharAt(text, p + 1), CharAt(text, p + 2)));
    if (TextLength(text) - 3 < p + 2) return;
    text.remove_prefix(static_cast<size_t>(p + 1));
    p = TelnetIacPosition(text);
  }
  AddData(layer, text.substr(1));
}

}  // namespace

void DecodeTelnet(const DecodeCall& call) {
  const std::vector<TextLine> lines = CutTextLines(call.frame, call.offset, kTelnetLines);
  LayerBuilder layer(call, "Telnet");
  layer.SetLayerStart(layer.Offset());
  layer.SetLayerEnd(layer.FrameLength());
  for (const TextLine& line : lines) {
    const std::string_view text = line.text;
    const int64_t p = TelnetIacPosition(text);
    if (p == 0) {
      AddData(layer, text);
      continue;
    }
    if (p > 1) AddData(layer, text.substr(0, static_cast<size_t>(p - 1)));
    AddCommands(layer, text.substr(static_cast<size_t>(p - 1)));
  }
}

}  // namespace decode
