// PPPoE discovery and session against tshark: the header, the first tag's type and the
// session's PPP protocol in its one- and two-byte forms.
#include <gtest/gtest.h>

#include "tests/decode/link_frames.h"
#include "tests/decode/oracle/oracle_harness.h"

namespace {

using namespace decodetest;

const std::vector<OracleField> kHeaderFields = {
    {"Version              : ", "pppoe.version"},
    {"Type                 : ", "pppoe.type"},
    {"Code                 : ", "pppoe.code"},
    {"Session ID           : ", "pppoe.session_id"},
    {"Length               : ", "pppoe.payload_length"},
};

// The tag type's range also covers the tag length, which has no line of its own.
OracleTable DiscoveryTable() {
  OracleTable table = {
      .tsharkProto = "pppoed",
      .layerTitles = {"PPPOED ( Point-to-Point Protocol Discovery Stage )"},
      .fields = kHeaderFields,
      .skipped = {{"pppoed.tag_length", "covered by the tag type's range"},
                  {"pppoed.tag.unknown_data", "the tag value is shown as a range only"}},
  };
  // The tag type is a sub-line of its tag.
  table.fields.push_back(
      {"TAG Type                : ", "pppoed.tag", OracleValue::kNumber, false, 1, 2});
  return table;
}

OracleTable SessionTable() {
  OracleTable table = {
      .tsharkProto = "pppoes",
      .layerTitles = {"PPPOES ( Point-to-Point Protocol Session )"},
      .fields = kHeaderFields,
      .skipped = {},
  };
  table.fields.push_back(
      {"TAG Type          : ", "ppp.protocol", OracleValue::kNumber, true, 1, 2});
  return table;
}

// One tag of a type tshark has no name for, its length running to the frame end.
std::vector<Bytes> DiscoveryFrames() {
  std::vector<Bytes> frames;
  std::mt19937 random(19'0801);
  const std::vector<uint8_t> codes = {0x07, 0x09, 0x19, 0x65, 0xA7};
  for (int i = 0; i < 150; ++i) {
    const size_t value = static_cast<size_t>(1 + i % 12);  // tshark shows no empty unknown tag
    const Bytes type = {0x0F, static_cast<uint8_t>(i)};
    frames.push_back(
        EthernetFrame(0x8863, Join({{0x11, codes[static_cast<size_t>(i) % codes.size()]},
                                    RandomBytes(random, 2),
                                    Big16(static_cast<uint32_t>(4 + value)),
                                    type,
                                    Big16(static_cast<uint32_t>(value)),
                                    RandomBytes(random, value)})));
  }
  return frames;
}

// Protocol fields in both forms: an odd first byte alone, else two bytes.
std::vector<Bytes> SessionFrames() {
  const std::vector<Bytes> protocols = {
      {0x21},       {0x00, 0x21}, {0x2B},       {0x00, 0x2B}, {0x3D},
      {0x00, 0x3D}, {0xC0, 0x21}, {0xC0, 0x23}, {0xC2, 0x23}, {0x80, 0x21},
      {0x80, 0x57}, {0x80, 0xFD}, {0x82, 0x81}, {0xC0, 0x2B}, {0xC0, 0x2D},
      {0x80, 0x59}, {0x82, 0x07}, {0xC0, 0x29}, {0x57},       {0x00, 0x57},
  };
  std::vector<Bytes> frames;
  std::mt19937 random(19'0802);
  for (size_t i = 0; i < 160; ++i) {
    const Bytes& protocol = protocols[i % protocols.size()];
    Bytes payload = RandomBytes(random, 24 + i % 10);
    // A middle multilink fragment: tshark would decode a whole one's inner protocol too.
    if (protocol.back() == 0x3D) payload[0] = 0x00;
    frames.push_back(
        EthernetFrame(0x8864, Join({{0x11, 0x00},
                                    RandomBytes(random, 2),
                                    Big16(static_cast<uint32_t>(protocol.size() + payload.size())),
                                    protocol,
                                    payload})));
  }
  return frames;
}

TEST(PppoeOracle, FieldNamesAreTsharks) {
  EXPECT_EQ(UnknownTsharkFields(DiscoveryTable()), std::vector<std::string>{});
  EXPECT_EQ(UnknownTsharkFields(SessionTable()), std::vector<std::string>{});
}

TEST(PppoeOracle, DiscoveryFramesMatch) {
  for (const std::string& fault : CompareWithTshark(DiscoveryTable(), DiscoveryFrames())) {
    ADD_FAILURE() << fault;
  }
}

TEST(PppoeOracle, SessionProtocolInBothForms) {
  for (const std::string& fault : CompareWithTshark(SessionTable(), SessionFrames())) {
    ADD_FAILURE() << fault;
  }
}

}  // namespace
