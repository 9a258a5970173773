// The IPv4 decoder through whole decodes: size test, header length rules, bit lines, options,
// hand-on by protocol number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "tests/decode/ipv4_frames.h"

namespace {

using namespace decodetest;

// The two leading spaces place the line under its title, and the closing "\t-" is how the dump
// shows a line that has no byte range.
const std::string kMalformed =
    "  [ Malformed INTERNET packet. Remaining bytes don't fit an INTERNET packet. Possibly due to "
    "bad decoding ]\t-";

// The frame is 14 Ethernet bytes plus a 20-byte header, 34 in all, so a complete header with
// nothing behind it still counts as malformed. The decoder wants 24 bytes from offset 14, which
// means a frame of at least 38.
TEST(Ipv4Decoder, SizeTestAsksForTwentyFourBytes) {
  Bytes header = Ipv4Frame(255, {});
  // The count stays at 3, the slots taken by the Ethernet layer, because the failed size test adds
  // no ranged line.
  EXPECT_EQ(DumpFrom(DumpOfFrame(header), "INTERNET"),
            "INTERNET\t- L=2\n" + kMalformed + "\ncount=3\n");
  // 37 bytes leave 23 for this layer, one short of the limit.
  header.resize(header.size() + 3);
  EXPECT_EQ(DumpFrom(DumpOfFrame(header), "INTERNET"),
            "INTERNET\t- L=2\n" + kMalformed + "\ncount=3\n");
  // The 38th byte tips the size test. The twelve header fields then take slots 3 to 14, which
  // gives count=15.
  header.push_back(0);
  const std::string dump = DumpOfFrame(header);
  ExpectLinesInOrder(dump,
                     {"INTERNET\t[14,34) L=2",
                      "  Protocol                      : 0xFF ( 255 ) Unkown\t[23,24) #11",
                      "  Destination                   : 192.168.1.2\t[30,34) #14", "count=15"});
  // Protocol 255 has no decoder to hand on to, so no third layer may appear.
  EXPECT_EQ(dump.find("L=3"), std::string::npos);
}

// The header is compared as one block, so an extra, lost or reordered line fails here, unlike in
// the tests that use ExpectLinesInOrder. 0xB8 is 1011 1000, giving precedence 101 with the delay
// and throughput bits set. 0x20B9 splits into flags 001 and offset 0x0B9, which is 185 units of 8
// bytes, or 1480.
TEST(Ipv4Decoder, WholeHeaderWithBitLines) {
  const Ipv4Header ip = Ipv4Header().Ds(0xB8).Flags(0x20B9).Protocol(1);
  const std::string dump = DumpOfFrame(Ipv4Frame(ip, Bytes(8, 0)));
  const std::string internet = DumpFrom(dump, "INTERNET");
  // The + 1 keeps the newline that ends the Destination line. If no ICMP title follows, find gives
  // npos, the + 1 wraps it to 0, and the comparison fails against an empty string.
  EXPECT_EQ(internet.substr(0, internet.find("\nICMP (") + 1),
            "INTERNET\t[14,34) L=2\n"
            "  Version                       : 0x04 ( 4 ) \t[14,15) #3\n"
            "  Length                        : 0x14 ( 20 ) \t[14,15) #4\n"
            "  Differentiated Services Field : 0xB8 ( 184 ) \t[15,16) #5\n"
            "    101. .... = Precedence   - CRITIC/ECP\t[15,16)\n"
            "    ...1 .... = Delay - Low Delay\t[15,16)\n"
            "    .... 1... = Throughput - High Throughput\t[15,16)\n"
            "    .... .0.. = Reliability - Normal Reliability\t[15,16)\n"
            "    .... ..0. = Cost - Normal Monertary Cost\t[15,16)\n"
            "    .... ...0 = Reserved\t[15,16)\n"
            "  Total Length                  : 0x001C ( 28 ) \t[16,18) #6\n"
            "  Identification                : 0x1234 ( 4660 ) \t[18,20) #7\n"
            "  Flags                         : 0x01 ( 1 ) \t[20,22) #8\n"
            "    0.. = Reserved\t[20,22)\n"
            "    .0. = Fragment if necessary\t[20,22)\n"
            "    ..1 = More fragments follow this fragment\t[20,22)\n"
            "  Fragment Offset               : 0x05C8 ( 1480 ) \t[20,22) #9\n"
            "  Time To Live                  : 0x40 ( 64 ) \t[22,23) #10\n"
            "  Protocol                      : 0x01 ( 1 ) ICMP\t[23,24) #11\n"
            "  Header Checksum               : 0xC3E8 ( 50152 ) \t[24,26) #12\n"
            "  Source                        : 192.168.1.1\t[26,30) #13\n"
            "  Destination                   : 192.168.1.2\t[30,34) #14\n");
  // ICMP is decoded at byte 34 although the fragment offset is 1480, so a nonzero offset does not
  // stop the hand-on.
  ExpectLinesInOrder(dump, {"ICMP ( Internet Control Message Protocol )\t[34,42) L=3",
                            "  Type               : 0x00 ( 0 ) Echo reply\t[34,35) #15"});
}

TEST(Ipv4Decoder, FlagBitsAndPrecedenceNames) {
  struct Case {
    uint8_t ds;
    uint16_t flags;
    std::vector<std::string> lines;
  };
  // Flags are the top three bits and the offset is the low thirteen times 8: 0x4000 gives 2 and 0,
  // while 0xFFFF gives 7 and 0x1FFF * 8 = 65528. Lines are matched whole, so the space after
  // "Internetwork control" counts.
  const Case cases[] = {
      {0x00,
       0x4000,
       {"    000. .... = Precedence   - Routine\t[15,16)",
        "  Flags                         : 0x02 ( 2 ) \t[20,22) #8", "    0.. = Reserved\t[20,22)",
        "    .1. = Do not fragment\t[20,22)", "    ..0 = This is the last fragment\t[20,22)",
        "  Fragment Offset               : 0x0000 ( 0 ) \t[20,22) #9"}},
      {0xDF,
       0xFFFF,
       {"    110. .... = Precedence   - Internetwork control \t[15,16)",
        "    .... .1.. = Reliability - High Reliability\t[15,16)",
        "    .... ..1. = Cost - Minimize Monertary Cost\t[15,16)",
        "    .... ...1 = Reserved\t[15,16)",
        "  Flags                         : 0x07 ( 7 ) \t[20,22) #8", "    1.. = Reserved\t[20,22)",
        "  Fragment Offset               : 0xFFF8 ( 65528 ) \t[20,22) #9"}},
      {0xE0, 0, {"    111. .... = Precedence   - Network control\t[15,16)"}},
  };
  for (const Case& c : cases) {
    // Four payload bytes bring the layer to exactly the 24 it needs. With fewer, none of the
    // expected lines would be made.
    ExpectLinesInOrder(
        DumpOfFrame(Ipv4Frame(Ipv4Header().Ds(c.ds).Flags(c.flags).Protocol(255), Bytes(4, 0))),
        c.lines);
  }
}

// Length nibble 4 means 16 bytes, so the title covers [14,30) and decoding ends after the Length
// line. Protocol 1 would lead to ICMP if the decoder went on; comparing everything up to count=5
// shows that it does not.
TEST(Ipv4Decoder, BogusHeaderLengthStopsAfterTwoLines) {
  const std::string dump =
      DumpOfFrame(Ipv4Frame(Ipv4Header().First(0x44).Protocol(1), Bytes(8, 0)));
  EXPECT_EQ(
      DumpFrom(dump, "INTERNET"),
      "INTERNET\t[14,30) L=2\n"
      "  Version                       : 0x04 ( 4 ) \t[14,15) #3\n"
      "  Length                        : 0x10 ( 16 )  (bogus, must be at least 20 )\t[14,15) #4\n"
      "count=5\n");
}

// DecodeInternet is called directly because the dump does not show DecodeState. The arguments
// after the state are offset 14, layer 2 and first field 3, the place it has behind the Ethernet
// layer.
TEST(Ipv4Decoder, HeaderLengthIsLeftForTheNextDecoderEvenWhenBogus) {
  for (const uint8_t first : {uint8_t{0x44}, uint8_t{0x45}, uint8_t{0x4F}, uint8_t{0x40}}) {
    const Bytes frame = Ipv4Frame(Ipv4Header().First(first).Protocol(255), Bytes(40, 0));
    decode::DecodeModel model;
    decode::DecodeState state;
    const decode::FrameReader reader(frame);
    decode::DecodeInternet({reader, model, state, 14, 2, 3, 0});
    // The low nibble times 4 is stored unchecked: 16, 20, 60 and 0 for the four first bytes. A
    // decoder that reads it can therefore meet a value below 20.
    EXPECT_EQ(state.IpHeaderLength, (first & 0xFu) * 4u);
    EXPECT_EQ(state.Ipv4Start, 14u);
    EXPECT_EQ(state.Ipv4TotalLength, 60u);
  }
  const Bytes shortFrame = Ipv4Frame(255, Bytes(3, 0));
  decode::DecodeModel model;
  // 77 is a marker that no nibble times 4 can give. With 23 bytes left the size test fails, and
  // the marker must survive, so the state is written only after that test.
  decode::DecodeState state{.IpHeaderLength = 77};
  const decode::FrameReader reader(shortFrame);
  decode::DecodeInternet({reader, model, state, 14, 2, 3, 0});
  EXPECT_EQ(state.IpHeaderLength, 77u);
}

TEST(Ipv4Decoder, OptionsLineAndNextOffset) {
  // 0x46: four option bytes, the next layer starts after them with slot F + 13.
  ExpectLinesInOrder(DumpOfFrame(Ipv4Frame(
                         Ipv4Header().First(0x46).Protocol(1).Options({1, 1, 1, 0}), Bytes(8, 0))),
                     {"INTERNET\t[14,38) L=2", "  Options: ( 4 bytes )\t[34,38) #15",
                      "ICMP ( Internet Control Message Protocol )\t[38,46) L=3",
                      "  Type               : 0x00 ( 0 ) Echo reply\t[38,39) #16", "count=21"});
  // 0x4F in a frame that ends 30 bytes after the header: the options stop at the frame's end and
  // the next decoder starts there.
  const std::string dump =
      DumpOfFrame(Ipv4Frame(Ipv4Header().First(0x4F).Protocol(1).Options(Bytes(10, 1)), {}));
  // The line reports the 40 option bytes that the nibble declares (60 - 20), but its range ends at
  // 44, the end of the frame. ICMP is left with no bytes, and the count stays at 3 + 13 = 16.
  ExpectLinesInOrder(dump, {"INTERNET\t[14,44) L=2", "  Options: ( 40 bytes )\t[34,44) #15",
                            "ICMP ( Internet Control Message Protocol )\t- L=3",
                            "  [ Malformed ICMP packet. Remaining bytes don't fit an ICMP packet. "
                            "Possibly due to bad decoding ]\t-",
                            "count=16"});
}

TEST(Ipv4Decoder, ProtocolTableHandsOn) {
  struct Case {
    uint8_t protocol;
    std::string name;
    std::string nextTitle;  // empty: no further layer
  };
  // A protocol's name and its next layer are separate matters: 108 is named IPCOMP but opens the
  // IPPCP layer, while 67 is named IPPCP and opens none.
  const Case cases[] = {
      {108, "IPCOMP", "IPPCP ( IP Payload Compression Protocol )"},
      {67, "IPPCP", ""},
      {54, "NARP", "NARP ( NBMA Address Resolution Protocol )"},
      {2, "IGMP", "IGMP ( Internet Group Management Protocol )"},
      {89, "OSPF", "OSPF ( Open Shortest Path First Routing Protocol)"},
      {255, "Unkown", ""},
  };
  for (const Case& c : cases) {
    const std::string dump = DumpOfFrame(Ipv4Frame(c.protocol, Bytes(40, 0)));
    ExpectLinesInOrder(
        dump, {"  Protocol                      : 0x" + decode::HexText(c.protocol, 2) + " ( " +
               std::to_string(c.protocol) + " ) " + c.name + "\t[23,24) #11"});
    const size_t third = dump.find(" L=3\n");
    if (c.nextTitle.empty()) {
      EXPECT_EQ(third, std::string::npos) << dump;
    } else {
      // The newline before the title and the tab after it demand a whole top-level title, so the
      // indented Protocol line cannot satisfy the check.
      EXPECT_NE(dump.find("\n" + c.nextTitle + "\t"), std::string::npos) << dump;
      EXPECT_NE(third, std::string::npos) << dump;
    }
  }
}

// 0x65 has version 6 and length 5. The version is only shown; the length nibble alone decides
// where ICMP starts.
TEST(Ipv4Decoder, OtherVersionNibblesDecodeLikeFour) {
  ExpectLinesInOrder(DumpOfFrame(Ipv4Frame(Ipv4Header().First(0x65).Protocol(1), Bytes(8, 0))),
                     {"  Version                       : 0x06 ( 6 ) \t[14,15) #3",
                      "ICMP ( Internet Control Message Protocol )\t[34,42) L=3"});
}

}  // namespace
