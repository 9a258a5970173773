// VLAN against tshark's vlan dissection: the tag control bits and the inner type or length.
#include <gtest/gtest.h>

#include "decode/core/dispatch.h"
#include "tests/decode/link_frames.h"
#include "tests/decode/oracle/oracle_harness.h"

namespace {

using namespace decodetest;

const OracleTable kVlan = {
    .tsharkProto = "vlan",
    .layerTitles = {"VLAN ( Virtual Local Area Network )", "SNAP( Ethenet SNAP Header )"},
    .fields =
        {
            {"User Priority                          : ", "vlan.priority"},
            {"CFI                                    : ", "vlan.dei"},
            {"VID                                    : ", "vlan.id"},
            {"Type                                   : ", "vlan.etype"},
            {"Data Length               : ", "vlan.len"},
        },
    .skipped =
        {
            {"vlan.cfi", "Debian 12's tshark shows bit 12 as vlan.dei"},
            {"vlan.trailer", "bytes after the 802.3 length are left to the last layer"},
        },
};

// Inner EtherTypes with a decoder (a second tag adds no type line), then 802.3 lengths.
std::vector<Bytes> VlanFrames() {
  // The random frames below take a remainder by types.size(), so this list must not end up empty.
  // Leaving out 0x8100 keeps a second tag out of the generated frames.
  std::vector<uint32_t> types;
  for (const decode::DispatchEntry& entry : decode::EtherTypeDecoders()) {
    if (entry.key != 0x8100) types.push_back(entry.key);
  }
  // The control bytes reach the ends of the bit fields: 0xA064 is priority 5 and VID 100, 0x1FFF
  // is the DEI bit with VID 4095, 0xE001 is priority 7 and VID 1. The last frame states a length
  // of 1500 (0x05DC) over three bytes.
  std::vector<Bytes> frames = {
      EthernetFrame(0x8100, {0xA0, 0x64, 0x08, 0x06}),
      EthernetFrame(0x8100, {0x1F, 0xFF, 0x88, 0x64}),
      EthernetFrame(0x8100, {0x00, 0x00, 0x00, 0x03, 0x42, 0x42, 0x03}),
      EthernetFrame(0x8100, {0xE0, 0x01, 0x05, 0xDC, 0x42, 0x42, 0x03}),
  };
  std::mt19937 random(19'0501);
  for (size_t i = 0; i < 200; ++i) {
    const Bytes control = RandomBytes(random, 2);
    if (i % 2 == 0) {
      // Halving the even i steps through the types one by one; i itself would skip every second
      // type whenever their number is even.
      frames.push_back(EthernetFrame(
          0x8100, Join({control, Big16(types[i / 2 % types.size()]), RandomBytes(random, 40)})));
    } else {
      Bytes llc = RandomBytes(random, 3 + i % 30);
      // A first LLC byte of 0xAA can announce a SNAP header, so it is replaced to keep these
      // frames plain 802.3.
      if (llc[0] == 0xAA) llc[0] = 0x42;
      frames.push_back(
          EthernetFrame(0x8100, Join({control, Big16(static_cast<uint32_t>(llc.size())), llc})));
    }
  }
  return frames;
}

TEST(VlanOracle, FieldNamesAreTsharks) {
  EXPECT_EQ(UnknownTsharkFields(kVlan), std::vector<std::string>{});
}

TEST(VlanOracle, EdgeAndRandomFramesMatch) {
  for (const std::string& fault : CompareWithTshark(kVlan, VlanFrames())) ADD_FAILURE() << fault;
}

}  // namespace
