// ARP and AARP against tshark: the nine ARP fields, and the AARP header at its real places.
#include <gtest/gtest.h>

#include "tests/decode/link_frames.h"
#include "tests/decode/oracle/oracle_harness.h"

namespace {

using namespace decodetest;

// tshark lays the addresses out by the two length fields; the frames keep them at 6 and 4,
// the sizes the decode always reads.
const OracleTable kArp = {
    .tsharkProto = "arp",
    .layerTitles = {"ARP ( Address Resolution Protocol )"},
    .fields =
        {
            {"Hardware Type                 : ", "arp.hw.type"},
            {"Protocol Type                 : ", "arp.proto.type"},
            {"Hardware Address Length       : ", "arp.hw.size"},
            {"Protocol Address Length       : ", "arp.proto.size"},
            {"Opcode                        : ", "arp.opcode"},
            {"Source Hardware Address       : ", "arp.src.hw_mac", OracleValue::kHexBytes},
            {"Source Protocol Address       : ", "arp.src.proto_ipv4", OracleValue::kText},
            {"Destination Hardware Address  : ", "arp.dst.hw_mac", OracleValue::kHexBytes},
            {"Destination Protocol Address  : ", "arp.dst.proto_ipv4", OracleValue::kText},
        },
    .skipped =
        {
            {"arp.isgratuitous", "a judgement on the addresses, no field of the packet"},
            {"arp.isprobe", "a judgement on the addresses, no field of the packet"},
            {"arp.isannouncement", "a judgement on the addresses, no field of the packet"},
            {"arp.src.hw", "other hardware types are shown at Ethernet's sizes"},
            {"arp.src.proto", "other protocol types are shown at IPv4's sizes"},
        },
};

// The five compared fields fill the first eight bytes of the header: two types of two bytes, two
// sizes of one byte and the two-byte function. Unlike ARP's table this one has no address lines,
// so tshark's four address fields are listed as skipped.
const OracleTable kAarp = {
    .tsharkProto = "aarp",
    .layerTitles = {"AARP ( Address Resolution Protocol )"},
    .fields =
        {
            {"Hardware Type                 : ", "aarp.hard.type"},
            {"Protocol Type                 : ", "aarp.proto.type"},
            {"Hardware Address Length       : ", "aarp.hard.size"},
            {"Protocol Address Length       : ", "aarp.proto.size"},
            {"Function                      : ", "aarp.opcode"},
        },
    .skipped =
        {
            {"aarp.src.hw_mac", "the addresses are left in the data"},
            {"aarp.src.proto_id", "the addresses are left in the data"},
            {"aarp.dst.hw_mac", "the addresses are left in the data"},
            {"aarp.dst.proto_id", "the addresses are left in the data"},
        },
};

std::vector<Bytes> ArpFrames() {
  std::vector<Bytes> frames = {
      EthernetFrame(0x0806, Join({{0,   1,   8, 0, 6, 4, 0, 1, 0, 0x11, 0x22, 0x33, 0x44, 0x55,
                                   192, 168, 0, 1, 0, 0, 0, 0, 0, 0,    192,  168,  0,    2},
                                  Bytes(18, 0)})),
  };
  std::mt19937 random(19'0601);
  // The opcode goes through 1 to 4, fifty frames each, while the seed keeps the random addresses
  // the same on every run.
  for (int i = 0; i < 200; ++i) {
    const Bytes opcode = Big16(1 + i % 4);  // tshark leaves out the target of some others
    // The sizes 6 and 4 call for 6 + 4 + 6 + 4 = 20 address bytes, so 20 is the least that may
    // follow the opcode. The lengths up to 49 leave as many as 29 bytes behind the packet, which
    // must not disturb the fields.
    frames.push_back(EthernetFrame(
        0x0806, Join({{0, 1, 8, 0, 6, 4}, opcode, RandomBytes(random, 20 + i % 30)})));
  }
  return frames;
}

std::vector<Bytes> AarpFrames() {
  std::vector<Bytes> frames;
  std::mt19937 random(19'0602);
  for (int i = 0; i < 200; ++i) {
    // The hardware type changes every round and the function every third of 1 to 3, so the frames
    // cover all six pairs of the two.
    const Bytes hardware = i % 2 == 0 ? Big16(1) : Big16(2);
    // 0x809B is AppleTalk as the protocol type, and 0x80F3 is the EtherType of AARP. The random
    // bytes stand for the four addresses, again 6 + 4 + 6 + 4.
    frames.push_back(EthernetFrame(
        0x80F3, Join({hardware, {0x80, 0x9B, 6, 4}, Big16(1 + i % 3), RandomBytes(random, 20)})));
  }
  return frames;
}

// A misspelt tshark name shows up here by itself, apart from any difference in the frames.
TEST(ArpOracle, FieldNamesAreTsharks) {
  EXPECT_EQ(UnknownTsharkFields(kArp), std::vector<std::string>{});
  EXPECT_EQ(UnknownTsharkFields(kAarp), std::vector<std::string>{});
}

TEST(ArpOracle, ArpFramesMatch) {
  // Each difference becomes a failure of its own and the loop goes on, so one run lists them all.
  for (const std::string& fault : CompareWithTshark(kArp, ArpFrames())) ADD_FAILURE() << fault;
}

TEST(ArpOracle, AarpFieldsSitAtTheirRealPlaces) {
  for (const std::string& fault : CompareWithTshark(kAarp, AarpFrames())) ADD_FAILURE() << fault;
}

}  // namespace
