// PPPoE discovery and session: the header lines, the first tag, the malformed placements and
// the session protocol read by PPP's rule (an odd first byte is the whole field).
#include <gtest/gtest.h>

#include "decode/core/decode_lookup.h"
#include "tests/decode/link_frames.h"

namespace {

using namespace decodetest;

// Version 1, type 1, code, session 1, length.
Bytes PppoeHeader(uint8_t code, uint16_t length) {
  // The length goes in high byte first and is whatever the caller passes, with no check against
  // the bytes that follow.
  return {0x11, code, 0x00, 0x01, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
}

std::string HeaderLines(const std::string& title, const std::string& end, uint8_t code,
                        const std::string& length) {
  // Just two codes can be rendered: 9 as itself and anything else as 0. A test with another code
  // needs its own text here.
  const std::string hex = code == 9 ? "0x09 ( 9 )" : "0x00 ( 0 )";
  // The end offset is spliced in as text. The layer stops after the tag or the protocol field, so
  // it varies by case while the header fields keep fixed offsets and slots 3 to 7.
  return title + "\t[14," + end +
         ") L=2\n"
         "  Version              : 1\t[14,15) #3\n"
         "  Type                 : 1\t[14,15) #4\n"
         "  Code                 : " +
         hex +
         " \t[15,16) #5\n"
         "  Session ID           : 0x0001 ( 1 ) \t[16,18) #6\n"
         "  Length               : " +
         length + " \t[18,20) #7\n";
}

const std::string kDiscovery = "PPPOED ( Point-to-Point Protocol Discovery Stage )";
const std::string kSession = "PPPOES ( Point-to-Point Protocol Session )";

std::string SessionLines(const std::string& end, const std::string& protocol) {
  // One end offset serves three ranges, because the layer, the tag and the type line all stop
  // where the protocol field does. Code 0 and length 6 are fixed here, so frames compared with
  // this text must be built with PppoeHeader(0, 6).
  return HeaderLines(kSession, end, 0, "0x0006 ( 6 )") + "  PPPOES TAG\t[20," + end +
         ") #8\n    TAG Type          : " + protocol + " \t[20," + end + ")\n";
}

TEST(Pppoe, EdgeFrames) {
  // Discovery needs 10 bytes, 6 of header and 4 of tag, and puts its malformed line beside the
  // title. A session needs 8 and puts it under the title, even when one protocol byte would do. An
  // odd first byte such as 0x21 ends the field at 21; an even one such as 0x00 or 0x80 takes a
  // second byte and ends it at 22.
  ExpectDumps({
      {"discovery of exactly ten bytes, tag 0x0101 in three digits",
       EthernetFrame(0x8863, Join({PppoeHeader(9, 4), {0x01, 0x01, 0x00, 0x00}})),
       HeaderLines(kDiscovery, "24", 9, "0x0004 ( 4 )") +
           "  TAG\t[20,24) #8\n"
           "    TAG Type                : 0x101 ( 257 ) \t[20,24)\n"
           "    TAG Value\t[24,24)\n"
           "count=9\n"},
      {"discovery tag value to the frame end",
       EthernetFrame(0x8863, Join({PppoeHeader(9, 6), {0x01, 0x02, 0x00, 0x02, 0xAB, 0xCD}})),
       HeaderLines(kDiscovery, "26", 9, "0x0006 ( 6 )") +
           "  TAG\t[20,26) #8\n"
           "    TAG Type                : 0x102 ( 258 ) \t[20,24)\n"
           "    TAG Value\t[24,26)\n"
           "count=9\n"},
      {"discovery of nine bytes: the malformed line beside the title",
       EthernetFrame(0x8863, Join({PppoeHeader(9, 4), {0x01, 0x01, 0x00}})),
       kDiscovery +
           "\t- L=2\n"
           "[ Malformed PPPOED packet. Remaining bytes don't fit an PPPOED packet. Possibly due "
           "to bad decoding ]\t-\n"
           "count=3\n"},
      {"session, one byte 0x21: IPv4 at o + 7",
       EthernetFrame(0x8864, Join({PppoeHeader(0, 6), {0x21, 0x45, 0x00}})),
       SessionLines("21", "0x0021 ( 33 )") + "INTERNET\t- L=3\n" + kIpv4TooShort + "count=9\n"},
      {"session, uncompressed 00 21: IPv4 at o + 8",
       EthernetFrame(0x8864, Join({PppoeHeader(0, 6), {0x00, 0x21, 0x45}})),
       SessionLines("22", "0x0021 ( 33 )") + "INTERNET\t- L=3\n" + kIpv4TooShort + "count=9\n"},
      {"session 0x8059: four digits and nothing follows",
       EthernetFrame(0x8864, Join({PppoeHeader(0, 6), {0x80, 0x59, 0x01}})),
       SessionLines("22", "0x8059 ( 32857 )") + "count=9\n"},
      {"session, one byte 0x2B: IPX",
       EthernetFrame(0x8864, Join({PppoeHeader(0, 6), {0x2B, 0x00}})),
       SessionLines("21", "0x002B ( 43 )") +
           "IPX ( Internet Packet Exchange Protocol )\t- L=3\n"
           "  [ Malformed IPX packet. Remaining bytes don't fit an IPX packet. Possibly due to "
           "bad decoding ]\t-\n"
           "count=9\n"},
      {"session, one byte 0x23 without a decoder",
       EthernetFrame(0x8864, Join({PppoeHeader(0, 6), {0x23, 0x00}})),
       SessionLines("21", "0x0023 ( 35 )") + "count=9\n"},
      {"session of seven bytes, even with a one-byte protocol",
       EthernetFrame(0x8864, Join({PppoeHeader(0, 6), {0x21}})),
       kSession +
           "\t- L=2\n"
           "  [ Malformed PPPOES packet. Remaining bytes don't fit an PPPOES packet. Possibly due "
           "to bad decoding ]\t-\n"
           "count=3\n"},
  });
}

TEST(Pppoe, SessionProtocolsReachTheirDecoders) {
  struct Case {
    Bytes protocol;
    std::string title;
  };
  // Protocols 0x21 and 0x2B appear in both the one-byte and the two-byte form, and both forms must
  // reach the same decoder.
  const std::vector<Case> cases = {
      {{0x21}, "INTERNET"},
      {{0x00, 0x21}, "INTERNET"},
      {{0x2B}, "IPX ( Internet Packet Exchange Protocol )"},
      {{0x00, 0x2B}, "IPX ( Internet Packet Exchange Protocol )"},
      {{0x3D}, "MP(PPP Multilink Protocol)"},
      {{0x80, 0x21}, "IPCP(PPP Internet Protocol Control Protocol)"},
      {{0x80, 0x57}, "IPV6CP(PPP IPv6 Control Protocol)"},
      {{0x80, 0xFD}, "CCP(PPP Compression Control Protocol)"},
      {{0x82, 0x81}, "MPLSCP(MPLS  Control Protocol)"},
      {{0xC0, 0x21}, "LCP ( PPP Link Control Protocol )"},
      {{0xC0, 0x23}, "PAP ( PPP Password Authentication Protocol )"},
      {{0xC0, 0x2B}, "BACP ( PPP Bandwidth Allocation Control Protocol )"},
      {{0xC0, 0x2D}, "BAP ( PPP Bandwidth Allocation Protocol )"},
      {{0xC2, 0x23}, "CHAP ( Challenge Handshake Authentication Protocol )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    decode::DecodeModel model;
    // Eight bytes of 1 follow the protocol, so the next decoder has something to read. The cases
    // check which decoder is reached, not what it makes of these bytes.
    DecodeChecked(EthernetFrame(0x8864, Join({PppoeHeader(0, 6), c.protocol, Bytes(8, 1)})), model);
    // This must stop the test on failure, since the next line reads top-level entry 3. It is a
    // lower bound because a decoder may add further top-level lines, such as a malformed message
    // beside its title.
    ASSERT_GE(model.TopLevelCount(), 4);
    EXPECT_EQ(model.Text(model.TopLevel(3)), c.title);
    // The session layer ends after the protocol field, at 21 for one byte and 22 for two, and
    // leaves the payload to the next layer.
    EXPECT_EQ(model.LayerRange(2).end, 20 + c.protocol.size());
  }
  // No decoder takes these protocols, so the top level stays at exactly three entries and the
  // payload adds no line.
  for (const Bytes& none : {Bytes{0xC0, 0x29}, Bytes{0x82, 0x07}, Bytes{0x80, 0x59}}) {
    decode::DecodeModel model;
    DecodeChecked(EthernetFrame(0x8864, Join({PppoeHeader(0, 6), none, Bytes(8, 1)})), model);
    EXPECT_EQ(model.TopLevelCount(), 3);
  }
}

// LCP in a session: layer 3 with first field slot 9; its code byte selects its code line.
TEST(Pppoe, SessionWithLcp) {
  decode::DecodeModel model;
  // The LCP packet starts at 14 + 6 + 2 = 22, and its length of 4 is just its own header.
  DecodeChecked(
      EthernetFrame(0x8864, Join({PppoeHeader(0, 6), {0xC0, 0x21, 0x01, 0x05, 0x00, 0x04}})),
      model);
  const decode::NodeId lcp = model.TopLevel(3);
  // The checks below are about this node's children, so there is no point in going on if another
  // decoder was reached.
  ASSERT_EQ(model.Text(lcp), "LCP ( PPP Link Control Protocol )");
  EXPECT_EQ(model.LayerNode(3), lcp);
  const decode::NodeId code = model.FirstChild(lcp);
  EXPECT_EQ(model.Text(code), "Code                 : 0x01 ( 1 ) ");
  // The PPPoE fields take slots 3 to 7 and the tag takes 8, so the code line has to be 9.
  EXPECT_EQ(model.FieldNode(9), code);
  // The lookup also has to work backwards, from the code's byte in the frame to the line that
  // shows it.
  EXPECT_EQ(decode::LineOfByte(model, 22), code);
  // Code, identifier, length and Data fill slots 9 to 12, so Data takes a slot even with no bytes
  // behind the header.
  EXPECT_EQ(model.Count(), 13);
}

}  // namespace
