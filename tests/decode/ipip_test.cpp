// The IP-in-IP decoder: twelve lines over a 20-byte inner header, its own bit lines and hand-on
// table, nesting bounded by the decode's last layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/core/decoders.h"
#include "tests/decode/ipv4_frames.h"

namespace {

using namespace decodetest;

// Places hand-built 20-byte inner headers behind an outer IPv4 header and checks the lines, the
// ranges and the layer that follows, mostly as dump text. The decode state and the model are read
// directly where the text can't show the point. An IP-in-IP layer fills twelve field slots, so one
// that starts at #15 hands on at #27, 20 bytes further. It leaves the count alone; that moves when
// a later decoder raises it.
constexpr uint8_t kIpInIp = 4;

// flags is the whole 16-bit word, fragment offset included: 0x4000 prints as Flags 4 and offset 0,
// 0x2005 as Flags 2 and offset 5. The total length of 40 and the checksum 0xABCD are fixed
// whatever follows the header; the decoder prints them and goes on.
Bytes Inner(uint8_t first, uint8_t ds, uint16_t flags, uint8_t protocol) {
  return {first,
          ds,
          0,
          40,
          0,
          1,
          static_cast<uint8_t>(flags >> 8),
          static_cast<uint8_t>(flags),
          64,
          protocol,
          0xAB,
          0xCD,
          10,
          0,
          0,
          1,
          10,
          0,
          0,
          2};
}

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(IpipDecoder, TwelveLinesWithTheirBitLines) {
  // 0xB8 is 1011 1000: precedence 101, then the bits 1, 1 and 0, then reserved 00. Protocol 255
  // leads to no further layer, so the count line has to follow Destination directly.
  const std::string dump = DumpOfFrame(Ipv4Frame(kIpInIp, Inner(0x45, 0xB8, 0x4000, 255)));
  EXPECT_EQ(DumpFrom(dump, "IPIP"),
            "IPIP\t[34,54) L=3\n"
            "  Version                       : 0x04 ( 4 ) \t[34,35) #15\n"
            "  Length                        : 0x14 ( 20 ) \t[34,35) #16\n"
            "  Differentiated Services Field : 0xB8 ( 184 ) \t[35,36) #17\n"
            "    101. .... = Precedence  CRITIC/ECP\t[35,36)\n"
            "    ...1 .... = Delay\t[35,36)\n"
            "    .... 1... = Throughput\t[35,36)\n"
            "    .... .0.. = Reliability\t[35,36)\n"
            "    .... ..00 = Reserved\t[35,36)\n"
            "  Total Length                  : 0x0028 ( 40 ) \t[36,38) #18\n"
            "  Identification                : 0x0001 ( 1 ) \t[38,40) #19\n"
            "  Flags                         : 0x0004 ( 4 ) \t[40,42) #20\n"
            "    .1.. = Don't Fragments\t[40,42)\n"
            "    ..0. = More Fragments\t[40,42)\n"
            "  Fragment Offset               : 0x0000 ( 0 ) \t[40,42) #21\n"
            "  Time To Live                  : 0x40 ( 64 ) \t[42,43) #22\n"
            "  Protocol                      : 0xFF ( 255 ) \t[43,44) #23\n"
            "  Header Checksum               : 0xABCD ( 43981 ) \t[44,46) #24\n"
            "  Source                        : 10.0.0.1\t[46,50) #25\n"
            "  Destination                   : 10.0.0.2\t[50,54) #26\n"
            "count=15\n");
  ExpectLinesInOrder(DumpOfFrame(Ipv4Frame(kIpInIp, Inner(0x45, 0x03, 0x2005, 255))),
                     {"    .... ..11 = Reserved\t[35,36)",
                      "  Flags                         : 0x0002 ( 2 ) \t[40,42) #20",
                      "    .0.. = Don't Fragments\t[40,42)", "    ..1. = More Fragments\t[40,42)",
                      "  Fragment Offset               : 0x0005 ( 5 ) \t[40,42) #21"});
}

TEST(IpipDecoder, SizeTestAndTheNextDecoderAtTheFrameEnd) {
  Bytes inner = Inner(0x45, 0, 0, 1);
  // With 19 bytes there are no field lines and no handing on, even though the protocol byte is
  // present and names ICMP.
  EXPECT_EQ(
      DumpFrom(DumpOfFrame(Ipv4Frame(kIpInIp, Bytes(inner.begin(), inner.end() - 1))), "IPIP"),
      "IPIP\t- L=3\n"
      "  [ Malformed IPIP packet. Remaining bytes don't fit an IPIP packet. Possibly due to bad "
      "decoding ]\t-\n"
      "count=15\n");
  // Exactly 20 bytes: all twelve lines, then ICMP at the frame's end with its malformed line.
  ExpectLinesInOrder(
      DumpOfFrame(Ipv4Frame(kIpInIp, inner)),
      {"IPIP\t[34,54) L=3", "  Destination                   : 10.0.0.2\t[50,54) #26",
       "ICMP ( Internet Control Message Protocol )\t- L=4",
       "  [ Malformed ICMP packet. Remaining bytes don't fit an ICMP packet. Possibly "
       "due to bad decoding ]\t-"});
}

TEST(IpipDecoder, InnerProtocolTable) {
  struct Case {
    uint8_t protocol;
    std::string next;  // the next layer's title, empty for none
  };
  // This table differs from the one behind plain IPv4: 54 is NHRP here and NARP there, and 58 and
  // 135, which have decoders there, end the chain here.
  const Case cases[] = {
      {54, "NHRP ( Next Hop Resolution Protocol )"},
      {55, "Minimal Encapsulation Protocol"},
      {108, "IPPCP ( IP Payload Compression Protocol )"},
      {1, "ICMP ( Internet Control Message Protocol )"},
      {132, "SCTP ( Stream Control Transmission Protocol )"},
      {58, ""},
      {67, ""},
      {135, ""},
      {200, ""},
  };
  for (const Case& c : cases) {
    const std::string dump =
        DumpOfFrame(Ipv4Frame(kIpInIp, Joined({Inner(0x45, 0, 0, c.protocol), Bytes(40, 0)})));
    if (c.next.empty()) {
      EXPECT_EQ(dump.find(" L=4"), std::string::npos) << int{c.protocol} << dump;
    } else {
      // The newline before and the tab after make this match a whole title and not a part of some
      // other line.
      EXPECT_NE(dump.find("\n" + c.next + "\t"), std::string::npos) << int{c.protocol} << dump;
      EXPECT_NE(dump.find(" L=4\n"), std::string::npos) << dump;
    }
  }
}

// 0x46 prints as 6 * 4 = 24, yet ICMP starts at 34 + 20 = 54.
TEST(IpipDecoder, HeaderLengthMovesNothingAndLeavesIpv4sLength) {
  // A header length of 24 still hands on 20 bytes after the inner header's start.
  const std::string dump =
      DumpOfFrame(Ipv4Frame(kIpInIp, Joined({Inner(0x46, 0, 0, 1), {8, 0, 0, 0, 0, 1, 0, 2}})));
  ExpectLinesInOrder(dump, {"  Length                        : 0x18 ( 24 ) \t[34,35) #16",
                            "ICMP ( Internet Control Message Protocol )\t[54,62) L=4",
                            "  Type               : 0x08 ( 8 ) Echo request\t[54,55) #27"});
  // The inner header claims 15 * 4 = 60 bytes. Calling the IPv4 decoder directly, at byte 14 and
  // layer 2, keeps the state in reach, and it must still hold the outer header's 20.
  const Bytes frame = Ipv4Frame(kIpInIp, Inner(0x4F, 0, 0, 255));
  decode::DecodeModel model;
  decode::DecodeState state;
  const decode::FrameReader reader(frame);
  decode::DecodeInternet({reader, model, state, 14, 2, 3, 0});
  EXPECT_EQ(state.IpHeaderLength, 20u);
}

TEST(IpipDecoder, NestedTunnels) {
  // Each tunnel moves on 20 bytes and twelve slots: ICMP starts at 74 with #39, and its five lines
  // bring the count to 44.
  const std::string two = DumpOfFrame(Ipv4Frame(
      kIpInIp, Joined({Inner(0x45, 0, 0, 4), Inner(0x45, 0, 0, 1), {0, 0, 0, 0, 0, 0, 0, 0}})));
  ExpectLinesInOrder(two, {"INTERNET\t[14,34) L=2", "IPIP\t[34,54) L=3", "IPIP\t[54,74) L=4",
                           "  Version                       : 0x04 ( 4 ) \t[54,55) #27",
                           "ICMP ( Internet Control Message Protocol )\t[74,82) L=5", "count=44"});
  // Thirty nested tunnels end at layer 19, and nothing is written outside the tables.
  Bytes payload;
  // Appends one more header that again names protocol 4, 600 bytes in the end. The first tunnel is
  // layer 3, so layers 3 to 19 take 17 of the 30 headers and the rest stay undecoded.
  for (int i = 0; i < 30; ++i) payload = Joined({payload, Inner(0x45, 0, 0, 4)});
  decode::DecodeModel model;
  decode::DecodeFrame(FrameText(Ipv4Frame(kIpInIp, payload)), model);
  EXPECT_TRUE(ModelInvariantFaults(model).empty());
  EXPECT_EQ(model.TopLevelCount(), 20);
  EXPECT_EQ(model.Text(model.TopLevel(19)), "IPIP");
  // The layer table and the list of top-level nodes must agree on the last layer, the place where
  // an index one too far would show.
  EXPECT_EQ(model.LayerNode(19), model.TopLevel(19));
  EXPECT_EQ(model.Count(), 15);
}

}  // namespace
