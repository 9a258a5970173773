// LLC and SNAP: the SAP names, the hand-on rules (SNAP whatever the 802.3 length, IPv4 and
// IPX only above a length of 4) and the SNAP size test and EtherTypes.
#include <gtest/gtest.h>

#include "decode/core/field_text.h"
#include "tests/decode/link_frames.h"

namespace {

using namespace decodetest;

// The dump of an LLC header whose two SAP bytes are both 0x06. Ranges are half-open, so [14,17) is
// the three header bytes 14, 15 and 16, right behind the 14-byte Ethernet header. The fields take
// numbers 3 to 5, which is why a decode that stops at LLC ends with count=6.
const std::string kLlcIp =
    "LLC ( Logical Link Control Protocol )\t[14,17) L=2\n"
    "  DSAP          : 0x06 ( 6 ) ARPANET Internet Protocol ( IP )\t[14,15) #3\n"
    "  SSAP          : 0x06 ( 6 ) ARPANET Internet Protocol ( IP )\t[15,16) #4\n"
    "  Control Field : 0x03 ( 3 ) \t[16,17) #5\n";

// Every case that reaches the SNAP decoder starts with this block. The text has to match the
// decoder's output to the character, the blank before a tab included.
const std::string kLlcSnap =
    "LLC ( Logical Link Control Protocol )\t[14,17) L=2\n"
    "  DSAP          : 0xAA ( 170 ) SubNetwork Access Protocl (SNAP)\t[14,15) #3\n"
    "  SSAP          : 0xAA ( 170 ) SubNetwork Access Protocl (SNAP)\t[15,16) #4\n"
    "  Control Field : 0x03 ( 3 ) \t[16,17) #5\n";

// DSAP, SSAP and control byte in front of a SNAP header. These three bytes put the SNAP header at
// 17 and the EtherType inside it at 20.
const Bytes kSnapMarkers = {0xAA, 0xAA, 0x03};

// The first argument of EthernetFrame is the value of the length field, not the payload size: one
// case gives 5 with four payload bytes, another 0 with eight. The 0x06 cases sit on both sides of
// the limit, 4 stopping at LLC and 5 going on. SNAP needs both SAPs at 0xAA, so 0xAA with 0xAB
// ends at LLC even with a length of 48.
TEST(LlcSnap, EdgeFrames) {
  // In the 0x8100 case bytes 20 and 21 are shown twice, as the SNAP EtherType and as the tag's
  // protocol identifier, because the VLAN layer starts at 20 and not at 22. Its A0 64 splits into
  // priority 5, CFI 0 and VID 100. In the 0x8848 case the label bytes 00 00 11 hold label 1 in the
  // upper 20 bits, then three zero bits and the bottom-of-stack bit, so IPv4 follows.
  ExpectDumps({
      {"DSAP 0x06 with length 4 stops at LLC", EthernetFrame(4, {0x06, 0x06, 0x03, 0x45}),
       kLlcIp + "count=6\n"},
      {"DSAP 0x06 with length 5 goes on to IPv4 at 17", EthernetFrame(5, {0x06, 0x06, 0x03, 0x45}),
       kLlcIp + "INTERNET\t- L=3\n" + kIpv4TooShort + "count=6\n"},
      {"DSAP 0xAA with SSAP 0xAB is no SNAP",
       EthernetFrame(48, {0xAA, 0xAB, 0x03, 0x00, 0x00, 0x00, 0x08, 0x00}),
       "LLC ( Logical Link Control Protocol )\t[14,17) L=2\n"
       "  DSAP          : 0xAA ( 170 ) SubNetwork Access Protocl (SNAP)\t[14,15) #3\n"
       "  SSAP          : 0xAB ( 171 ) \t[15,16) #4\n"
       "  Control Field : 0x03 ( 3 ) \t[16,17) #5\n"
       "count=6\n"},
      {"DSAP 0xE0 with length 4 stops", EthernetFrame(4, {0xE0, 0xE0, 0x03}),
       "LLC ( Logical Link Control Protocol )\t[14,17) L=2\n"
       "  DSAP          : 0xE0 ( 224 ) Novell NetWare\t[14,15) #3\n"
       "  SSAP          : 0xE0 ( 224 ) Novell NetWare\t[15,16) #4\n"
       "  Control Field : 0x03 ( 3 ) \t[16,17) #5\n"
       "count=6\n"},
      {"SNAP of exactly five bytes, whatever the length (0)",
       EthernetFrame(0, Join({kSnapMarkers, {0x00, 0x00, 0x00, 0x08, 0x00}})),
       kLlcSnap +
           "SNAP ( SubNetwork Access Protocol )\t[17,22) L=3\n"
           "  Organization Code   : 0x000000 ( 0 ) \t[17,20) #6\n"
           "  Ether Type          : 0x0800 ( 2048 ) \t[20,22) #7\n"
           "INTERNET\t- L=4\n" +
           kIpv4TooShort + "count=8\n"},
      {"SNAP of four bytes", EthernetFrame(0, Join({kSnapMarkers, {0x00, 0x00, 0x00, 0x08}})),
       kLlcSnap +
           "SNAP ( SubNetwork Access Protocol )\t- L=3\n"
           "  [ Malformed SNAP packet. Remaining bytes don't fit an SNAP packet. Possibly due to "
           "bad decoding ]\t-\n"
           "count=6\n"},
      {"SNAP 0x8100: the tag starts at the SNAP EtherType",
       EthernetFrame(48,
                     Join({kSnapMarkers, {0x00, 0x00, 0x0C, 0x81, 0x00, 0xA0, 0x64, 0x86, 0xDD}})),
       kLlcSnap + "SNAP ( SubNetwork Access Protocol )\t[17,22) L=3\n"
                  "  Organization Code   : 0x00000C ( 12 ) \t[17,20) #6\n"
                  "  Ether Type          : 0x8100 ( 33024 ) \t[20,22) #7\n"
                  "VLAN ( Virtual Local Area Network )\t[20,24) L=4\n"
                  "  Tag protocol identifier                : 0x8100 ( 33024 )\t[20,22) #8\n"
                  "  User Priority                          : 0x5\t[22,24) #9\n"
                  "  CFI                                    : 0x0\t[22,24) #10\n"
                  "  VID                                    : 100\t[22,24) #11\n"
                  "count=12\n"},
      {"SNAP 0x8848 goes to the unicast MPLS decoder",
       EthernetFrame(48,
                     Join({kSnapMarkers, {0x00, 0x00, 0x00, 0x88, 0x48, 0x00, 0x00, 0x11, 0x40}})),
       kLlcSnap +
           "SNAP ( SubNetwork Access Protocol )\t[17,22) L=3\n"
           "  Organization Code   : 0x000000 ( 0 ) \t[17,20) #6\n"
           "  Ether Type          : 0x8848 ( 34888 ) \t[20,22) #7\n"
           "MPLS ( Multi-Protocol Label Switching  )\t[22,26) L=4\n"
           "  Label             : 0x00001(Router Alert Label)\t[22,25) #8\n"
           "  Experimental      : 0x0\t[24,25) #9\n"
           "  Bottom Of Stack   : 0x1\t[24,25) #10\n"
           "  Time To Live      : 0x40 ( 64 ) \t[25,26) #11\n"
           "INTERNET\t- L=5\n" +
           kIpv4TooShort + "count=12\n"},
      {"SNAP 0x0806 goes to ARP",
       EthernetFrame(48, Join({kSnapMarkers, {0x00, 0x00, 0x00, 0x08, 0x06}})),
       kLlcSnap +
           "SNAP ( SubNetwork Access Protocol )\t[17,22) L=3\n"
           "  Organization Code   : 0x000000 ( 0 ) \t[17,20) #6\n"
           "  Ether Type          : 0x0806 ( 2054 ) \t[20,22) #7\n"
           "ARP ( Address Resolution Protocol )\t- L=4\n"
           "  [ Malformed ARP packet. Remaining bytes don't fit an ARP packet. Possibly due to "
           "bad decoding ]\t-\n"
           "count=8\n"},
  });
}

// Pairs such as 0xF0 and 0xF1, or 0x42 and 0x43, differ in the lowest bit alone, and only the even
// one has a name. A lookup that masked that bit off would name both and fail here.
TEST(LlcSnap, SapNamesAreLookedUpByTheWholeByte) {
  struct Case {
    uint8_t sap;
    std::string name;
  };
  // An empty name means the line ends right after the closing bracket and its blank.
  const std::vector<Case> cases = {
      {0x00, "LSAP"},
      {0x42, "IEEE 802.1 Bridge Spannning Tree Protocol"},
      {0x08, "SNA CSNA EPROWAY (IEC955 ) Network Management & Initialization"},
      {0xF0, "IBM NetBIOS"},
      {0xF1, ""},
      {0xFF, "Global LSAP"},
      {0x43, ""},
  };
  for (const Case& c : cases) {
    decode::DecodeModel model;
    // A length of 3 covers just the LLC header and stays below the hand-on limit, so no SAP value
    // here leads to an IPv4 or IPX layer.
    DecodeChecked(EthernetFrame(3, {c.sap, 0x00, 0x03}), model);  // FF FF would be raw IPX
    const decode::NodeId dsap = model.FirstChild(model.TopLevel(2));
    // HexDecimalText supplies the hex digits and the decimal without the closing bracket: 0x42
    // gives "0x42 ( 66 ) " and then the name. The model's text has no indent and no range, unlike
    // the dumps above.
    EXPECT_EQ(model.Text(dsap),
              "DSAP          : 0x" + decode::HexDecimalText(c.sap, 2) + " ) " + c.name);
  }
}

}  // namespace
