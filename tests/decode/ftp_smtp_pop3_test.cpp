// The FTP, SMTP and POP3 decoders: requests through the TCP dispatch, replies by direct calls
// with flag 0 (no dispatch reaches them), the carried-over SMTP command and the POP3 word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/core/decoders.h"
#include "tests/decode/transport_frames.h"

namespace {

using namespace decodetest;

struct TextCase {
  std::string payload;
  std::vector<std::string> lines;  // whole dump lines, in order
};

// Cuts the dump at the TCP title to keep the link and IPv4 lines out of the expectations. Ranges
// still count from the frame start: the payload begins at 54, after 14 bytes of Ethernet, 20 of
// IPv4 and 20 of TCP.
std::string RequestDump(uint16_t port, const std::string& payload) {
  return DumpFrom(DumpOfFrame(TcpFrame(port, TextBytes(payload))), "TCP (");
}

// The buffer holds the text alone, so ranges start at 0 and the title sits at L=1, not at the L=4
// of a request.
std::string ReplyDump(decode::ProtocolDecoder decoder, const std::string& payload) {
  return DumpOfCall(decoder, TextBytes(payload), 0);
}

// The dump doubles backslashes: one in the payload shows as two. A command keeps its blank ("USER
// "), while QUIT, having none, stops before the line end. The NUL case passes its length 15
// because a plain literal would stop at the NUL; only its first command is shown, yet the range
// [54,69) covers all 15 bytes.
TEST(FtpDecoder, Requests) {
  const TextCase cases[] = {
      {"USER anonymous\r\n",
       {"File Transfer Protocol (FTP)\t[54,70) L=4", "  USER anonymous\\\\r\\\\n\t[54,70) #24",
        "    Request command: USER \t-", "    Request arg    : anonymous\t-", "count=24"}},
      {"QUIT\r\n", {"  QUIT\\\\r\\\\n\t[54,60) #24", "    Request command: QUIT\t-", "count=24"}},
      {std::string("RE\0TR a\r\nNOOP\r\n", 15),
       {"  RE\\\\000TR a\\\\r\\\\n\t[54,69) #24", "    Request command: RE\\\\000TR \t-",
        "    Request arg    : a\t-"}},
      {"USER a\\b\r\n", {"  USER a\\\\b\\\\r\\\\n\t[54,64) #24", "    Request arg    : a\\\\b\t-"}},
  };
  for (const TextCase& c : cases) ExpectLinesInOrder(RequestDump(21, c.payload), c.lines);
  // The ordered match passes over extra lines, so an absent line needs a search of its own.
  EXPECT_EQ(RequestDump(21, "QUIT\r\n").find("Request arg"), std::string::npos);
  EXPECT_EQ(RequestDump(21, "USER a\r\nPASS b\r\n").find("PASS"), std::string::npos);
}

// 220 has a text to show, 999 leaves the text empty but keeps the number. A reply that does not
// start with a number, the empty one included, has the code Unknown.
TEST(FtpDecoder, Replies) {
  const TextCase cases[] = {
      {"220 Service ready\r\n",
       {"File Transfer Protocol (FTP)\t[0,19) L=1", "  220 Service ready\\\\r\\\\n\t[0,19) #0",
        "    Response code: Service ready for new user (220)\t-",
        "    Response arg : Service ready\t-", "count=0"}},
      {"999 x\r\n", {"    Response code:  (999)\t-", "    Response arg : x\t-"}},
      {"OK fine\r\n", {"    Response code: Unknown\t-", "    Response arg : Unknown\t-"}},
      {"", {"File Transfer Protocol (FTP)\t- L=1", "  \t-", "    Response code: Unknown\t-"}},
  };
  for (const TextCase& c : cases)
    ExpectLinesInOrder(ReplyDump(decode::DecodeFTP, c.payload), c.lines);
}

// CR and LF land in separate lines, and the LF piece after a command repeats the command and
// parameter of the line before. The command word needs a blank after it: with a tab, MAIL is a
// message. Without a line end, as in the RCPT case, the parameter stays whole.
TEST(SmtpDecoder, Requests) {
  const TextCase cases[] = {
      // The parameter drops only the last character: it ends with the backslash of "\r".
      {"MAIL FROM:<x>\r\n",
       {"Simple Mail Transfer Protocol (SMTP)\t[54,69) L=4", "  Command : MAIL FROM:<x>\\\\r\t-",
        "    Command : MAIL\t-", "    Request Parameter : FROM:<x>\\\\\t-", "  Command : \\\\n\t-",
        "    Command : MAIL\t-", "    Request Parameter : FROM:<x>\\\\\t-", "count=24"}},
      // Message mode until a line sets the mode.
      {"hi\r\nHELO a\r\nx.y\r\n",
       {"  Message : hi\\\\r\t-", "  Message : \\\\n\t-", "  Command : HELO a\\\\r\t-",
        "    Request Parameter : a\\\\\t-", "  Command : \\\\n\t-", "  Message : x.y\\\\r\t-"}},
      {"MAIL\tFROM\r\n", {"  Message : MAIL\\\\tFROM\\\\r\t-"}},
      {"RCPT TO:<y>", {"  Command : RCPT TO:<y>\t-", "    Request Parameter : TO:<y>\t-"}},
  };
  for (const TextCase& c : cases) ExpectLinesInOrder(RequestDump(25, c.payload), c.lines);
  const std::string data = DumpFrom(RequestDump(25, "DATA\r\nSubject: x\r\n"), "Simple");
  // Compared whole because nothing may follow: DATA has no parameter line, and neither its LF nor
  // the Subject line appears, although the title's range covers all 18 bytes.
  EXPECT_EQ(data, "Simple Mail Transfer Protocol (SMTP)\t[54,72) L=4\n"
                  "  Command : DATA\\\\r\t-\n"
                  "    Command : DATA\t-\n"
                  "count=24\n");
}

// "250-" gives code and parameter lines while "250 " gives none, so the dash after the number
// decides.
TEST(SmtpDecoder, Replies) {
  EXPECT_EQ(ReplyDump(decode::DecodeSMTP, "250-SIZE 1000\r\n250 OK\r\nabc"),
            "FRAME\t-\n"
            "Simple Mail Transfer Protocol (SMTP)\t[0,26) L=1\n"
            "  Response : 250-SIZE 1000\\\\r\t-\n"
            "    Response Code: 250\t-\n"
            "    Response Parameter: SIZE 1000\\\\\t-\n"
            "  Response : \\\\n\t-\n"
            "  Response : 250 OK\\\\r\t-\n"
            "  Response : \\\\n\t-\n"
            "  Response : abc\t-\n"
            "count=0\n");
  // A dash without three digits before it gives no code line.
  const std::string noCode = ReplyDump(decode::DecodeSMTP, "ab-cd\r\n");
  EXPECT_EQ(noCode.find("Response Code"), std::string::npos);
  EXPECT_EQ(ReplyDump(decode::DecodeSMTP, ""),
            "FRAME\t-\nSimple Mail Transfer Protocol (SMTP)\t- L=1\ncount=0\n");
}

// Unlike the FTP line, the command line has no range here, and the argument line appears even when
// it is empty.
TEST(Pop3Decoder, RequestsFromTcpShowWordAndArgument) {
  const TextCase cases[] = {
      {"USER bob\r\n",
       {"Post Office Protocol Version3 (POP3)\t[54,64) L=4", "  USER bob\\\\r\\\\n\t-",
        "    Request    : USER\t-", "    Request Arg: bob\t-", "count=24"}},
      // The word of a line without a blank stops before the end marker.
      {"QUIT\r\n", {"  QUIT\\\\r\\\\n\t-", "    Request    : QUIT\t-", "    Request Arg: \t-"}},
      {"RETR 1\r\nDELE 1\r\n", {"    Request    : RETR\t-", "    Request Arg: 1\t-"}},
  };
  for (const TextCase& c : cases) ExpectLinesInOrder(RequestDump(110, c.payload), c.lines);
  EXPECT_EQ(RequestDump(110, "RETR 1\r\nDELE 1\r\n").find("DELE"), std::string::npos);
}

// A reply that starts with neither +OK nor -ERR becomes one Data line counting the whole text: 11
// + 2 + 4 + 2 = 19 bytes for two lines.
TEST(Pop3Decoder, Replies) {
  const TextCase cases[] = {
      {"+OK ready\r\n",
       {"  +OK ready\\\\r\\\\n\t-", "    Response    : +OK\t-", "    Response Arg: ready\t-"}},
      {"-ERR no such\r\n", {"    Response    : -ERR\t-", "    Response Arg: no such\t-"}},
      {"hello there\r\nmore\r\n", {"  Data (19 bytes)\t-", "count=0"}},
      {"", {"  Data (0 bytes)\t-"}},
  };
  for (const TextCase& c : cases) {
    ExpectLinesInOrder(ReplyDump(decode::DecodePOP3, c.payload), c.lines);
  }
  // With flag 1 the same empty input is taken as a request: blank word and argument lines instead
  // of "Data (0 bytes)".
  EXPECT_EQ(DumpOfCall(decode::DecodePOP3, {}, 1), "FRAME\t-\n"
                                                   "Post Office Protocol Version3 (POP3)\t- L=1\n"
                                                   "  \t-\n"
                                                   "    Request    : \t-\n"
                                                   "    Request Arg: \t-\n"
                                                   "count=0\n");
}

}  // namespace
