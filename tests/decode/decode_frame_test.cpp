/*
 * Checks the path from a frame's hex text to a filled DecodeModel, through DecodeFrame. Most
 * inputs are built as bytes by EthernetFrame and turned into text by FrameText; a few are written
 * as text to reach short or irregular input. Results are compared either as a whole dump or by
 * asking the model for nodes, ranges and the line of a byte. In these queries top-level node 0 is
 * FRAME, node 1 the link layer and node 2 the layer it carries. A model has to be decoded into
 * before it is queried, and it may be decoded into again.
 */
#include "decode/core/decode_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/core/decode_lookup.h"
#include "tests/decode/decode_test_support.h"
#include "tests/decode/model_invariants.h"

namespace {

using namespace decode;
using decodetest::Bytes;
using decodetest::DumpOf;
using decodetest::EthernetFrame;
using decodetest::FrameText;

// Also runs the invariant check on the model. EXPECT does not stop the test, so a broken invariant
// is reported together with the dump comparison in the caller.
std::string Decoded(std::string_view text, bool ranges = true) {
  DecodeModel model;
  DecodeFrame(text, model);
  EXPECT_TRUE(decodetest::ModelInvariantFaults(model).empty()) << text;
  return DumpOf(model, ranges);
}

// The start shared by the full dumps. The Captured Length line is left out because its value
// depends on the text. These lines stand for no frame bytes, so their range is "-".
constexpr std::string_view kFrameLayer = "FRAME\t-\n"
                                         "  Seconds         : \t-\n"
                                         "  Microseconds    : \t-\n";

// Bytes that are not there read as zero. A type field of 0 is a length, and zero DSAP and SSAP
// select neither raw IPX nor SNAP, so the result is plain 802.2 with LLC. The lines keep their
// normal ranges though the frame is empty.
TEST(DecodeFrame, EmptyTextDecodesAsZeroLlcFrame) {
  EXPECT_EQ(Decoded(""), std::string(kFrameLayer) +
                             "  Captured Length : 0\t-\n"
                             "Ethernet 802.2\t[0,12) L=1\n"
                             "  Destination : 00:00:00:00:00:00\t[0,6) #0\n"
                             "  Source      : 00:00:00:00:00:00\t[6,12) #1\n"
                             "  Length      : 0x0000( 0 )\t[12,14) #2\n"
                             "LLC ( Logical Link Control Protocol )\t[14,17) L=2\n"
                             "  DSAP          : 0x00 ( 0 ) LSAP\t[14,15) #3\n"
                             "  SSAP          : 0x00 ( 0 ) LSAP\t[15,16) #4\n"
                             "  Control Field : 0x00 ( 0 ) \t[16,17) #5\n"
                             "count=6\n");
}

// Twelve bytes without a trailing blank are 12 * 2 + 11 = 35 characters. Captured Length is a
// third of that rounded down, 11, although both addresses show all twelve bytes.
TEST(DecodeFrame, TwelveFfBytesReadZeroTypeAndDecodeAs8022) {
  const std::string text = "FF FF FF FF FF FF FF FF FF FF FF FF";
  // Guards the sample itself: a blank added at the end would make 36 characters and a captured
  // length of 12.
  ASSERT_EQ(text.size(), 35u);
  EXPECT_EQ(Decoded(text), std::string(kFrameLayer) +
                               "  Captured Length : 11\t-\n"
                               "Ethernet 802.2\t[0,12) L=1\n"
                               "  Destination : FF:FF:FF:FF:FF:FF\t[0,6) #0\n"
                               "  Source      : FF:FF:FF:FF:FF:FF\t[6,12) #1\n"
                               "  Length      : 0x0000( 0 )\t[12,14) #2\n"
                               "LLC ( Logical Link Control Protocol )\t[14,17) L=2\n"
                               "  DSAP          : 0x00 ( 0 ) LSAP\t[14,15) #3\n"
                               "  SSAP          : 0x00 ( 0 ) LSAP\t[15,16) #4\n"
                               "  Control Field : 0x00 ( 0 ) \t[16,17) #5\n"
                               "count=6\n");
}

// Covers both sides of the length limit and the values that pick a link layer. Up to 1500 the
// field is a length and the first payload bytes decide: FF FF means raw IPX, AA in the first byte
// alone is enough for SNAP, and 42 42 gives 802.2. Above that it is a type, and 1501, 0x0600 and
// 0x86DD show nothing but FRAME.
TEST(DecodeFrame, TypeOrLengthChoosesTheLinkLayer) {
  struct Case {
    Bytes frame;
    std::string link;   // the layer 1 title, empty for FRAME only
    std::string first;  // the layer 2 title
  };
  const std::vector<Case> cases = {
      {EthernetFrame(1500, {0x42, 0x42, 0x03}), "Ethernet 802.2",
       "LLC ( Logical Link Control Protocol )"},
      {EthernetFrame(1501, {0x42}), "", ""},
      {EthernetFrame(0x86DD, {0x60}), "", ""},
      {EthernetFrame(0x0600, {}), "", ""},
      {EthernetFrame(46, {0xFF, 0xFF, 0x00}), "Ethernet 802.3 Raw",
       "IPX ( Internet Packet Exchange Protocol )"},
      {EthernetFrame(46, {0xAA, 0x03}), "Ethernet SNAP", "LLC ( Logical Link Control Protocol )"},
      {EthernetFrame(46, {0xAA, 0xAA, 0x03}), "Ethernet SNAP",
       "LLC ( Logical Link Control Protocol )"},
      {EthernetFrame(0x0800, {0x45}), "ETHERNET", "INTERNET"},
      {EthernetFrame(0x0806, {}), "ETHERNET", "ARP ( Address Resolution Protocol )"},
      {EthernetFrame(0x80F3, {}), "ETHERNET", "AARP ( Address Resolution Protocol )"},
      {EthernetFrame(0x8100, {}), "ETHERNET", "VLAN ( Virtual Local Area Network )"},
      {EthernetFrame(0x8137, {}), "ETHERNET", "IPX ( Internet Packet Exchange Protocol )"},
      {EthernetFrame(0x81FD, {}), "ETHERNET", "ISMP ( InterSwitch Message Protocol )"},
      {EthernetFrame(0x880B, {}), "ETHERNET", "PPP ( Point-to-Point Protocol )"},
      {EthernetFrame(0x8847, {}), "ETHERNET", "MPLS ( Multi-Protocol Label Switching  )"},
      {EthernetFrame(0x8848, {}), "ETHERNET", "MPLS_multi (Multi-Protocol Label Switching )"},
      {EthernetFrame(0x8863, {}), "ETHERNET", "PPPOED ( Point-to-Point Protocol Discovery Stage )"},
      {EthernetFrame(0x8864, {}), "ETHERNET", "PPPOES ( Point-to-Point Protocol Session )"},
  };
  for (const Case& c : cases) {
    DecodeModel model;
    DecodeFrame(FrameText(c.frame), model);
    // Set before the checks so that a failure in the loop names the frame it came from.
    SCOPED_TRACE(FrameText(c.frame));
    EXPECT_TRUE(decodetest::ModelInvariantFaults(model).empty());
    // Exact here because FrameText writes three characters for each byte, the last one included.
    // It is checked before the branch, so it holds for undecoded types too.
    EXPECT_EQ(model.Text(model.LastChild(model.TopLevel(0))),
              "Captured Length : " + std::to_string(c.frame.size()));
    if (c.link.empty()) {
      EXPECT_EQ(model.TopLevelCount(), 1);
      EXPECT_EQ(model.Count(), 0);
      continue;
    }
    // Stops the test before nodes 1 and 2 are read if they do not exist. More nodes are allowed,
    // since the carried layer may add its own.
    ASSERT_GE(model.TopLevelCount(), 3);
    EXPECT_EQ(model.Text(model.TopLevel(1)), c.link);
    EXPECT_EQ(model.Text(model.TopLevel(2)), c.first);
    // Layer numbers count from FRAME as 0, so layer 2 and the third top-level node must be the
    // same node.
    EXPECT_EQ(model.LayerNode(2), model.TopLevel(2));
  }
}

// For type 0x8100 the link layer has just the two address lines. Bytes 12 and 13 have no type
// line, so field 2 of layer 1 stays empty, and a lookup of byte 12 must land in the VLAN layer.
TEST(DecodeFrame, VlanFramesKeepTwoLinkLinesAndStartTheTagAtTwelve) {
  DecodeModel model;
  DecodeFrame(FrameText(EthernetFrame(0x8100, {0x00, 0x05, 0x08, 0x00})), model);
  EXPECT_EQ(model.ChildCount(model.TopLevel(1)), 2);
  EXPECT_EQ(RangeOfLine(model, model.TopLevel(1)), (ByteRange{0, 12}));
  EXPECT_EQ(model.FieldRange(1, 2), ByteRange{});
  // The tag's bytes are the VLAN layer's, whose first line takes the third slot.
  EXPECT_EQ(model.FieldNode(2), model.FirstChild(model.TopLevel(2)));
  EXPECT_EQ(LineOfByte(model, 12), model.FieldNode(2));
}

// The Ethernet title covers just the addresses, [0,12), so the type line at [12,14) lies outside
// its parent's range. Byte 13 must therefore find the type line itself. The FRAME lines come from
// no byte and have an empty range.
TEST(DecodeFrame, TypeLineAndAddressesHaveTheirBytes) {
  DecodeModel model;
  DecodeFrame(FrameText(EthernetFrame(0x0806, Bytes(28, 0))), model);
  const NodeId ethernet = model.TopLevel(1);
  EXPECT_EQ(model.Text(model.LastChild(ethernet)), "Type        : 0x0806( 2054 )");
  EXPECT_EQ(RangeOfLine(model, ethernet), (ByteRange{0, 12}));
  EXPECT_EQ(RangeOfLine(model, model.LastChild(ethernet)), (ByteRange{12, 14}));
  EXPECT_EQ(LineOfByte(model, 13), model.LastChild(ethernet));
  EXPECT_EQ(LineOfByte(model, 5), model.FirstChild(ethernet));
  EXPECT_EQ(RangeOfLine(model, model.TopLevel(0)), ByteRange{});
  EXPECT_EQ(RangeOfLine(model, model.FirstChild(model.TopLevel(0))), ByteRange{});
}

// Decodes a 54-byte ARP frame and then an 18-byte VLAN frame into one model. ARP fills field 2 of
// layer 1 and VLAN does not, so a value left from the first frame would show there. The fresh
// model gives the expected state.
TEST(DecodeFrame, ASecondDecodeLeavesNothingOfTheFirst) {
  const std::string tagged = FrameText(EthernetFrame(0x8100, {0x00, 0x05, 0x08, 0x00}));
  DecodeModel model;
  DecodeFrame(FrameText(EthernetFrame(0x0806, Bytes(40, 0x45))), model);
  DecodeFrame(tagged, model);
  DecodeModel fresh;
  DecodeFrame(tagged, fresh);
  EXPECT_EQ(DumpOf(model, true), DumpOf(fresh, true));
  EXPECT_EQ(model.FieldRange(1, 2), ByteRange{});  // the type line of the first frame
  EXPECT_EQ(model.FieldNode(2), model.FirstChild(model.TopLevel(2)));
  EXPECT_EQ(model.Count(), fresh.Count());
  EXPECT_EQ(model.FrameBytes().size(), 18u);
}

// The first text has 29 digits: 14 bytes and one digit over, while the captured length is 29 / 3 =
// 9.
TEST(DecodeFrame, OddDigitsAndBlanksAreTakenAsTheConverterTakesThem) {
  DecodeModel model;
  DecodeFrame("00112233445566778899AABB0806F", model);  // no blanks, odd last digit dropped
  EXPECT_EQ(model.FrameBytes().size(), 14u);
  EXPECT_EQ(model.Text(model.TopLevel(1)), "ETHERNET");
  EXPECT_EQ(model.Text(model.LastChild(model.TopLevel(0))), "Captured Length : 9");
  DecodeFrame("aa bb cc dd ee ff 00 11 22 33 44 55 08 00 ", model);  // lower case: other bytes
  // The converter takes 55 from a letter, which suits 'A' (65 - 55 = 10). For 'a' it gives 97 - 55
  // = 42, and 16 * 42 + 42 = 714 is cut to the byte 0xCA.
  EXPECT_EQ(model.FrameBytes()[0], static_cast<uint8_t>(16 * ('a' - 55) + ('a' - 55)));
}

}  // namespace
