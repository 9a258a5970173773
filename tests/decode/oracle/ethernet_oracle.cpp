// The link header of the decode (layer 1) against tshark's eth dissection.
#include <gtest/gtest.h>

#include <random>

#include "decode/core/dispatch.h"
#include "tests/decode/oracle/oracle_harness.h"

namespace {

using namespace decodetest;

// The same header appears under one of four titles, depending on what follows the addresses. Type
// and Length are both listed, since bytes 12 and 13 hold one or the other.
const OracleTable kEthernet = {
    .tsharkProto = "eth",
    .layerTitles = {"ETHERNET", "Ethernet 802.3 Raw", "Ethernet SNAP", "Ethernet 802.2"},
    .fields =
        {
            {"Destination : ", "eth.dst", OracleValue::kMac},
            {"Source      : ", "eth.src", OracleValue::kMac},
            {"Type        : ", "eth.type"},
            {"Length      : ", "eth.len"},
        },
    .skipped =
        {
            {"eth.addr", "the same bytes as eth.dst and eth.src; no line of its own"},
            {"eth.dst.lg", "the address bits get no lines of their own"},
            {"eth.dst.ig", "the address bits get no lines of their own"},
            {"eth.src.lg", "the address bits get no lines of their own"},
            {"eth.src.ig", "the address bits get no lines of their own"},
            {"eth.dst.oui", "addresses are shown as bytes, no vendor"},
            {"eth.src.oui", "addresses are shown as bytes, no vendor"},
            {"eth.padding", "bytes after the payload are left to the last layer"},
            {"eth.trailer", "bytes after the 802.3 length are left to the last layer"},
            {"eth.fcs", "captured frames carry no frame check sequence"},
            {"eth.invalid_lentype", "types 1501-1535 get no Ethernet layer"},
        },
};

// Cutting the frame to 12 bytes keeps the two addresses and drops the type, so head supplies the
// bytes from offset 12 on, type or length first. A five-byte head makes a 17-byte frame.
Bytes Frame(const Bytes& head) {
  Bytes frame = EthernetFrame(0, {});
  frame.resize(12);
  frame.insert(frame.end(), head.begin(), head.end());
  return frame;
}

// The link-layer edge frames of the decode: 802.3 at 1500, raw 802.3, SNAP markers, each
// EtherType with a decoder. Types without a decoder (0x86DD, 1501 ...) and 802.1Q tags are
// left out: the decode shows no Ethernet layer, or no type line, for them by design; so is a
// type/length of 0, which tshark takes as EtherType 0 and the decode as an 802.3 length.
std::vector<Bytes> EdgeFrames() {
  // 0x05DC is 1500 and 0x002E is 46. The frames are far shorter than those lengths say, as only
  // the first bytes behind the length choose the layout. The third frame has a single 0xAA, an
  // incomplete SNAP marker.
  std::vector<Bytes> frames = {
      Frame({0x05, 0xDC, 0x42, 0x42, 0x03}),
      Frame({0x00, 0x2E, 0xFF, 0xFF, 0x00, 0x1E}),
      Frame({0x00, 0x2E, 0xAA, 0x03}),
      Frame({0x00, 0x2E, 0xAA, 0xAA, 0x03, 0, 0, 0}),
  };
  // Reading the dispatch table itself means that a newly registered EtherType is tested without a
  // change here.
  for (const decode::DispatchEntry& entry : decode::EtherTypeDecoders()) {
    if (entry.key == 0x8100) continue;
    frames.push_back(Frame({static_cast<uint8_t>(entry.key >> 8), static_cast<uint8_t>(entry.key),
                            0x45, 0x00, 0x00, 0x14}));
  }
  return frames;
}

std::vector<Bytes> RandomFrames(size_t count) {
  std::mt19937 random(20'261'226);
  std::uniform_int_distribution<int> byte(0, 255);
  // Must not end up empty, since its size is the divisor when a type is picked below.
  std::vector<uint32_t> types;
  for (const decode::DispatchEntry& entry : decode::EtherTypeDecoders()) {
    if (entry.key != 0x8100) types.push_back(entry.key);
  }
  std::vector<Bytes> frames;
  for (size_t i = 0; i < count; ++i) {
    // 14 to 73 bytes: the shortest frame is a bare Ethernet header, so writing bytes 12 and 13 is
    // always in range.
    Bytes frame(14 + static_cast<size_t>(byte(random) % 60));
    for (uint8_t& b : frame) b = static_cast<uint8_t>(byte(random));
    const uint32_t type = i % 2 == 0 ? types[static_cast<size_t>(byte(random)) % types.size()]
                                     : static_cast<uint32_t>(1 + byte(random) * 6);  // 1..1531
    // The odd rounds can draw 1501, 1507 and so on up to 1531, for which the decode shows no
    // Ethernet layer. They become 1500, the largest length; known EtherTypes pass unchanged.
    const uint32_t typeOrLength = type > 1500 && type < 1536 ? 1500 : type;
    frame[12] = static_cast<uint8_t>(typeOrLength >> 8);
    frame[13] = static_cast<uint8_t>(typeOrLength);
    frames.push_back(frame);
  }
  return frames;
}

TEST(EthernetOracle, FieldNamesAreTsharks) {
  EXPECT_EQ(UnknownTsharkFields(kEthernet), std::vector<std::string>{});
}

TEST(EthernetOracle, EdgeAndRandomFramesMatch) {
  std::vector<Bytes> frames = EdgeFrames();
  for (Bytes& frame : RandomFrames(300)) frames.push_back(std::move(frame));
  const std::vector<std::string> faults = CompareWithTshark(kEthernet, frames);
  // One failure for each fault, so a single run reports all of them.
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
