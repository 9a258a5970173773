// The text decoders against tshark: HTTP requests (also over UDP 1031 as SSDP), FTP, SMTP and
// POP3 requests, Telnet commands and data, and the first line of RTSP.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "tests/decode/oracle/oracle_harness.h"
#include "tests/decode/transport_frames.h"

namespace {

using namespace decodetest;

// Four characters, backslash, r, backslash, n, and not the two control bytes. It is matched
// against the decoded text, where line ends are already escaped, while the test payloads below
// hold real CR and LF bytes.
constexpr std::string_view kMarker = "\\r\\n";  // our escaped CR LF, tshark's as well

// HTTP: header lines are the lines with a colon that are not the request line.
bool IsRequestLine(const std::string& value) { return value.find(" HTTP/") != std::string::npos; }

// The request line must be ruled out first, because a URI may hold a colon of its own. A line
// without a colon, such as the blank line that ends the headers, gives nullopt.
std::optional<std::string> HeaderLine(const std::string& value) {
  if (IsRequestLine(value) || value.find(':') == std::string::npos) return std::nullopt;
  return value;
}

// Counts words from 0 and returns the one asked for, without the line's end marker. The line must
// hold at least as many blanks as the index: when find gives npos, adding 1 wraps start to 0 and
// the first word would be returned.
std::optional<std::string> RequestWord(const std::string& value, size_t word) {
  if (!IsRequestLine(value) || !value.ends_with(kMarker)) return std::nullopt;
  const std::string line = value.substr(0, value.size() - kMarker.size());
  size_t start = 0;
  // For "GET /a?b=1 HTTP/1.1" and word 1, the blank at 3 puts start at 4, the next blank is at 10,
  // and the six characters between are "/a?b=1". For word 2 start is 11 and no blank follows, so
  // the count is huge and substr clips it to the end of the line.
  for (size_t i = 0; i < word; ++i) start = line.find(' ', start) + 1;
  return line.substr(start, line.find(' ', start) - start);
}

std::optional<std::string> RequestUri(const std::string& value) { return RequestWord(value, 1); }
std::optional<std::string> RequestVersion(const std::string& value) {
  return RequestWord(value, 2);
}

// Matches the header name without regard to case, so "Host: " and "HOST: " both count, and returns
// what stands between the name and the end marker.
std::optional<std::string> HostValue(const std::string& value) {
  constexpr std::string_view kHost = "host: ";
  // The value needs at least 6 + 4 characters. This keeps the index of the loop below inside the
  // string and the length passed to substr from wrapping below zero.
  if (value.size() < kHost.size() + kMarker.size() || !value.ends_with(kMarker))
    return std::nullopt;
  for (size_t i = 0; i < kHost.size(); ++i) {
    // kHost is lower case, so only the value's side is folded. The cast matters because tolower is
    // undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(value[i])) != kHost[i]) return std::nullopt;
  }
  // With "Host: x" and its marker the size is 11, so 11 - 6 - 4 leaves one character, "x".
  return value.substr(kHost.size(), value.size() - kHost.size() - kMarker.size());
}

// Our lines always end in the CR LF marker; tshark's keep a lone LF as it is.
std::optional<std::string> LfHeaderLine(const std::string& value) {
  std::optional<std::string> line = HeaderLine(value);
  // Removes only the first two characters of the marker, the escaped CR, and leaves the escaped LF
  // in place. A line that HeaderLine rejected stays nullopt.
  if (line && line->ends_with(kMarker)) line->replace(line->size() - kMarker.size(), 2, "");
  return line;
}

// Tells HttpTable how to treat http.request.line: compare it as it stands, compare it with the
// escaped CR removed, or list it as skipped.
enum class HeaderLines { kCrLf, kLfOnly, kNone };

// Over SSDP tshark names the header fields it knows but gives no header lines.
OracleTable HttpTable(HeaderLines headerLines) {
  // The rows with an empty label have no label text to tell them apart, so each relies on its
  // ourValue function to pick out its own lines and return nullopt for the others. The SSDP entry
  // in decodeAs is present for TCP frames too; it names only UDP port 1031.
  OracleTable table = {
      .tsharkProto = "http",
      .layerTitles = {"HTTP ( Hyper Text Transfer Protocol )"},
      .fields =
          {
              {.label = "Request Method: ",
               .tsharkField = "http.request.method",
               .kind = OracleValue::kText,
               .compareRange = false,
               .level = 2},
              {.label = "",
               .tsharkField = "http.request.uri",
               .kind = OracleValue::kText,
               .compareRange = false,
               .ourValue = RequestUri},
              {.label = "",
               .tsharkField = "http.request.version",
               .kind = OracleValue::kText,
               .compareRange = false,
               .ourValue = RequestVersion},
              {.label = "",
               .tsharkField = "http.host",
               .kind = OracleValue::kText,
               .compareRange = false,
               .ourValue = HostValue},
          },
      .skipped =
          {
              {"http.user_agent", "the header lines are shown whole, not parsed"},
              {"http.content_length_header", "the header lines are shown whole, not parsed"},
              {"http.file_data", "the body is counted in a Datas line, not shown"},
              {"http.request.full_uri", "tshark's own composition of host and uri"},
              {"http.request", "tshark's marker of a request"},
              {"http.response", "responses are one Datas line"},
          },
      .decodeAs = {"udp.port==1031,ssdp"},
  };
  // Exactly one of the two lists receives http.request.line, so it is never both compared and
  // skipped. Unlike the four rows above, this one leaves compareRange at its default.
  if (headerLines != HeaderLines::kNone) {
    table.fields.push_back(
        {.label = "",
         .tsharkField = "http.request.line",
         .kind = OracleValue::kText,
         .ourValue = headerLines == HeaderLines::kCrLf ? HeaderLine : LfHeaderLine});
  } else {
    table.skipped.push_back({"http.request.line", "SSDP: tshark shows no header lines"});
  }
  return table;
}

// FTP keeps the blank after the command.
std::optional<std::string> WithoutTrailingBlank(const std::string& value) {
  // Drops one blank at most, so "USER " becomes "USER". Text without a blank at the end, the empty
  // string included, comes back unchanged.
  return value.ends_with(' ') ? value.substr(0, value.size() - 1) : value;
}

// Only the command row needs its text adjusted; the argument is compared as the decoder shows it.
const OracleTable kFtp = {
    .tsharkProto = "ftp",
    .layerTitles = {"File Transfer Protocol (FTP)"},
    .fields =
        {
            {.label = "Request command: ",
             .tsharkField = "ftp.request.command",
             .kind = OracleValue::kText,
             .compareRange = false,
             .level = 2,
             .ourValue = WithoutTrailingBlank},
            {.label = "Request arg    : ",
             .tsharkField = "ftp.request.arg",
             .kind = OracleValue::kText,
             .compareRange = false,
             .level = 2},
        },
    .skipped =
        {
            {"ftp.request", "tshark's marker of a request"},
            {"ftp.response.code", "replies are decoded only when called with flag 0"},
            {"ftp.command", "tshark's link to the command of a reply"},
        },
};

// SMTP: the parameter ends with the backslash of the line's end escape (only the last
// character of the text is dropped).
std::optional<std::string> WithoutEscapeBackslash(const std::string& value) {
  return value.ends_with('\\') ? value.substr(0, value.size() - 1) : value;
}

const OracleTable kSmtp = {
    .tsharkProto = "smtp",
    .layerTitles = {"Simple Mail Transfer Protocol (SMTP)"},
    .fields =
        {
            {.label = "Command : ",
             .tsharkField = "smtp.req.command",
             .kind = OracleValue::kText,
             .compareRange = false,
             .level = 2},
            {.label = "Request Parameter : ",
             .tsharkField = "smtp.req.parameter",
             .kind = OracleValue::kText,
             .compareRange = false,
             .level = 2,
             .ourValue = WithoutEscapeBackslash},
        },
    .skipped =
        {
            {"smtp.command_line", "the line is shown with its escapes"},
            {"smtp.req", "tshark's marker of a request"},
            {"smtp.response.code", "replies are decoded only when called with flag 0"},
        },
};

// Neither row has an ourValue function: command and argument must equal tshark's text as they are
// shown.
const OracleTable kPop3 = {
    .tsharkProto = "pop",
    .layerTitles = {"Post Office Protocol Version3 (POP3)"},
    .fields =
        {
            {.label = "Request    : ",
             .tsharkField = "pop.request.command",
             .kind = OracleValue::kText,
             .compareRange = false,
             .level = 2},
            {.label = "Request Arg: ",
             .tsharkField = "pop.request.parameter",
             .kind = OracleValue::kText,
             .compareRange = false,
             .level = 2},
        },
    .skipped =
        {
            {"pop.request", "the line is shown with its escapes"},
            {"pop.response.indicator", "replies are decoded only when called with flag 0"},
        },
};

// Telnet: our command texts back to their numbers.
// clang-format off
constexpr std::pair<std::string_view, uint8_t> kTelnetVerbs[] = {
    {"Will ", 251}, {"Won't ", 252}, {"Do ", 253}, {"Don't ", 254}};
// These commands stand alone with no option after them, so TelnetCommand compares the whole text
// and not just its start.
constexpr std::pair<std::string_view, uint8_t> kTelnetCommands[] = {
    {"No Operation", 241}, {"Are You There?", 246}, {"Go Ahead", 249}};
// A verb with an option that is not listed here still gives a command number, but TelnetOption
// returns nullopt for it. A test frame with a new option therefore needs an entry here.
constexpr std::pair<std::string_view, uint8_t> kTelnetOptions[] = {
    {"Echo", 1}, {"Suppress Go Ahead", 3}, {"Terminal Type", 24},
    {"Negotiate About Window Size", 31}, {"Linemode", 34}};

// Verbs are matched by prefix because the option's name follows them: "Will Echo" gives "251". The
// blank at the end of each verb keeps "Do " from matching "Don't Linemode", so the order of the
// table does not matter.
std::optional<std::string> TelnetCommand(const std::string& value) {
  for (const auto& [verb, number] : kTelnetVerbs) {
    if (value.starts_with(verb)) return std::to_string(number);
  }
  for (const auto& [name, number] : kTelnetCommands) {
    if (value == name) return std::to_string(number);
  }
  return std::nullopt;
}

// Cuts off the verb and looks up the rest: "Won't Linemode" loses six characters and "Linemode"
// gives "34". A command without a verb, such as "Go Ahead", has no option and gives nullopt.
std::optional<std::string> TelnetOption(const std::string& value) {
  for (const auto& [verb, unused] : kTelnetVerbs) {
    if (!value.starts_with(verb)) continue;
    for (const auto& [name, number] : kTelnetOptions) {
      if (value.substr(verb.size()) == name) return std::to_string(number);
    }
  }
  return std::nullopt;
}

// Two rows read the same label, because one line of ours holds two of tshark's fields. The bytes
// FF FD 01, shown as "Do Echo", must give 253 for telnet.cmd and 1 for telnet.subcmd.
const OracleTable kTelnet = {
    .tsharkProto = "telnet",
    .layerTitles = {"Telnet"},
    .fields =
        {
            {.label = "Command: ", .tsharkField = "telnet.cmd", .compareRange = false,
             .ourValue = TelnetCommand},
            {.label = "Command: ", .tsharkField = "telnet.subcmd", .compareRange = false,
             .ourValue = TelnetOption},
            {.label = "Data : ", .tsharkField = "telnet.data", .kind = OracleValue::kText,
             .compareRange = false},
        },
    .skipped =
        {
            {"telnet.naws_subopt.width", "subnegotiation bytes are skipped"},
            {"telnet.string_subopt.value", "subnegotiation bytes are skipped"},
        },
};
// clang-format on

// RTSP: the first line is shown up to its CR; tshark's request line ends with CR LF.
std::optional<std::string> RtspRequestLine(const std::string& value) {
  // Only a line with " RTSP/" that ends in the escaped CR is taken, so a header line such as CSeq
  // gives nullopt.
  if (value.find(" RTSP/") == std::string::npos || !value.ends_with("\\r")) return std::nullopt;
  return value + "\\n";
}

const OracleTable kRtsp = {
    .tsharkProto = "rtsp",
    .layerTitles = {"RTSP ( Real Time Streaming Protocol )"},
    .fields =
        {
            {.label = "Data : ",
             .tsharkField = "rtsp.request",
             .kind = OracleValue::kText,
             .compareRange = false,
             .ourValue = RtspRequestLine},
        },
    .skipped =
        {
            {"rtsp.method", "the request line is shown whole, not parsed"},
            {"rtsp.url", "the request line is shown whole, not parsed"},
            {"rtsp.response", "responses are shown as text lines like requests"},
        },
};

// Each frame its own stream, so tshark takes none for a retransmission.
std::vector<Bytes> TextFrames(uint16_t port, const std::vector<std::string>& payloads) {
  std::vector<Bytes> frames;
  // The first payload gets source port 3000, the second 3001 and so on. The sequence number is
  // left at its default in each frame, so only the port separates the streams.
  uint16_t source = 3000;
  for (const std::string& payload : payloads) {
    frames.push_back(TcpFrame({.destination = port, .source = source++}, TextBytes(payload)));
  }
  return frames;
}

// Checks the table's field names before it compares frames. Both steps record failures without
// stopping, so one run reports the bad names and each mismatch.
void ExpectNoMismatch(const OracleTable& table, const std::vector<Bytes>& frames) {
  EXPECT_EQ(UnknownTsharkFields(table), std::vector<std::string>{});
  for (const std::string& fault : CompareWithTshark(table, frames)) ADD_FAILURE() << fault;
}

TEST(TextOracle, HttpRequestsOverTcpAndUdp) {
  ExpectNoMismatch(HttpTable(HeaderLines::kCrLf),
                   TextFrames(80, {"GET /a?b=1 HTTP/1.1\r\nHost: x\r\nUser-Agent: u\r\n\r\n",
                                   "POST /form HTTP/1.0\r\nContent-Length: 3\r\n\r\nabc",
                                   "PUT /f HTTP/1.1\r\nHost: y\r\n\r\n"}));
  // Lines ended by LF alone: their ranges hold the bytes they span.
  ExpectNoMismatch(HttpTable(HeaderLines::kLfOnly),
                   TextFrames(80, {"GET /lf HTTP/1.0\nHost: z\nAccept: */*\n\n"}));
  // TextFrames builds TCP only, so the UDP frames are put together here. Their port, 1031, must
  // stay the one named in HttpTable's decodeAs entry.
  std::vector<Bytes> frames;
  frames.push_back(
      UdpFrame(1031, TextBytes("SUBSCRIBE /ev HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\n\r\n")));
  frames.push_back(UdpFrame(1031, TextBytes("NOTIFY * HTTP/1.1\r\nNT: upnp:rootdevice\r\n\r\n")));
  ExpectNoMismatch(HttpTable(HeaderLines::kNone), frames);
}

TEST(TextOracle, FtpSmtpAndPop3Requests) {
  ExpectNoMismatch(kFtp, TextFrames(21, {"USER anonymous\r\n", "PASS guest@\r\n", "RETR a.txt\r\n",
                                         "CWD /pub/x\r\n"}));
  // Lines ended by LF alone: one line each, as tshark has them.
  ExpectNoMismatch(
      kSmtp, TextFrames(25, {"MAIL FROM:<a@b.c>\n", "RCPT TO:<d@e.f>\n", "HELO mail.example\n"}));
  ExpectNoMismatch(kPop3, TextFrames(110, {"USER bob\r\n", "PASS secret\r\n", "RETR 1\r\n"}));
}

TEST(TextOracle, TelnetCommandsAndData) {
  std::vector<Bytes> frames;
  // The payloads cover a single command, two commands in a row, a command followed by text, text
  // alone, and the two refusing verbs. In the last one 0xFC 0x22 is 252 with option 34, and 0xFE
  // 0x1F is 254 with option 31.
  const std::vector<Bytes> payloads = {
      {0xFF, 0xFD, 0x01},
      {0xFF, 0xFB, 0x01, 0xFF, 0xFD, 0x03},
      {0xFF, 0xFD, 0x18, 'l', 'o', 'g', 'i', 'n', ':', ' ', '\r', '\n'},
      {'u', 's', 'e', 'r', '\r', '\n'},
      {0xFF, 0xFC, 0x22, 0xFF, 0xFE, 0x1F},
  };
  // TextFrames takes strings, so these byte payloads need their own loop, with a new source port
  // for each frame as there.
  uint16_t source = 4000;
  for (const Bytes& payload : payloads) {
    frames.push_back(TcpFrame({.destination = 23, .source = source++}, payload));
  }
  ExpectNoMismatch(kTelnet, frames);
}

TEST(TextOracle, RtspRequestLine) {
  ExpectNoMismatch(kRtsp, TextFrames(554, {"OPTIONS rtsp://a/ RTSP/1.0\r\nCSeq: 1\r\n\r\n",
                                           "DESCRIBE rtsp://h/s RTSP/1.0\r\nCSeq: 2\r\n\r\n"}));
}

}  // namespace
