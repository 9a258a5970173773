// VLAN: the tag lines, the inner EtherType and 802.3-length paths, the shared tag control
// bytes and the "Datas" line after an IPv4 header.
#include <gtest/gtest.h>

#include "decode/core/decode_lookup.h"
#include "tests/decode/link_frames.h"

namespace {

using namespace decodetest;

// The lines for the control bytes 0xA0 0x64, in binary 101 0 000001100100: priority 5, CFI 0, VID
// 100. The last three lines share the range [14,16) because their bits share those two bytes.
const std::string kTag5_100 =
    "VLAN ( Virtual Local Area Network )\t[12,16) L=2\n"
    "  Tag protocol identifier                : 0x8100 ( 33024 )\t[12,14) #2\n"
    "  User Priority                          : 0x5\t[14,16) #3\n"
    "  CFI                                    : 0x0\t[14,16) #4\n"
    "  VID                                    : 100\t[14,16) #5\n";

// Builds a frame whose tag type is at byte 12 and whose control bytes are at 14, so the bytes
// given here start at 16 with the inner type or length.
Bytes Tagged(const Bytes& afterControl) {
  return EthernetFrame(0x8100, Join({{0xA0, 0x64}, afterControl}));
}

TEST(Vlan, EdgeFrames) {
  // The two bytes at 16 decide what follows the tag. A known EtherType such as 0x0806 adds a Type
  // line as #6 and its decoder; 0x86DD and a second 0x8100 add nothing, so the count stays 6.
  // Small values are taken as an 802.3 length and shown as a SNAP pseudo-layer with LLC behind it.
  // Bytes past the end of the frame read as 0 there, which is why the frame ending at 16 still has
  // lines up to 21.
  ExpectDumps({
      {"inner IPv6 has no decoder: four lines", Tagged({0x86, 0xDD, 0x60}),
       kTag5_100 + "count=6\n"},
      {"a second tag: four lines", Tagged({0x81, 0x00, 0x00, 0x01}), kTag5_100 + "count=6\n"},
      {"CFI and the largest VID", EthernetFrame(0x8100, {0x1F, 0xFF, 0x86, 0xDD}),
       "VLAN ( Virtual Local Area Network )\t[12,16) L=2\n"
       "  Tag protocol identifier                : 0x8100 ( 33024 )\t[12,14) #2\n"
       "  User Priority                          : 0x0\t[14,16) #3\n"
       "  CFI                                    : 0x1\t[14,16) #4\n"
       "  VID                                    : 4095\t[14,16) #5\n"
       "count=6\n"},
      {"the frame ends at o + 4: pseudo-layer and a zero LLC", Tagged({}),
       kTag5_100 + "SNAP( Ethenet SNAP Header )\t[16,18) L=3\n"
                   "  Data Length               : 0x0000 ( 0 ) \t[16,18) #6\n"
                   "LLC ( Logical Link Control Protocol )\t[18,21) L=4\n"
                   "  DSAP          : 0x00 ( 0 ) LSAP\t[18,19) #7\n"
                   "  SSAP          : 0x00 ( 0 ) LSAP\t[19,20) #8\n"
                   "  Control Field : 0x00 ( 0 ) \t[20,21) #9\n"
                   "count=10\n"},
      {"a length above 4 lets LLC hand DSAP 0x06 to IPv4",
       Tagged({0x05, 0xDC, 0x06, 0x06, 0x03, 0x45}),
       kTag5_100 +
           "SNAP( Ethenet SNAP Header )\t[16,18) L=3\n"
           "  Data Length               : 0x05DC ( 1500 ) \t[16,18) #6\n"
           "LLC ( Logical Link Control Protocol )\t[18,21) L=4\n"
           "  DSAP          : 0x06 ( 6 ) ARPANET Internet Protocol ( IP )\t[18,19) #7\n"
           "  SSAP          : 0x06 ( 6 ) ARPANET Internet Protocol ( IP )\t[19,20) #8\n"
           "  Control Field : 0x03 ( 3 ) \t[20,21) #9\n"
           "INTERNET\t- L=5\n" +
           kIpv4TooShort + "count=10\n"},
      {"a length of 4 does not", Tagged({0x00, 0x04, 0x06, 0x06, 0x03}),
       kTag5_100 + "SNAP( Ethenet SNAP Header )\t[16,18) L=3\n"
                   "  Data Length               : 0x0004 ( 4 ) \t[16,18) #6\n"
                   "LLC ( Logical Link Control Protocol )\t[18,21) L=4\n"
                   "  DSAP          : 0x06 ( 6 ) ARPANET Internet Protocol ( IP )\t[18,19) #7\n"
                   "  SSAP          : 0x06 ( 6 ) ARPANET Internet Protocol ( IP )\t[19,20) #8\n"
                   "  Control Field : 0x03 ( 3 ) \t[20,21) #9\n"
                   "count=10\n"},
      {"inner ARP", Tagged({0x08, 0x06}),
       kTag5_100 +
           "  Type                                   : 0x0806 ( 2054 )\t[16,18) #6\n"
           "ARP ( Address Resolution Protocol )\t- L=3\n"
           "  [ Malformed ARP packet. Remaining bytes don't fit an ARP packet. Possibly due to "
           "bad decoding ]\t-\n"
           "count=7\n"},
      {"one byte short of the tag", EthernetFrame(0x8100, {0xA0}),
       "VLAN ( Virtual Local Area Network )\t- L=2\n"
       "  [ Malformed VLAN packet. Remaining bytes don't fit an VLANpacket. Possibly due to bad "
       "decoding ]\t-\n"
       "count=2\n"},
  });
}

TEST(Vlan, InnerEtherTypesReachTheirDecoders) {
  struct Case {
    uint16_t type;
    std::string title;
  };
  // Each of these types must lead to the decoder with this exact title. The frames end right after
  // the type, so the inner decoder has no bytes to work on and still has to add its title.
  const std::vector<Case> cases = {
      {0x0800, "INTERNET"},
      {0x0806, "ARP ( Address Resolution Protocol )"},
      {0x80F3, "AARP ( Address Resolution Protocol )"},
      {0x8137, "IPX ( Internet Packet Exchange Protocol )"},
      {0x81FD, "ISMP ( InterSwitch Message Protocol )"},
      {0x880B, "PPP ( Point-to-Point Protocol )"},
      {0x8847, "MPLS ( Multi-Protocol Label Switching  )"},
      {0x8848, "MPLS_multi (Multi-Protocol Label Switching )"},
      {0x8863, "PPPOED ( Point-to-Point Protocol Discovery Stage )"},
      {0x8864, "PPPOES ( Point-to-Point Protocol Session )"},
  };
  for (const Case& c : cases) {
    decode::DecodeModel model;
    DecodeChecked(Tagged({static_cast<uint8_t>(c.type >> 8), static_cast<uint8_t>(c.type)}), model);
    // Stops the test before TopLevel(3) is read on a model that has no inner layer. Top level 2 is
    // the VLAN layer, 3 the inner one.
    ASSERT_GE(model.TopLevelCount(), 4);
    EXPECT_EQ(model.Text(model.TopLevel(3)), c.title);
    EXPECT_EQ(model.Count() >= 7, true);
    // Number 6 must be the Type line, the last one under the VLAN title, after the four tag lines
    // #2 to #5. This also explains the lower bound of 7 for the count.
    EXPECT_EQ(model.FieldNode(6), model.LastChild(model.TopLevel(2)));
  }
}

TEST(Vlan, TagControlBytesSelectUserPriority) {
  decode::DecodeModel model;
  DecodeChecked(Tagged({0x86, 0xDD}), model);
  // Three lines cover bytes 14 and 15: priority #3, CFI #4 and VID #5. Looking up either byte must
  // give the first of them, while byte 12 belongs to the protocol identifier, #2.
  const decode::NodeId priority = model.FieldNode(3);
  ASSERT_EQ(model.Text(priority), "User Priority                          : 0x5");
  EXPECT_EQ(decode::LineOfByte(model, 14), priority);
  EXPECT_EQ(decode::LineOfByte(model, 15), priority);
  EXPECT_EQ(decode::LineOfByte(model, 12), model.FieldNode(2));
}

// An IPv4 header of `words` 32-bit words (protocol 253: no decoder) and `after` bytes behind it.
Bytes Ipv4Payload(uint8_t words, size_t after, uint8_t protocol = 0xFD) {
  // `words` has to be 5 to 15: fewer would cut the fixed 20 bytes below, and more would spill into
  // the version bits of the first byte. The total length is written to its low byte only, so
  // header and `after` together must stay below 256; 5 words and 26 bytes give 46.
  const size_t header = 4u * words;
  Bytes ipv4 = {static_cast<uint8_t>(0x40 | words),
                0x00,
                0x00,
                static_cast<uint8_t>(header + after),
                0x00,
                0x01,
                0x00,
                0x00,
                0x40,
                protocol,
                0x00,
                0x00,
                10,
                0,
                0,
                1,
                10,
                0,
                0,
                2};
  // Has no effect for 5 words; 6 words add four option bytes.
  ipv4.resize(header, 0x01);  // options
  ipv4.resize(header + after, 0x5A);
  return ipv4;
}

// Decodes the same IPv4 packet without a tag and looks for lines under its title at top level 2.
// The "Datas" test below is skipped when there are none.
bool Ipv4DecoderShowsLines() {
  decode::DecodeModel model;
  DecodeChecked(EthernetFrame(0x0800, Ipv4Payload(5, 26)), model);
  return model.ChildCount(model.TopLevel(2)) > 0;
}

// An IPv4 header too short for the IPv4 decoder leaves no "Datas" line.
TEST(Vlan, NoDatasLineAfterAnIpv4HeaderThatDidNotFit) {
  // Six bytes of an IPv4 header that needs at least 20, although its length field announces 20.
  decode::DecodeModel model;
  DecodeChecked(Tagged(Join({{0x08, 0x00}, Bytes{0x45, 0x00, 0x00, 0x14, 0x00, 0x01}})), model);
  for (int32_t i = 0; i < model.TopLevelCount(); ++i) {
    // rfind from position 0 can match only at the start, so this tests for a title that begins
    // with "Datas".
    EXPECT_EQ(model.Text(model.TopLevel(i)).rfind("Datas", 0), std::string::npos);
  }
}

TEST(Vlan, DatasLineCountsTheBytesAfterTheIpv4Header) {
  if (!Ipv4DecoderShowsLines()) GTEST_SKIP() << "the IPv4 decoder is still title-only here";
  decode::DecodeModel model;
  DecodeChecked(Tagged(Join({{0x08, 0x00}, Ipv4Payload(5, 26)})), model);
  const decode::NodeId last = model.TopLevel(model.TopLevelCount() - 1);
  EXPECT_EQ(model.Text(last), "Datas: ( 26 bytes )");
  const int32_t position = model.Position(last);
  EXPECT_EQ(position, 4);  // layer L + 2: IPv4 handed nothing on
  EXPECT_EQ(model.LayerNode(position), last);
  // IPv4 starts at 18, after the inner type at 16. Its 20-byte header ends at 38, and the 26 bytes
  // behind it end at 64.
  EXPECT_EQ(model.LayerRange(position), (decode::ByteRange{38, 64}));

  // After a hand-on (UDP at layer 4) the line stands at position 5 and leaves layer 4 alone.
  DecodeChecked(Tagged(Join({{0x08, 0x00}, Ipv4Payload(5, 26, 17)})), model);
  // Fetched anew, since `last` belongs to the previous decode of the same model.
  const decode::NodeId datas = model.TopLevel(model.TopLevelCount() - 1);
  EXPECT_EQ(model.Text(datas), "Datas: ( 26 bytes )");
  ASSERT_EQ(model.Position(datas), 5);
  // Layer 4 must still point to the UDP title, with a range other than that of the "Datas" line,
  // though both layers begin behind the same IPv4 header.
  EXPECT_EQ(model.LayerNode(4), model.TopLevel(4));
  EXPECT_NE(model.LayerRange(4), (decode::ByteRange{38, 64}));
  EXPECT_EQ(model.LayerRange(5), (decode::ByteRange{38, 64}));

  DecodeChecked(Tagged(Join({{0x08, 0x00}, Ipv4Payload(6, 0)})), model);
  // Four top levels, with IPv4 as the last. The model was used twice before, so this number also
  // requires that a decode replaces the earlier layers.
  EXPECT_EQ(model.TopLevelCount(), 4);  // no byte after the 24-byte header: no "Datas" line
}

}  // namespace
