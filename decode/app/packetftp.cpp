// FTP: the first line of the payload with its command and argument (request) or its reply code
// and argument (reply).
#include <optional>
#include <string_view>
#include <utility>

#include "decode/app/text_lines.h"
#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"

namespace decode {

namespace {

// The end marker "\r\n" of every line, as the positions count it.
constexpr int64_t kMarker = 4;

// A code outside the list gives an empty text, and the caller still adds the number: 299 shows as
// "Response code:  (299)", with two blanks.
std::string FtpReplyText(uint32_t code) {
  static constexpr std::pair<uint16_t, std::string_view> kReplies[] = {
      {110, "Restart marker reply"},
      {120, "Service ready in nnn minutes"},
      {125, "Data connection already open; transfer starting"},
      {150, "File status okay; about to open data connection"},
      {200, "Command okay"},
      {202, "Command not implemented, superfluous at this site"},
      {211, "System status, or system help reply"},
      {212, "Directory status"},
      {213, "File status"},
      {214, "Help message"},
      {215, "NAME system type"},
      {220, "Service ready for new user"},
      {221, "Service closing control connection"},
      {225, "Data connection open; no transfer in progress"},
      {226, "Closing data connection"},
      {227, "Entering Passive Mode"},
      {230, "User logged in, proceed"},
      {250, "Requested file action okay, completed"},
      {257, "PATHNAME created"},
      {331, "User name okay, need password"},
      {332, "Need account for login"},
      {350, "Requested file action pending further information"},
      {421, "Service not available, closing control connection"},
      {425, "Can't open data connection"},
      {426, "Connection closed; transfer aborted"},
      {450, "Requested file action not taken"},
      {451, "Requested action aborted: local error in processing"},
      {452, "Requested action not taken. Insufficient storage space in system"},
      {500, "Syntax error, command unrecognized"},
      {501, "Syntax error in parameters or arguments"},
      {502, "Command not implemented"},
      {503, "Bad sequence of commands"},
      {504, "Command not implemented for that parameter"},
      {530, "Not logged in"},
      {532, "Need account for storing files"},
      {550, "Requested action not taken: File unavailable"},
      {551, "Requested action aborted: page type unknown"},
      {552, "Requested file action aborted: Exceeded storage allocation"},
      {553, "Requested action not taken: File name not allowed"},
  };
  for (const auto& [number, text] : kReplies) {
    if (number == code) return std::string(text);
  }
  return {};
}

// Positions passed to CharsFrom count from 1, and the text's length includes the four characters
// of the end marker. For "USER bob" plus marker, t is 12 and p is 5: the command is the 5
// characters from 1, "USER ", and the argument the 12 - 5 - 4 = 3 characters from 6, "bob".
void AddRequest(LayerBuilder& layer, NodeId line, std::string_view text) {
  // Signed on purpose of the arithmetic below: an empty text makes the count 0 - 4 = -4, which an
  // unsigned type would wrap to a huge number.
  const int64_t t = TextLength(text);
  const size_t blank = text.find(' ');
  // A command alone, such as "QUIT", gets no argument line at all; its count is 8 - 4 = 4.
  if (blank == std::string_view::npos) {
    layer.AddChildLine(line, "Request command: " + CharsFrom(text, 1, t - kMarker));
    return;
  }
  // The command keeps its blank.
  const auto p = static_cast<int64_t>(blank) + 1;
  layer.AddChildLine(line, "Request command: " + CharsFrom(text, 1, p));
  layer.AddChildLine(line, "Request arg    : " + CharsFrom(text, p + 1, t - p - kMarker));
}

void AddReply(LayerBuilder& layer, NodeId line, std::string_view text) {
  const std::optional<uint32_t> code = ThreeDigitCode(text);
  // Without a three-digit code both lines are still written, so a reply has two child lines in
  // either case.
  if (!code) {
    layer.AddChildLine(line, "Response code: Unknown");
    layer.AddChildLine(line, "Response arg : Unknown");
    return;
  }
  layer.AddChildLine(line,
                     "Response code: " + FtpReplyText(*code) + " (" + DecimalText(*code) + ")");
  // Starts at position 5 to skip the three digits and the character after them. The 8 is those 4
  // plus the 4 of the end marker: "230 Logged in" with its marker has length 17, leaving 9
  // characters, "Logged in".
  layer.AddChildLine(line, "Response arg : " + CharsFrom(text, 5, TextLength(text) - 8));
}

}  // namespace

void DecodeFTP(const DecodeCall& call) {
  const std::vector<TextLine> lines = CutTextLines(call.frame, call.offset, kFtpPop3Lines);
  LayerBuilder layer(call, "File Transfer Protocol (FTP)");
  const uint64_t h = layer.Offset();
  const uint64_t n = layer.FrameLength();
  layer.SetLayerStart(h);
  layer.SetLayerEnd(n);
  // With no line cut, the text is empty and the layer still gets its field and at least one child
  // line.
  const std::string_view text = lines.empty() ? std::string_view() : lines[0].text;
  // The field shows the first line only, but its range covers the payload up to the frame end.
  const NodeId line = layer.AddField(std::string(text), layer.Clamped(h, n));
  // The caller chooses the direction through the extra value: nonzero means a request, 0 a reply.
  // The text itself is not examined to tell them apart.
  if (layer.Extra() != 0) {
    AddRequest(layer, line, text);
  } else {
    AddReply(layer, line, text);
  }
}

}  // namespace decode
