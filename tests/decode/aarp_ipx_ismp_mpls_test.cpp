// AARP (fields at their real places), IPX, ISMP by version and the MPLS label stack walk.
#include <gtest/gtest.h>

#include "tests/decode/link_frames.h"

namespace {

using namespace decodetest;

// Eight bytes, the least that AARP accepts; behind the 14-byte Ethernet header they fill frame
// bytes 14 to 21.
const Bytes kAarpHeader = {0x00, 0x01, 0x80, 0x9B, 0x06, 0x04, 0x00, 0x01};

// Ranges are half open in frame offsets, L is the layer and # the field slot. The six fields take
// slots 3 to 8, so count is 9. AarpLines fills in {end}.
const std::string kAarpLines = "AARP ( Address Resolution Protocol )\t[14,{end}) L=2\n"
                               "  Hardware Type                 : 0x0001 ( 1 ) \t[14,16) #3\n"
                               "  Protocol Type                 : 0x809B ( 32923 ) \t[16,18) #4\n"
                               "  Hardware Address Length       : 0x06 ( 6 ) \t[18,19) #5\n"
                               "  Protocol Address Length       : 0x04 ( 4 ) \t[19,20) #6\n"
                               "  Function                      : 0x0001 ( 1 ) \t[20,22) #7\n"
                               "  Data\t[22,{end}) #8\n"
                               "count=9\n";

std::string AarpLines(const std::string& end) {
  std::string text = kAarpLines;
  // {end} stands in two lines, the title and Data. Each pass searches from the start again, so an
  // end that itself contained {end} would keep the loop running forever.
  for (size_t at = text.find("{end}"); at != std::string::npos; at = text.find("{end}")) {
    text.replace(at, 5, end);
  }
  return text;
}

// Length 30, type 4, network 1 node 00:11:22:33:44:55 to network 2 node 66:77:88:99:AA:BB.
Bytes IpxHeader(uint16_t checksum, uint16_t destinationSocket) {
  // The parts add up to 2 + 8 + 6 + 2 + 12 = 30 bytes, the 0x001E of the length field. The
  // destination comes first: network 1 and its node precede the destination socket, and the source
  // fields follow it.
  return Join({Big16(checksum),
               {0x00, 0x1E, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01},
               {0x00, 0x11, 0x22, 0x33, 0x44, 0x55},
               Big16(destinationSocket),
               {0x00, 0x00, 0x00, 0x02, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0x40, 0x00}});
}

// The caller supplies the two lines whose trailing text depends on the value. Each must bring its
// own slot, #3 or #9, and its newline.
std::string IpxLines(const std::string& checksumLine, const std::string& socketLine) {
  return "IPX ( Internet Packet Exchange Protocol )\t[14,44) L=2\n" + checksumLine +
         "  Packet Length       : 0x001E ( 30 ) \t[16,18) #4\n"
         "  Transparent Control : 0x00 ( 0 ) \t[18,19) #5\n"
         "  Packet Type         : 0x04 ( 4 ) \t[19,20) #6\n"
         "  Destination Network : 0x00000001 ( 1 ) \t[20,24) #7\n"
         "  Destination Node    : 00:11:22:33:44:55\t[24,30) #8\n" +
         socketLine +
         "  Source Network      : 0x00000002 ( 2 ) \t[32,36) #10\n"
         "  Source Node         : 66:77:88:99:AA:BB\t[36,42) #11\n"
         "  Source Socket       : 0x4000 ( 16384 ) \t[42,44) #12\n"
         "count=13\n";
}

const std::string kIsmpLines = "  ISMP Message Type       : 0x0005 ( 5 ) \t[16,18) #4\n"
                               "  Sequence Number         : 0x0007 ( 7 ) \t[18,20) #5\n";

// A rejected layer keeps its title but has - in place of a range and takes no field slot, so count
// stays at 3. This fits a failure in layer 2 only; the cut second MPLS entry is spelled out in its
// case, with count 7.
std::string Malformed(const std::string& title, const std::string& name) {
  return title + "\t- L=2\n  [ Malformed " + name + " packet. Remaining bytes don't fit an " +
         name + " packet. Possibly due to bad decoding ]\t-\ncount=3\n";
}

// One label stack entry: label, experimental bits, bottom of stack, time to live.
Bytes Entry(uint32_t label, uint8_t experimental, bool bottom, uint8_t ttl) {
  // The 20 label bits are split 8, 8 and 4, and the last four share a byte with the next two
  // fields. Entry(3, 5, false, 64) has 0x30 | 0x0A | 0 = 0x3A as its third byte, so it gives 00 00
  // 3A 40. An experimental value above 7 would run into the label bits.
  return {static_cast<uint8_t>(label >> 12), static_cast<uint8_t>(label >> 4),
          static_cast<uint8_t>((label & 0xF) << 4 | experimental << 1 | (bottom ? 1 : 0)), ttl};
}

const std::string kMpls = "MPLS ( Multi-Protocol Label Switching  )";
const std::string kMplsMulti = "MPLS_multi (Multi-Protocol Label Switching )";

TEST(AarpIpxIsmpMpls, EdgeFrames) {
  // Sizes sit on both sides of each limit: AARP 8 and 7 bytes, IPX 30 and 29, ISMP 7 and 6. ISMP's
  // Code Length of 170 does not bound Data, which ends with the frame at 22, and version 1 ends at
  // 20 although two bytes follow. In the two-entry stack the fields use slots 3 to 10, and the
  // lone byte 0x45 is too short for IPv4 to add one, so count is 11.
  ExpectDumps({
      {"AARP with two data bytes", EthernetFrame(0x80F3, Join({kAarpHeader, {0xAA, 0xBB}})),
       AarpLines("24")},
      {"AARP of exactly eight bytes", EthernetFrame(0x80F3, kAarpHeader), AarpLines("22")},
      {"AARP of seven bytes", EthernetFrame(0x80F3, WithoutLast(kAarpHeader)),
       Malformed("AARP ( Address Resolution Protocol )", "AARP")},
      {"IPX checksum FFFF and socket SAP", EthernetFrame(0x8137, IpxHeader(0xFFFF, 0x0452)),
       IpxLines("  Checksum            : 0xFFFF ( 65535 ) Checksum is not used\t[14,16) #3\n",
                "  Destination Socket  : 0x0452 ( 1106 ) SAP\t[30,32) #9\n")},
      {"IPX other checksum and socket", EthernetFrame(0x8137, IpxHeader(0x1234, 0x0453)),
       IpxLines("  Checksum            : 0x1234 ( 4660 ) \t[14,16) #3\n",
                "  Destination Socket  : 0x0453 ( 1107 ) \t[30,32) #9\n")},
      {"IPX of 29 bytes", EthernetFrame(0x8137, WithoutLast(IpxHeader(0, 0))),
       Malformed("IPX ( Internet Packet Exchange Protocol )", "IPX")},
      {"ISMP version 2: data to the end",
       EthernetFrame(0x81FD, {0x00, 0x02, 0x00, 0x05, 0x00, 0x07, 0xAA}),
       "ISMP ( InterSwitch Message Protocol )\t[14,21) L=2\n"
       "  Version                 : 0x0002 ( 2 ) \t[14,16) #3\n" +
           kIsmpLines + "  Data\t[20,21) #6\ncount=7\n"},
      {"ISMP version 3: code length, then data",
       EthernetFrame(0x81FD, {0x00, 0x03, 0x00, 0x05, 0x00, 0x07, 0xAA, 0xBB}),
       "ISMP ( InterSwitch Message Protocol )\t[14,22) L=2\n"
       "  Version                 : 0x0003 ( 3 ) \t[14,16) #3\n" +
           kIsmpLines +
           "  Code Length             : 0xAA ( 170 ) \t[20,21) #6\n"
           "  Data\t[21,22) #7\n"
           "count=8\n"},
      {"ISMP version 1: three lines, no data",
       EthernetFrame(0x81FD, {0x00, 0x01, 0x00, 0x05, 0x00, 0x07, 0xAA, 0xBB}),
       "ISMP ( InterSwitch Message Protocol )\t[14,20) L=2\n"
       "  Version                 : 0x0001 ( 1 ) \t[14,16) #3\n" +
           kIsmpLines + "count=6\n"},
      {"ISMP of six bytes", EthernetFrame(0x81FD, {0x00, 0x02, 0x00, 0x05, 0x00, 0x07}),
       Malformed("ISMP ( InterSwitch Message Protocol )", "ISMP")},
      {"two-entry stack: IPv4 after the bottom entry with first field F + 8",
       EthernetFrame(0x8847, Join({Entry(3, 5, false, 64), Entry(16, 0, true, 63), {0x45}})),
       kMpls +
           "\t[14,18) L=2\n"
           "  Label             : 0x00003(Implicit NULL Labe)\t[14,17) #3\n"
           "  Experimental      : 0x5\t[16,17) #4\n"
           "  Bottom Of Stack   : 0x0\t[16,17) #5\n"
           "  Time To Live      : 0x40 ( 64 ) \t[17,18) #6\n" +
           kMpls +
           "\t[18,22) L=3\n"
           "  Label             : 0x00010(Unkown)\t[18,21) #7\n"
           "  Experimental      : 0x0\t[20,21) #8\n"
           "  Bottom Of Stack   : 0x1\t[20,21) #9\n"
           "  Time To Live      : 0x3F ( 63 ) \t[21,22) #10\n"
           "INTERNET\t- L=4\n" +
           kIpv4TooShort + "count=11\n"},
      {"a stack that ends before its bottom entry",
       EthernetFrame(0x8848, Join({Entry(0xFFFFF, 7, false, 255), {0x00, 0x01}})),
       kMplsMulti +
           "\t[14,18) L=2\n"
           "  Label             : 0xFFFFF(Unkown)\t[14,17) #3\n"
           "  Experimental      : 0x7\t[16,17) #4\n"
           "  Bottom Of Stack   : 0x0\t[16,17) #5\n"
           "  Time To Live      : 0xFF ( 255 ) \t[17,18) #6\n" +
           kMplsMulti +
           "\t- L=3\n"
           "  [ Malformed MPLS packet. Remaining bytes don't fit an MPLS packet. Possibly due to "
           "bad decoding ]\t-\n"
           "count=7\n"},
  });
}

TEST(AarpIpxIsmpMpls, LabelNames) {
  // The values sit at the edges of the names: 4 and 15 bound one range and 16 starts the next.
  // 0x12345 spreads over all three label bytes as 12 34 5.
  const std::vector<std::pair<uint32_t, std::string>> cases = {
      {0, "00000(IPv4 Explicit NULL Label)"},
      {1, "00001(Router Alert Label)"},
      {2, "00002(IPv6 Explicit NULL Label)"},
      {3, "00003(Implicit NULL Labe)"},
      {4, "00004(Reseved)"},
      {10, "0000A(Reseved)"},
      {15, "0000F(Reseved)"},
      {16, "00010(Unkown)"},
      {0x12345, "12345(Unkown)"},
  };
  for (const auto& [label, text] : cases) {
    decode::DecodeModel model;
    DecodeChecked(EthernetFrame(0x8847, Entry(label, 0, true, 1)), model);
    EXPECT_EQ(model.Text(model.FirstChild(model.TopLevel(2))), "Label             : 0x" + text);
  }
}

// The multicast walk records the layer start before the size test, the unicast one after it.
TEST(AarpIpxIsmpMpls, LayerStartOfAShortEntry) {
  decode::DecodeModel model;
  DecodeChecked(EthernetFrame(0x8848, {0x00, 0x01}), model);
  EXPECT_EQ(model.LayerRange(2).start, 14u);
  // The same model is decoded into again, so the 0 expected below also means that the 14 from the
  // previous frame was cleared.
  DecodeChecked(EthernetFrame(0x8847, {0x00, 0x01}), model);
  EXPECT_EQ(model.LayerRange(2).start, 0u);
}

// Two entries take F to F + 7; IPv4 follows as layer 4 with its first line in slot F + 8.
TEST(AarpIpxIsmpMpls, TwoEntryStackHandsIpv4TheNextSlot) {
  const Bytes ipv4 =
      Join({{0x45, 0, 0, 20, 0, 1, 0, 0, 64, 253, 0, 0}, {10, 0, 0, 1, 10, 0, 0, 2, 0, 0, 0, 0}});
  decode::DecodeModel model;
  DecodeChecked(
      EthernetFrame(0x8847, Join({Entry(16, 0, false, 64), Entry(17, 0, true, 64), ipv4})), model);
  // The two MPLS entries are layers 2 and 3. The test stops if layer 4 is something else, since
  // the next check reads its first child.
  ASSERT_EQ(model.Text(model.TopLevel(4)), "INTERNET");
  EXPECT_EQ(model.FieldNode(3 + 8), model.FirstChild(model.TopLevel(4)));
  EXPECT_EQ(model.LayerRange(4).start, 22u);
}

// A stack without a bottom entry ends at the model's last layer.
TEST(AarpIpxIsmpMpls, DeepStackEndsAtLayerNineteen) {
  Bytes stack;
  // 30 entries are more than the model can hold, so the limit on layers ends the walk and not the
  // end of the 120 bytes.
  for (int i = 0; i < 30; ++i) stack = Join({stack, Entry(16, 0, false, 64)});
  decode::DecodeModel model;
  DecodeChecked(EthernetFrame(0x8847, stack), model);
  EXPECT_EQ(model.TopLevelCount(), decode::DecodeModel::kLayers);
  // Layers 2 to 19 hold 18 entries with four fields each, after the first 3 slots: 75.
  EXPECT_EQ(model.Count(), 3 + 18 * 4);
  // Layer 19 is the 18th entry: 14 + 17 * 4 = 82.
  EXPECT_EQ(model.LayerRange(19), (decode::ByteRange{82, 86}));
}

}  // namespace
