// The PPP control packets, PAP, CHAP, BAP and the multilink header in PPPoE sessions against
// tshark. PPP at EtherType 0x880B is data to Debian 12's tshark: its tests are the decode's own.
#include <gtest/gtest.h>

#include "tests/decode/link_frames.h"
#include "tests/decode/oracle/oracle_harness.h"

namespace {

using namespace decodetest;

// A row of kControlCases describes one control protocol: ControlTable turns it into the labels and
// tshark fields to compare, and ControlFrames into 60 packets with that protocol number. InSession
// wraps these and the multilink fragments in a PPPoE session frame, which is how both decoders
// reach the layer. Each protocol is compared in a run of its own because a table names one tshark
// proto. The codes member must not be zero, since the packet code is taken modulo it.
struct ControlCase {
  std::string tsharkProto;
  std::string title;
  Bytes protocol;
  std::string firstLabel;  // "Code" or "Type" with the label set's padding
  bool labelSetB;
  std::string fieldPrefix;  // "ppp", "pap", "chap", "bap"
  std::string firstField;   // "code" or "type"
  uint8_t codes;            // random codes 1..codes
};

const std::vector<ControlCase> kControlCases = {
    {"lcp", "LCP ( PPP Link Control Protocol )", {0xC0, 0x21}, "Code", false, "ppp", "code", 11},
    {"pap",
     "PAP ( PPP Password Authentication Protocol )",
     {0xC0, 0x23},
     "Code",
     true,
     "pap",
     "code",
     3},
    {"chap",
     "CHAP ( Challenge Handshake Authentication Protocol )",
     {0xC2, 0x23},
     "Code",
     false,
     "chap",
     "code",
     4},
    {"bacp",
     "BACP ( PPP Bandwidth Allocation Control Protocol )",
     {0xC0, 0x2B},
     "Code",
     false,
     "ppp",
     "code",
     7},
    {"bap",
     "BAP ( PPP Bandwidth Allocation Protocol )",
     {0xC0, 0x2D},
     "Type",
     false,
     "bap",
     "type",
     8},
    {"ccp", "CCP(PPP Compression Control Protocol)", {0x80, 0xFD}, "Code", true, "ppp", "code", 15},
    {"ipcp",
     "IPCP(PPP Internet Protocol Control Protocol)",
     {0x80, 0x21},
     "Code",
     true,
     "ppp",
     "code",
     7},
    {"ipv6cp", "IPV6CP(PPP IPv6 Control Protocol)", {0x80, 0x57}, "Code", true, "ppp", "code", 7},
    {"mplscp", "MPLSCP(MPLS  Control Protocol)", {0x82, 0x81}, "Code", true, "ppp", "code", 7},
};

// The labels are matched as exact prefixes, so the padding must equal the decoder's. In each set
// the colons line up: "Code" with 17 spaces, "Identifier" with 11 and "Length" with 15 end at
// column 21, and label set B is one space wider throughout.
OracleTable ControlTable(const ControlCase& c) {
  const std::string pad = c.labelSetB ? "                  : " : "                 : ";
  const std::string identifierPad = c.labelSetB ? "            : " : "           : ";
  const std::string lengthPad = c.labelSetB ? "                : " : "               : ";
  return {
      .tsharkProto = c.tsharkProto,
      .layerTitles = {c.title},
      .fields =
          {
              {c.firstLabel + pad, c.fieldPrefix + "." + c.firstField},
              {"Identifier" + identifierPad, c.fieldPrefix + ".identifier"},
              {"Length" + lengthPad, c.fieldPrefix + ".length"},
          },
      .skipped = {{"ppp.data", "options and bodies are shown as data"}},
  };
}

const OracleTable kMp = {
    .tsharkProto = "mp",
    .layerTitles = {"MP(PPP Multilink Protocol)"},
    .fields =
        {
            {"B                    : ", "mp.first"},
            {"E                    : ", "mp.last"},
            {"SequenceNumber       : ", "mp.seq"},
        },
    .skipped =
        {
            {"mp.frag", "the flag bits are shown one by one"},
            {"mp.sequence_num_reserved", "the reserved bits are shown as one number"},
            {"mp.payload", "the fragment is shown as data"},
        },
};

// The bytes 0x11 and 0x00 are PPPoE version 1, type 1 and the session data code; 0x1234 is the
// session ID. The length counts the PPP protocol field and the packet but not PPPoE's own 6 bytes:
// a bare 4-byte LCP header gives 2 + 4 = 6.
Bytes InSession(const Bytes& protocol, const Bytes& packet) {
  return EthernetFrame(0x8864, Join({{0x11, 0x00, 0x12, 0x34},
                                     Big16(static_cast<uint32_t>(protocol.size() + packet.size())),
                                     protocol,
                                     packet}));
}

// Headers whose length field counts the header and the data that follows.
std::vector<Bytes> ControlFrames(const ControlCase& c, std::mt19937& random) {
  std::vector<Bytes> frames;
  for (int i = 0; i < 60; ++i) {
    // Codes run in turn from 1 to c.codes. Even the largest range, 15, comes round four times in
    // 60 frames.
    const uint8_t code = static_cast<uint8_t>(1 + i % c.codes);
    const size_t data = static_cast<size_t>(i % 7);
    // The body is 0 to 6 zero bytes, so the length field below runs from 4 to 10 and the bare
    // header is covered too.
    frames.push_back(InSession(c.protocol, Join({{code},
                                                 RandomBytes(random, 1),
                                                 Big16(static_cast<uint32_t>(4 + data)),
                                                 Bytes(data, 0)})));
  }
  return frames;
}

std::vector<Bytes> MpFrames() {
  std::vector<Bytes> frames;
  std::mt19937 random(19'0902);
  for (int i = 0; i < 100; ++i) {
    // The top two bits take their four combinations, 0x00, 0x40 (E), 0x80 (B) and 0xC0 (both),
    // while the six reserved bits stay clear.
    const uint8_t flags = static_cast<uint8_t>((i % 4) << 6);
    // Three random bytes complete the long header with its 24-bit sequence number; the other 0 to
    // 19 are fragment data.
    frames.push_back(InSession({0x3D}, Join({{flags}, RandomBytes(random, 3 + i % 20)})));
  }
  return frames;
}

TEST(PppOracle, FieldNamesAreTsharks) {
  for (const ControlCase& c : kControlCases) {
    EXPECT_EQ(UnknownTsharkFields(ControlTable(c)), std::vector<std::string>{}) << c.title;
  }
  EXPECT_EQ(UnknownTsharkFields(kMp), std::vector<std::string>{});
}

TEST(PppOracle, ControlPacketHeadersMatch) {
  // One generator runs through all the cases, so adding or moving a case changes the identifier
  // bytes of those after it.
  std::mt19937 random(19'0901);
  for (const ControlCase& c : kControlCases) {
    for (const std::string& fault : CompareWithTshark(ControlTable(c), ControlFrames(c, random))) {
      ADD_FAILURE() << c.title << ": " << fault;
    }
  }
}

TEST(PppOracle, MultilinkHeadersMatch) {
  for (const std::string& fault : CompareWithTshark(kMp, MpFrames())) ADD_FAILURE() << fault;
}

}  // namespace
