// The Telnet decoder (data lines and IAC command lines) and the RTSP decoder (one line a text
// line), through the TCP dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/decode/transport_frames.h"

namespace {

using namespace decodetest;

// The layer's lines after its title, without ranges (these decoders rank no lines).
std::vector<std::string> LayerLines(uint16_t port, const Bytes& payload, const std::string& title) {
  const std::string dump = DumpFrom(DumpOfFrame(TcpFrame(port, payload)), title);
  std::vector<std::string> lines;
  size_t at = dump.find('\n') + 1;
  while (at < dump.size() && dump.compare(at, 2, "  ") == 0) {
    const size_t end = dump.find('\n', at);
    std::string line = dump.substr(at + 2, end - at - 2);
    EXPECT_EQ(line.substr(line.size() - 2), "\t-") << line;
    lines.push_back(line.substr(0, line.size() - 2));
    at = end + 1;
  }
  return lines;
}

struct LinesCase {
  Bytes payload;
  std::vector<std::string> lines;
};

TEST(TelnetDecoder, CommandsAndData) {
  const LinesCase cases[] = {
      {{0xFF, 0xFD, 0x01}, {"Command: Do Echo"}},
      {{0xFF, 0xFB, 0x01, 0xFF, 0xFD, 0x03},
       {"Command: Will Echo", "Command: Do Suppress Go Ahead"}},
      {{0xFF, 0xFD, 0x01, '\r', '\n'}, {"Command: Do Echo", "Data : \\\\r\\\\n"}},
      {TextBytes("login: \r\n"), {"Data : login: \\\\r\\\\n"}},
      {{0xFF, 0xFA, 0x18, 0x01, 0xFF, 0xF0}, {"", "Command: Suboption End"}},
      {{0xFF, 0x05}, {"Command: Unknown (0x05)"}},
      {{0xFF, 0xFF}, {"Command: Unknown (0xff)"}},
      {{0xFF, 0xFC, 0xC8}, {"Command: Won't "}},
      {{0xFF, 0xFE, 0x8C}, {"Command: Don't TELOPT PRAGMA HEARTBEAT"}},
      {{0xFF, 0xFB, 0xFF}, {"Command: Will Extended-Options-List"}},
      {{'a', '\t', 'b', '\n'}, {"Data : a\\\\tb\\\\n"}},
      // An IAC inside a line: the data before it, then the rest as a line that starts with IAC.
      {{'a', 'b', 0xFF, 0xFB, 0x01, 0xFF, 0xFD, 0x03, 'x', 'y', 'z', '\n'},
       {"Data : ab", "Command: Will Echo", "Command: Do Suppress Go Ahead", "Data : xyz\\\\n"}},
      // An IAC as the last byte: its command and option beyond the text read 0.
      {{'a', 0xFF}, {"Data : a", "Command: Unknown (0x00)"}},
      {{'o', 'k', '\r', '\n', 0xFF, 0xF1}, {"Data : ok\\\\r\\\\n", "Command: No Operation"}},
  };
  for (const LinesCase& c : cases) EXPECT_EQ(LayerLines(23, c.payload, "Telnet"), c.lines);
  ExpectLinesInOrder(DumpOfFrame(TcpFrame(23, {0xFF, 0xF1})), {"Telnet\t[54,56) L=4", "count=24"});
  EXPECT_EQ(DumpOfFrame(TcpFrame(23, {})).find("Telnet"), std::string::npos);  // no payload
}

TEST(TelnetDecoder, EveryRoundTakesTwoCharacters) {
  Bytes commands;
  for (int i = 0; i < 800; ++i) commands.insert(commands.end(), {0xFF, 0xF1});
  const std::vector<std::string> lines = LayerLines(23, commands, "Telnet");
  // The line keeps 1,499 characters (749 pairs and an IAC) and its NUL. Each command without
  // an option takes the next IAC as its option, and the last round stops at four characters.
  ASSERT_EQ(lines.size(), 749u);
  EXPECT_EQ(lines.back(), "Command: No Operation");
}

TEST(RtspDecoder, LinesAtEveryCrAndLf) {
  const LinesCase cases[] = {
      {TextBytes("OPTIONS * RTSP/1.0\r\nCSeq: 1\r\n\r\n"),
       {"Data : OPTIONS * RTSP/1.0\\\\r", "Data : \\\\n", "Data : CSeq: 1\\\\r", "Data : \\\\n",
        "Data : \\\\r", "Data : \\\\n"}},
      {TextBytes("no line end"), {"Data : no line end"}},
      {{'A', 'B', 0, 'C', 'D'}, {"Data : AB\\\\000CD"}},
      {TextBytes("a\\b\n"), {"Data : a\\\\b\\\\n"}},
      {{'x', '\r', '\n', 0, 0, 0}, {"Data : x\\\\r", "Data : \\\\n"}},
      {TextBytes("ok\nabc\\"), {"Data : ok\\\\n"}},
      {{'a', '\t', 0x01, '\n'}, {"Data : a\\\\t\\\\001\\\\n"}},
      {TextBytes("RTSP/1.0 200 OK\n"), {"Data : RTSP/1.0 200 OK\\\\n"}},
  };
  for (const LinesCase& c : cases) EXPECT_EQ(LayerLines(554, c.payload, "RTSP ("), c.lines);
  ExpectLinesInOrder(DumpOfFrame(UdpFrame(554, {})),
                     {"RTSP ( Real Time Streaming Protocol )\t[42,42) L=4", "count=19"});
  std::string many;
  for (int i = 0; i < 60; ++i) many += "l\r\n";
  EXPECT_EQ(LayerLines(554, TextBytes(many), "RTSP (").size(), 100u);
}

}  // namespace
