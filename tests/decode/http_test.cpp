// The HTTP decoder: request lines with their method, header lines, the separator-led "Datas"
// line, anything else as one "Datas" line, and the bounds of the line cutter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/decode/transport_frames.h"

namespace {

using namespace decodetest;

std::string HttpDump(const std::string& payload) {
  return DumpFrom(DumpOfFrame(TcpFrame(80, TextBytes(payload))), "HTTP (");
}

TEST(HttpDecoder, RequestWithHeaderAndEmptyLine) {
  EXPECT_EQ(HttpDump("GET / HTTP/1.0\r\nHost: a\r\n\r\n"),
            "HTTP ( Hyper Text Transfer Protocol )\t[54,81) L=4\n"
            "  GET / HTTP/1.0\\\\r\\\\n\t[54,70) #24\n"
            "    Request Method: GET\t-\n"
            "  Host: a\\\\r\\\\n\t[70,79) #25\n"
            "  \\\\r\\\\n\t[79,81) #26\n"
            "count=27\n");
}

TEST(HttpDecoder, MethodsAndNoMethods) {
  struct Case {
    std::string payload;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"PUT /x HTTP/1.1\r\n", {"    Request Method: PUT\t-", "count=25"}},
      {"NOTIFY * HTTP/1.1\r\n", {"    Request Method: NOTIFY\t-"}},
      {"UNSUBSCRIBE * HTTP/1.1\r\n", {"    Request Method: UNSUBSCRIBE\t-"}},
      {"HTTP/1.1 200 OK\r\n\r\n", {"  Datas (19 bytes)\t[54,73) #24", "count=24"}},
      {"get / HTTP/1.0\r\n", {"  Datas (16 bytes)\t[54,70) #24"}},
      {"GET\r\n", {"  Datas (5 bytes)\t[54,59) #24"}},
      {"GETX / HTTP/1.0\r\n", {"  Datas (17 bytes)\t[54,71) #24"}},
  };
  for (const Case& c : cases) ExpectLinesInOrder(HttpDump(c.payload), c.lines);
}

TEST(HttpDecoder, SeparatorLedLineStandsForTheRest) {
  struct Case {
    std::string payload;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // A folded header line: its count is the bytes after it, its range runs to the end.
      {"GET / HTTP/1.0\r\nA: b\r\n continued\r\nC: d\r\n",
       {"  A: b\\\\r\\\\n\t[70,76) #25", "  Datas (6 bytes)\t[76,94) #26", "count=27"}},
      {"POST /f HTTP/1.0\r\n\r\n{\"a\":1}\r\nrest",
       {"  \\\\r\\\\n\t[72,74) #25", "  Datas (4 bytes)\t[74,87) #26", "count=27"}},
  };
  for (const Case& c : cases) {
    const std::string dump = HttpDump(c.payload);
    ExpectLinesInOrder(dump, c.lines);
    EXPECT_EQ(dump.find("C: d"), std::string::npos);
  }
}

TEST(HttpDecoder, LfOnlyLinesCountTheirBytes) {
  // Each line spans its bytes and its LF; the count after the body line is the bytes after it.
  ExpectLinesInOrder(HttpDump("GET / HTTP/1.0\nHost: a\n\n{x}\n"),
                     {"  GET / HTTP/1.0\\\\r\\\\n\t[54,69) #24", "  Host: a\\\\r\\\\n\t[69,77) #25",
                      "  \\\\r\\\\n\t[77,78) #26", "  Datas (0 bytes)\t[78,82) #27", "count=28"});
}

TEST(HttpDecoder, EmptyPayloadAndBytesAfterTheLastLf) {
  EXPECT_EQ(DumpFrom(DumpOfFrame(UdpFrame(1031, {})), "HTTP ("),
            "HTTP ( Hyper Text Transfer Protocol )\t[42,42) L=4\n"
            "  Datas (0 bytes)\t[42,42) #19\n"
            "count=19\n");
  const std::string dump = HttpDump(std::string("GET / HTTP/1.0\r\nHo\0st: a\r\nunterminated", 38));
  ExpectLinesInOrder(dump, {"  Ho\\\\r\\\\n\t[70,80) #25", "count=26"});
  EXPECT_EQ(dump.find("unterminated"), std::string::npos);
}

TEST(HttpDecoder, LongRequestsStayInsideEveryBound) {
  std::string many = "GET / HTTP/1.0\r\n";
  for (int i = 0; i < 149; ++i) many += "H" + std::to_string(i) + ": v\r\n";
  const std::string dump = HttpDump(many);
  // A hundred lines: slots stop at 39, the count goes on.
  ExpectLinesInOrder(dump, {"  H14: v\\\\r\\\\n\t[172,180) #39", "  H15: v\\\\r\\\\n\t[180,188)",
                            "  H98: v\\\\r\\\\n\t[844,852)", "count=124"});
  EXPECT_EQ(dump.find("H99:"), std::string::npos);

  const std::string line = "GET /" + std::string(5'000, 'a') + " HTTP/1.0\r\nHost: b\r\n";
  const std::string longDump = HttpDump(line);
  ExpectLinesInOrder(longDump, {"  GET /" + std::string(1'494, 'a') + "\\\\r\\\\n\t[54,5070) #24",
                                "  Host: b\\\\r\\\\n\t[5070,5079) #25", "count=26"});
}

}  // namespace
