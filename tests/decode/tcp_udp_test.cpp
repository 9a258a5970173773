// The TCP and UDP decoders through whole decodes: size tests, header length rules, flag lines,
// options, the count and the hand-on by destination port.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/decode/transport_frames.h"

namespace {

using namespace decodetest;

// Decodes the segment inside a whole frame and keeps the dump from the TCP title on, so the
// expected texts need no lines of the lower layers. Ranges and line numbers still count from the
// start of the frame: TCP begins at byte 34 and its first numbered line is #15.
std::string TcpDump(const TcpHeader& tcp, const Bytes& payload) {
  return DumpFrom(DumpOfFrame(TcpFrame(tcp, payload)), "TCP (");
}

TEST(TcpDecoder, ShortHeaderIsMalformed) {
  Bytes segment = TcpSegment({}, {});
  // One byte less than the 20-byte header. The layer then has no range and adds no numbered line,
  // so the count stays at 15.
  segment.resize(19);
  EXPECT_EQ(DumpFrom(DumpOfFrame(Ipv4Frame(6, segment)), "TCP ("),
            "TCP ( Transmission Control Protocol )\t- L=3\n"
            "  [ Malformed TCP packet. Remaining bytes don't fit an TCP packet. Possibly due to "
            "bad decoding ]\t-\ncount=15\n");
}

TEST(TcpDecoder, WholeHeaderEndingAtTheFrame) {
  // Flags 0x12 is 0001 0010 in binary, Acknowledgement and SYN. The nine header lines take #15 to
  // #23, which makes the count 24; the eight flag lines carry no number of their own.
  EXPECT_EQ(TcpDump({.destination = 80, .flags = 0x12}, {}),
            "TCP ( Transmission Control Protocol )\t[34,54) L=3\n"
            "  Source Port      : 0x0400 ( 1024 ) Unknown Port\t[34,36) #15\n"
            "  Destination Port : 0x0050 ( 80 ) HTTP\t[36,38) #16\n"
            "  Sequence Number  : 0x00000001 ( 1 ) \t[38,42) #17\n"
            "  Acknowledgement  : 0x00000002 ( 2 ) \t[42,46) #18\n"
            "  Length           : 0x14 ( 20 ) \t[46,47) #19\n"
            "  Flags            : 0x12 ( 18 ) \t[47,48) #20\n"
            "    0... .... = Congestion Window Reduced(CWR): don't set\t[47,48)\n"
            "    .0.. .... = ECN-Echo: don't set\t[47,48)\n"
            "    ..0. .... = Urgent: don't set\t[47,48)\n"
            "    ...1 .... = Acknowledgement: set\t[47,48)\n"
            "    .... 0... = Push: don't set\t[47,48)\n"
            "    .... .0.. = Reset: don't set\t[47,48)\n"
            "    .... ..1. = SYN: set\t[47,48)\n"
            "    .... ...0 = FIN: don't set\t[47,48)\n"
            "  Window Size      : 0xFFFF ( 65535 ) \t[48,50) #21\n"
            "  Checksum         : 0xABCD ( 43981 ) \t[50,52) #22\n"
            "  UrgentPointer    : 0x0007 ( 7 ) \t[52,54) #23\n"
            "count=24\n");
}

TEST(TcpDecoder, HeaderLengthAndOptions) {
  struct Case {
    uint8_t dataOffset;
    Bytes options;
    std::vector<std::string> lines;
  };
  // The high four bits of dataOffset give the header length in 32-bit words: 0x60 is 6 * 4 = 24
  // bytes, so 4 option bytes from 54 to 58, and 0xF0 is 15 * 4 = 60 bytes, so 40 option bytes. The
  // Options line takes #24 and raises the count to 25.
  const Case cases[] = {
      {0x60,
       {2, 4, 5, 0xB4},
       {"  Length           : 0x18 ( 24 ) \t[46,47) #19", "  Options: ( 4 bytes )\t[54,58) #24",
        "count=25"}},
      // Forty option bytes of which ten are there: the line keeps its end past the frame.
      {0xF0,
       Bytes(10, 1),
       {"  Length           : 0x3C ( 60 ) \t[46,47) #19", "  Options: ( 40 bytes )\t[54,94) #24",
        "count=25"}},
  };
  for (const Case& c : cases) {
    const std::string dump =
        TcpDump({.destination = 80, .dataOffset = c.dataOffset, .options = c.options}, {});
    ExpectLinesInOrder(dump, c.lines);
    // Port 80 alone does not bring up the HTTP layer: in both cases the header reaches the end of
    // the frame or passes it, and no payload byte is left to hand on.
    EXPECT_EQ(dump.find("HTTP ("), std::string::npos) << dump;
  }
}

TEST(TcpDecoder, HeaderLengthBelowTwentyEndsTheLayer) {
  // 0x40 announces 4 * 4 = 16 bytes. The layer stops after the length byte, at 47, and the HTTP
  // text behind the header is not handed on. The lines up to #19 are shown, yet the count keeps
  // the 15 it had before TCP.
  EXPECT_EQ(TcpDump({.dataOffset = 0x40}, TextBytes("GET / HTTP/1.0\r\n")),
            "TCP ( Transmission Control Protocol )\t[34,47) L=3\n"
            "  Source Port      : 0x0400 ( 1024 ) Unknown Port\t[34,36) #15\n"
            "  Destination Port : 0x0050 ( 80 ) HTTP\t[36,38) #16\n"
            "  Sequence Number  : 0x00000001 ( 1 ) \t[38,42) #17\n"
            "  Acknowledgement  : 0x00000002 ( 2 ) \t[42,46) #18\n"
            "  Length           : 16 bytes(Length must be at least 20)\t[46,47) #19\n"
            "count=15\n");
}

TEST(TcpDecoder, FlagsAndSequenceNumbers) {
  // With all bits set, the flag lines must come in order from the highest bit to the lowest. The
  // largest sequence number must print as 4294967295, which a signed 32-bit conversion would turn
  // into -1.
  ExpectLinesInOrder(
      TcpDump({.flags = 0xFF, .sequence = 0xFFFFFFFF}, {}),
      {"  Sequence Number  : 0xFFFFFFFF ( 4294967295 ) \t[38,42) #17",
       "    1... .... = Congestion Window Reduced(CWR): set\t[47,48)",
       "    .1.. .... = ECN-Echo: set\t[47,48)", "    ..1. .... = Urgent: set\t[47,48)",
       "    ...1 .... = Acknowledgement: set\t[47,48)", "    .... 1... = Push: set\t[47,48)",
       "    .... .1.. = Reset: set\t[47,48)", "    .... ..1. = SYN: set\t[47,48)",
       "    .... ...1 = FIN: set\t[47,48)"});
  const std::string cwr = TcpDump({.flags = 0x80}, {});
  ExpectLinesInOrder(cwr, {"    1... .... = Congestion Window Reduced(CWR): set\t[47,48)",
                           "    .... ...0 = FIN: don't set\t[47,48)"});
  // In the bit pictures a set ECN-Echo, Urgent, Acknowledgement, Reset, SYN or FIN bit has a dot
  // right before its 1, so finding no ".1" shows those six clear. The top bit follows spaces and
  // does not match.
  EXPECT_EQ(cwr.find(".1"), std::string::npos);
}

TEST(TcpDecoder, DispatchByDestinationPortOnly) {
  struct Case {
    uint16_t port;
    std::vector<std::string> lines;
    bool nextLayer;
  };
  // A port can have a name without having a decoder: 8080 is labelled HTTP and 7 ECHO, but neither
  // gets a layer 4. For port 80 the "Datas" line bears #24 while the count also ends at 24, so
  // that line does not advance it.
  const Case cases[] = {
      {80,
       {"HTTP ( Hyper Text Transfer Protocol )\t[54,55) L=4", "  Datas (1 bytes)\t[54,55) #24",
        "count=24"},
       true},
      {8080, {"  Destination Port : 0x1F90 ( 8080 ) HTTP\t[36,38) #16", "count=24"}, false},
      {7, {"  Destination Port : 0x0007 ( 7 ) ECHO\t[36,38) #16"}, false},
      {21, {"File Transfer Protocol (FTP)\t[54,55) L=4"}, true},
      {23, {"Telnet\t[54,55) L=4"}, true},
      {25, {"Simple Mail Transfer Protocol (SMTP)\t[54,55) L=4"}, true},
      {53, {"DNS ( Domain Name System )\t- L=4"}, true},
      {110, {"Post Office Protocol Version3 (POP3)\t[54,55) L=4"}, true},
      {554, {"RTSP ( Real Time Streaming Protocol )\t[54,55) L=4"}, true},
  };
  for (const Case& c : cases) {
    // One payload byte is enough to cause the hand-on, and it lies at 54, right after a header
    // without options. DNS cannot fit its header into it and shows a title without a range.
    const std::string dump = TcpDump({.destination = c.port}, {'x'});
    ExpectLinesInOrder(dump, c.lines);
    EXPECT_EQ(dump.find("L=4") != std::string::npos, c.nextLayer) << c.port;
  }
  // Source port 80 towards an unknown port: the reply gets no application layer.
  Bytes reply = TcpSegment({.destination = 40000}, {'x'});
  std::swap(reply[0], reply[2]);
  std::swap(reply[1], reply[3]);
  // The port bytes now read 0x0050 (80) as source and 0x9C40 (40000) as destination, high byte
  // first. The source port still gets its name in the dump, but it selects no decoder.
  reply[0] = 0;
  reply[1] = 80;
  reply[2] = 0x9C;
  reply[3] = 0x40;
  const std::string dump = DumpOfFrame(Ipv4Frame(6, reply));
  ExpectLinesInOrder(dump, {"  Source Port      : 0x0050 ( 80 ) HTTP\t[34,36) #15"});
  EXPECT_EQ(dump.find("L=4"), std::string::npos);
}

std::string UdpDump(uint16_t port, const Bytes& payload, uint16_t source = 1024) {
  return DumpFrom(DumpOfFrame(UdpFrame(port, payload, source)), "UDP (");
}

TEST(UdpDecoder, ShortHeaderIsMalformed) {
  Bytes frame = UdpFrame(53, {});
  // The byte is taken off the finished frame, which leaves UDP seven of its eight header bytes.
  frame.pop_back();
  EXPECT_EQ(DumpFrom(DumpOfFrame(frame), "UDP ("),
            "UDP ( Unary Datagram Protocol )\t- L=3\n"
            "  [ Malformed UDP packet. Remaining bytes don't fit an UDP packet. Possibly due to "
            "bad decoding ]\t-\ncount=15\n");
}

TEST(UdpDecoder, HeaderThenTheDecoderOfItsPortWithoutASizeTest) {
  // UDP calls the decoder of port 53 even though the frame ends at 42 with its own header, so DNS
  // appears and reports itself malformed. TCP, by contrast, adds no application layer when there
  // is no payload. The four UDP lines #15 to #18 make the count 19.
  EXPECT_EQ(UdpDump(53, {}),
            "UDP ( Unary Datagram Protocol )\t[34,42) L=3\n"
            "  Source Port      : 0x0400 ( 1024 ) Unknown Port\t[34,36) #15\n"
            "  Destination Port : 0x0035 ( 53 ) DNS\t[36,38) #16\n"
            "  Length           : 0x0008 ( 8 ) \t[38,40) #17\n"
            "  Checksum         : 0x1234 ( 4660 ) \t[40,42) #18\n"
            "DNS ( Domain Name System )\t- L=4\n"
            "  [ Malformed DNS packet. Remaining bytes don't fit an DNS packet. Possibly due to "
            "bad decoding ]\t-\n"
            "count=19\n");
}

TEST(UdpDecoder, DispatchAndTheCountAfterTheCallee) {
  struct Case {
    uint16_t port;
    std::string payload;
    std::string line;
    bool nextLayer;
  };
  // HTTP requests and DHCP write counts of their own; UDP's stands after them.
  const Case cases[] = {
      {1031, "GET / HTTP/1.0\r\n", "  GET / HTTP/1.0\\\\r\\\\n\t[42,58) #19", true},
      {1032, "x", "HTTP ( Hyper Text Transfer Protocol )\t[42,43) L=4", true},
      {80, "x", "  Destination Port : 0x0050 ( 80 ) HTTP\t[36,38) #16", false},
      {434, "x", "Mobile IP\t[42,43) L=4", true},
      {67, std::string(240, 1), "  Destination Port : 0x0043 ( 67 ) DHCP_Sever\t[36,38) #16", true},
      {554, "x", "RTSP ( Real Time Streaming Protocol )\t[42,43) L=4", true},
      {520, "x", "  Destination Port : 0x0208 ( 520 ) ROUTESERVER\t[36,38) #16", true},
  };
  for (const Case& c : cases) {
    const std::string dump = UdpDump(c.port, TextBytes(c.payload));
    // The count is the same 19 in every case, with or without a next layer: the 15 before UDP and
    // its four header lines.
    ExpectLinesInOrder(dump, {c.line, "count=19"});
    EXPECT_EQ(dump.find("L=4") != std::string::npos, c.nextLayer) << c.port;
  }
  // The reverse direction, from port 53 to 40000: the source is labelled DNS, but no layer 4
  // follows, as only the destination port is looked up.
  const std::string fromDns = UdpDump(40000, {'x'}, 53);
  ExpectLinesInOrder(fromDns, {"  Source Port      : 0x0035 ( 53 ) DNS\t[34,36) #15"});
  EXPECT_EQ(fromDns.find("L=4"), std::string::npos);
}

}  // namespace
