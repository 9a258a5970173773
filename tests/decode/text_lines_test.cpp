// The line cutter of the text protocols: one row of rules a protocol, each against the lines
// its decoder expects, and the bounds on lines and line length.
#include "decode/app/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/decode/transport_frames.h"

namespace {

using namespace decode;
using decodetest::Bytes;
using decodetest::TextBytes;

struct CutCase {
  const char* name;
  const TextLineRules* rules;
  std::string payload;
  std::vector<std::string> texts;  // escaped texts, a kept tail's NUL included
};

std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
  std::vector<std::string> texts;
  for (const TextLine& line : lines) texts.push_back(line.text);
  return texts;
}

using namespace std::string_literals;

const CutCase kCases[] = {
    // HTTP: CR left out, LF closes with the marker, the text ends at a NUL, tail dropped.
    {"http_crlf",
     &kHttpLines,
     "GET / HTTP/1.0\r\nHost: a\r\n\r\n",
     {"GET / HTTP/1.0\\r\\n", "Host: a\\r\\n", "\\r\\n"}},
    {"http_nul_ends_text", &kHttpLines, "ab\0cd\r\nx"s, {"ab\\r\\n"}},
    {"http_backslash_plain", &kHttpLines, "a\\b\n", {"a\\b\\r\\n"}},
    {"http_cr_inside", &kHttpLines, "a\rb\n", {"ab\\r\\n"}},
    // FTP and POP3: the same marker; NUL and backslash escaped; tail dropped.
    {"ftp_backslash", &kFtpPop3Lines, "USER a\\b\r\n", {"USER a\\b\\r\\n"}},
    {"ftp_nul", &kFtpPop3Lines, "US\0ER\r\nQUIT"s, {"US\\000ER\\r\\n"}},
    // SMTP: CR and LF each close a line; a tail keeps one NUL; escapes alone are dropped.
    {"smtp_crlf", &kSmtpLines, "MAIL FROM:<x>\r\n", {"MAIL FROM:<x>\\r", "\\n"}},
    {"smtp_tail", &kSmtpLines, "250 OK\r\nab", {"250 OK\\r", "\\n", "ab\0"s}},
    {"smtp_escape_tail", &kSmtpLines, "a\r\nb\\", {"a\\r", "\\n"}},
    // Telnet: CR stays open, LF closes; a tail keeps one NUL.
    {"telnet_crlf", &kTelnetLines, "login: \r\n", {"login: \\r\\n"}},
    {"telnet_tail", &kTelnetLines, "\xFF\xFD\x01", {"\xFF\xFD\x01\0"s}},
    // RTSP: CR and LF each close; a tail without NUL; escapes alone are dropped.
    {"rtsp_crlf",
     &kRtspLines,
     "OPTIONS * RTSP/1.0\r\n\r\n",
     {"OPTIONS * RTSP/1.0\\r", "\\n", "\\r", "\\n"}},
    {"rtsp_tail", &kRtspLines, "AB\0CD"s, {"AB\\000CD"}},
    {"rtsp_padding", &kRtspLines, "x\r\n\0\0"s, {"x\\r", "\\n"}},
    {"rtsp_backslash_tail", &kRtspLines, "abc\\", {}},
};

TEST(TextLines, EachProtocolsRules) {
  for (const CutCase& c : kCases) {
    const Bytes bytes = TextBytes(c.payload);
    const FrameReader frame(bytes);
    EXPECT_EQ(Texts(CutTextLines(frame, 0, *c.rules)), c.texts) << c.name;
  }
}

TEST(TextLines, LinesSpanTheirBytesLineEndsIncluded) {
  const Bytes bytes = TextBytes("xxGET / HTTP/1.0\r\nHost: a\n\r\n");
  const FrameReader frame(bytes);
  const std::vector<TextLine> lines = CutTextLines(frame, 2, kHttpLines);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].start, 2u);
  EXPECT_EQ(lines[0].end, 18u);
  EXPECT_EQ(lines[1].start, 18u);
  EXPECT_EQ(lines[1].end, 26u);  // LF only: seven bytes and the LF
  EXPECT_EQ(lines[2].end, 28u);
}

TEST(TextLines, AtMostAHundredLinesOfAtMost1499Characters) {
  for (const TextLineRules* rules :
       {&kHttpLines, &kFtpPop3Lines, &kSmtpLines, &kTelnetLines, &kRtspLines}) {
    std::string payload;
    for (int i = 0; i < 150; ++i) payload += "line\n";
    const Bytes many = TextBytes(payload);
    EXPECT_EQ(CutTextLines(FrameReader(many), 0, *rules).size(), kMaxTextLines);

    const Bytes longLine = TextBytes(std::string(5'000, 'a') + "\\\nnext\n");
    const std::vector<TextLine> lines = CutTextLines(FrameReader(longLine), 0, *rules);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, std::string(kMaxLineChars, 'a') + std::string(rules->lfText));
    EXPECT_EQ(lines[0].end, 5'002u);
    EXPECT_EQ(lines[1].text, "next" + std::string(rules->lfText));
  }
}

TEST(TextLines, PositionsCountFromOne) {
  EXPECT_EQ(CharsFrom("USER bob", 6, 3), "bob");
  EXPECT_EQ(CharsFrom("USER bob", 6, 30), "bob");
  EXPECT_EQ(CharsFrom("USER bob", 9, 1), "");
  EXPECT_EQ(CharsFrom("USER bob", 1, 0), "");
  EXPECT_EQ(CharsFrom("USER bob", 1, -4), "");
  EXPECT_EQ(ThreeDigitCode("220 x"), 220u);
  EXPECT_EQ(ThreeDigitCode("22x"), std::nullopt);
  EXPECT_EQ(ThreeDigitCode("22"), std::nullopt);
  EXPECT_EQ(ShownText(std::string("ab\0c", 4)), "ab");
}

}  // namespace
