// PPP at EtherType 0x880B, the nine control-packet decoders of one table (reached through a
// PPPoE session), the multilink header and the control code names.
#include <gtest/gtest.h>

#include "decode/link/ppp_code_name.h"
#include "tests/decode/link_frames.h"

namespace {

using namespace decodetest;

// A PPPoE session header carrying protocol and the bytes after it.
Bytes InSession(const Bytes& protocol, const Bytes& packet) {
  // The protocol field starts at 20, after 14 bytes of Ethernet and 6 of PPPoE. A two-byte
  // protocol puts the packet at 22, and the one-byte 0x3D puts it at 21. The PPPoE length is a
  // constant 6 and does not follow the packet's size.
  return EthernetFrame(0x8864, Join({{0x11, 0x00, 0x00, 0x01, 0x00, 0x06}, protocol, packet}));
}

struct LayerCase {
  std::string name;
  Bytes frame;
  std::string dump;  // from layer 3 on
};

// Code 1, identifier 5, length 0x0012 and two data bytes. The stated 18 is more than the six bytes
// present, so the expected Data range ends at the frame's end, 28.
const Bytes kHeader = {0x01, 0x05, 0x00, 0x12, 0xAA, 0xBB};

// The length digits are a parameter because the decoders differ: CHAP pads to 0012 and the others
// of this set print 12. The first label varies too, as BAP says Type where the rest say Code.
std::string SetA(const std::string& title, const std::string& first, const std::string& length) {
  return title + "\t[22,28) L=3\n  " + first + "                 : 0x01 ( 1 ) \t[22,23) #9\n" +
         "  Identifier           : 0x05 ( 5 ) \t[23,24) #10\n"
         "  Length               : 0x" +
         length + " ( 18 ) \t[24,26) #11\n  Data\t[26,28) #12\ncount=13\n";
}

// The code name follows the closing bracket with no space, and PAP and MPLSCP pass an empty one.
// Unlike SetA, the lines have no blank before the tab and the length has four digits.
std::string SetB(const std::string& title, const std::string& codeName) {
  return title + "\t[22,28) L=3\n  Code                  : 0x01 ( 1 )" + codeName +
         "\t[22,23) #9\n"
         "  Identifier            : 0x05 ( 5 )\t[23,24) #10\n"
         "  Length                : 0x0012 ( 18 )\t[24,26) #11\n"
         "  Data\t[26,28) #12\n"
         "count=13\n";
}

// The two leading spaces make the message a child of the title. The count of 9 shows that no field
// slot was taken.
std::string MalformedUnder(const std::string& title, const std::string& x) {
  return title + "\t- L=3\n  [ Malformed " + x + " packet. Remaining bytes don't fit an " + x +
         " packet. Possibly due to bad decoding ]\t-\ncount=9\n";
}

// Without the indent the message is a top-level line next to the title. The count is the same, so
// the indent is what tells the two placements apart.
std::string MalformedBeside(const std::string& title, const std::string& x) {
  return title + "\t- L=3\n[ Malformed " + x + " packet. Remaining bytes don't fit an " + x +
         " packet. Possibly due to bad decoding ]\t-\ncount=9\n";
}

const std::string kLcp = "LCP ( PPP Link Control Protocol )";
const std::string kPap = "PAP ( PPP Password Authentication Protocol )";
const std::string kChap = "CHAP ( Challenge Handshake Authentication Protocol )";
const std::string kBacp = "BACP ( PPP Bandwidth Allocation Control Protocol )";
const std::string kBap = "BAP ( PPP Bandwidth Allocation Protocol )";
const std::string kCcp = "CCP(PPP Compression Control Protocol)";
const std::string kIpcp = "IPCP(PPP Internet Protocol Control Protocol)";
const std::string kIpv6cp = "IPV6CP(PPP IPv6 Control Protocol)";
const std::string kMplscp = "MPLSCP(MPLS  Control Protocol)";

// One byte short of the four that code, identifier and length need, and also of the four-byte
// multilink header.
const Bytes kShort = {0x01, 0x05, 0x00};

TEST(Ppp, ControlPacketTable) {
  // The multilink cases split their first byte into bits: 0x80 is B alone, while 0x7F is B 0, E 1
  // and the six reserved bits at 63. The three bytes after it are the sequence number. Where a
  // packet ends right after its header, Data is still listed, with an empty range such as [26,26).
  const std::vector<LayerCase> cases = {
      {"LCP", InSession({0xC0, 0x21}, kHeader), SetA(kLcp, "Code", "12")},
      {"PAP", InSession({0xC0, 0x23}, kHeader), SetB(kPap, "")},
      {"CHAP", InSession({0xC2, 0x23}, kHeader), SetA(kChap, "Code", "0012")},
      {"BACP", InSession({0xC0, 0x2B}, kHeader), SetA(kBacp, "Code", "12")},
      {"BAP", InSession({0xC0, 0x2D}, kHeader), SetA(kBap, "Type", "12")},
      {"CCP", InSession({0x80, 0xFD}, kHeader), SetB(kCcp, "Configure-Request")},
      {"IPCP", InSession({0x80, 0x21}, kHeader), SetB(kIpcp, "Configure-Request")},
      {"IPv6CP", InSession({0x80, 0x57}, kHeader), SetB(kIpv6cp, "Configure-Request")},
      {"MPLSCP", InSession({0x82, 0x81}, kHeader), SetB(kMplscp, "")},
      {"LCP short", InSession({0xC0, 0x21}, kShort), MalformedBeside(kLcp, "LCP")},
      {"PAP short", InSession({0xC0, 0x23}, kShort), MalformedBeside(kPap, "PAP")},
      {"CHAP short", InSession({0xC2, 0x23}, kShort), MalformedBeside(kChap, "CHAP")},
      {"BACP short", InSession({0xC0, 0x2B}, kShort), MalformedUnder(kBacp, "BACP")},
      {"BAP short", InSession({0xC0, 0x2D}, kShort), MalformedBeside(kBap, "BAP")},
      {"CCP short", InSession({0x80, 0xFD}, kShort), MalformedUnder(kCcp, "CCP")},
      {"IPCP short", InSession({0x80, 0x21}, kShort), MalformedUnder(kIpcp, "IPCP")},
      {"IPv6CP short", InSession({0x80, 0x57}, kShort), MalformedUnder(kIpv6cp, "IPV6CP")},
      {"MPLSCP short", InSession({0x82, 0x81}, kShort), MalformedUnder(kMplscp, "MPLSCP")},
      {"a length beyond the frame is shown as stored",
       InSession({0x80, 0x21}, {0x02, 0x07, 0xFF, 0xFF}),
       kIpcp + "\t[22,26) L=3\n"
               "  Code                  : 0x02 ( 2 )Configure-Ack\t[22,23) #9\n"
               "  Identifier            : 0x07 ( 7 )\t[23,24) #10\n"
               "  Length                : 0xFFFF ( 65535 )\t[24,26) #11\n"
               "  Data\t[26,26) #12\n"
               "count=13\n"},
      {"multilink 80 00 01 02", InSession({0x3D}, {0x80, 0x00, 0x01, 0x02, 0xAA}),
       "MP(PPP Multilink Protocol)\t[21,26) L=3\n"
       "  B                    : 1\t[21,22) #9\n"
       "  E                    : 0\t[21,22) #10\n"
       "  Reserved             : 0\t[21,22) #11\n"
       "  SequenceNumber       : 0x000102\t[22,25) #12\n"
       "  Data\t[25,26) #13\n"
       "count=14\n"},
      {"multilink E and reserved bits", InSession({0x3D}, {0x7F, 0xAB, 0xCD, 0xEF}),
       "MP(PPP Multilink Protocol)\t[21,25) L=3\n"
       "  B                    : 0\t[21,22) #9\n"
       "  E                    : 1\t[21,22) #10\n"
       "  Reserved             : 63\t[21,22) #11\n"
       "  SequenceNumber       : 0xABCDEF\t[22,25) #12\n"
       "  Data\t[25,25) #13\n"
       "count=14\n"},
      {"multilink short", InSession({0x3D}, kShort),
       MalformedUnder("MP(PPP Multilink Protocol)", "MP")},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.name);
    decode::DecodeModel model;
    DecodeChecked(c.frame, model);
    // Ethernet, PPPoE and what precedes them fill top-level entries 0 to 2, so the dump from 3
    // starts at the control packet's title.
    EXPECT_EQ(DumpFrom(model, 3), c.dump);
  }
}

// LCP and CHAP record their layer start only once the header fits; the others always.
TEST(Ppp, LayerStartOfAShortControlPacket) {
  // The placement of the malformed line does not predict the start: PAP and BAP put it beside the
  // title like LCP and CHAP, yet expect 22 here and not 0.
  const std::vector<std::pair<Bytes, uint64_t>> cases = {
      {{0xC0, 0x21}, 0},  {{0xC2, 0x23}, 0},  {{0xC0, 0x23}, 22},
      {{0xC0, 0x2B}, 22}, {{0xC0, 0x2D}, 22}, {{0x80, 0xFD}, 22},
      {{0x80, 0x21}, 22}, {{0x80, 0x57}, 22}, {{0x82, 0x81}, 22},
  };
  for (const auto& [protocol, start] : cases) {
    decode::DecodeModel model;
    DecodeChecked(InSession(protocol, kShort), model);
    // The title is added to the message because no trace names the protocol being tested.
    EXPECT_EQ(model.LayerRange(3).start, start) << model.Text(model.TopLevel(3));
  }
}

TEST(Ppp, EthernetPppShowsTheProtocolWithoutFollowingIt) {
  // The first frame goes on with a complete four-byte LCP packet, so count=6 shows that the
  // protocol value is displayed but not dispatched, unlike in a session. The second frame is one
  // byte short of the four-byte header.
  ExpectDumps({
      {"protocol 0xC021 and no LCP layer",
       EthernetFrame(0x880B, {0xFF, 0x03, 0xC0, 0x21, 0x01, 0x05, 0x00, 0x04}),
       "PPP ( Point-to-Point Protocol )\t[14,18) L=2\n"
       "  Address          : 0xFF ( 255 ) \t[14,15) #3\n"
       "  Control          : 0x03 ( 3 ) \t[15,16) #4\n"
       "  Protocol         : 0xC021 ( 49185 ) \t[16,18) #5\n"
       "count=6\n"},
      {"three bytes: the malformed line beside the title",
       EthernetFrame(0x880B, {0xFF, 0x03, 0xC0}),
       "PPP ( Point-to-Point Protocol )\t- L=2\n"
       "[ Malformed PPP packet. Remaining bytes don't fit an PPP packet. Possibly due to bad "
       "decoding ]\t-\n"
       "count=3\n"},
  });
}

TEST(Ppp, CodeNames) {
  // The values sit on both sides of each named range: 7 and 8, 13 and 14, 15 and 16, and 255 as
  // the largest code a byte can hold.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "Vendor Specific"}, {1, "Configure-Request"}, {2, "Configure-Ack"},
      {3, "Configure-Nak"},   {4, "Configure-Reject"},  {5, "Terminate-Request"},
      {6, "Terminate-Ack"},   {7, "Code-Reject"},       {8, "Not defined"},
      {9, "Not defined"},     {13, "Not defined"},      {14, "Reset-Request"},
      {15, "Reset-Reply"},    {16, "Not defined"},      {200, "Not defined"},
      {255, "Not defined"},
  };
  for (const auto& [code, name] : cases) {
    // The codes are kept as int so that a failure prints a number; a uint8_t would be streamed as
    // a character.
    EXPECT_EQ(decode::PppCodeName(static_cast<uint8_t>(code)), name) << code;
  }
}

}  // namespace
