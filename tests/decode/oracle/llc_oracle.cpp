// LLC and SNAP against tshark's llc dissection.
#include <gtest/gtest.h>

#include "tests/decode/link_frames.h"
#include "tests/decode/oracle/oracle_harness.h"

namespace {

using namespace decodetest;

// These are tshark's splits of bytes our decode prints whole. No values are compared for them; the
// field name test only confirms that tshark knows them.
const std::vector<SkippedField> kSapBits = {
    {"llc.dsap.sap", "the SAP byte is shown whole"},
    {"llc.dsap.ig", "the SAP byte is shown whole"},
    {"llc.ssap.sap", "the SAP byte is shown whole"},
    {"llc.ssap.cr", "the SAP byte is shown whole"},
    {"llc.control.u_modifier_cmd", "the control byte gets no bit lines"},
    {"llc.control.ftype", "the control byte gets no bit lines"},
};

// Control bytes are U frames (low bits 11): tshark reads two control bytes for I and S frames.
const OracleTable kLlc = {
    .tsharkProto = "llc",
    .layerTitles = {"LLC ( Logical Link Control Protocol )"},
    .fields =
        {
            {"DSAP          : ", "llc.dsap"},
            {"SSAP          : ", "llc.ssap"},
            {"Control Field : ", "llc.control"},
        },
    .skipped = kSapBits,
};

// SNAP needs two tables because our one "Ether Type" line answers to a different tshark field
// depending on the organization code. With both rows in one table, the line would be found twice
// and one of the fields would have no value to pair with it.
const OracleTable kSnapEthernet = {
    .tsharkProto = "llc",
    .layerTitles = {"SNAP ( SubNetwork Access Protocol )"},
    .fields =
        {
            {"Organization Code   : ", "llc.oui"},
            {"Ether Type          : ", "llc.type"},
        },
    .skipped = {{"llc.pid", "organization code 0: tshark shows the EtherType as llc.type"}},
};

const OracleTable kSnapOther = {
    .tsharkProto = "llc",
    .layerTitles = {"SNAP ( SubNetwork Access Protocol )"},
    .fields =
        {
            {"Organization Code   : ", "llc.oui"},
            {"Ether Type          : ", "llc.pid"},
        },
    .skipped = {{"llc.type", "organization codes other than 0 (and 0x0000F8) show llc.pid"}},
};

// An 802.3 frame whose length is exactly its LLC payload.
Bytes Llc(const Bytes& payload) {
  // The size lands in the type field, which is read as a length only up to 1500; from 0x0600 on it
  // is an EtherType. The longest payload built here is 42 bytes.
  return EthernetFrame(static_cast<uint16_t>(payload.size()), payload);
}

std::vector<Bytes> LlcFrames() {
  std::vector<Bytes> frames = {
      Llc({0x42, 0x42, 0x03, 0x00, 0x00}), Llc({0xF0, 0xF1, 0x03, 0x00}), Llc({0x06, 0x06, 0x03}),
      Llc({0xAA, 0xAB, 0x03, 0x00}),       Llc({0xE0, 0xE0, 0x03, 0x00}), Llc({0x00, 0x00, 0x03}),
  };
  std::mt19937 random(19'0401);
  for (int i = 0; i < 200; ++i) {
    // Lengths run from 3 to 42; the three bytes are the least that holds DSAP, SSAP and the
    // control byte indexed below.
    Bytes payload = RandomBytes(random, 3 + i % 40);
    payload[2] |= 0x03;  // a U frame
    // 0xAA in both SAPs announces SNAP, whose fields belong to the other two tables. Changing the
    // SSAP alone keeps the frame plain LLC.
    if (payload[0] == 0xAA && payload[1] == 0xAA) payload[1] = 0xAB;
    if (payload[0] == 0xFF && payload[1] == 0xFF) payload[1] = 0xFE;  // raw 802.3 IPX marker
    frames.push_back(Llc(payload));
  }
  return frames;
}

std::vector<Bytes> SnapFrames(bool ethernetCode) {
  std::vector<Bytes> frames;
  std::mt19937 random(ethernetCode ? 19'0402 : 19'0403);
  for (int i = 0; i < 150; ++i) {
    Bytes code = ethernetCode ? Bytes{0, 0, 0} : RandomBytes(random, 3);
    // A random code may by chance be one of the two for which tshark fills llc.type instead of
    // llc.pid. Moving it by one, to 000001 here and 0000F9 below, keeps the frame fit for
    // kSnapOther.
    if (!ethernetCode && code == Bytes{0, 0, 0}) code[2] = 1;
    if (!ethernetCode && code == Bytes{0, 0, 0xF8}) code[2] = 0xF9;
    Bytes type = RandomBytes(random, 2);
    // Every third frame gets a known EtherType, in turn IPv4 (i = 0) and ARP (i = 3). The random
    // type is drawn before it is replaced, so the generator advances alike in each round.
    if (i % 3 == 0) type = Big16(i % 2 == 0 ? 0x0800 : 0x0806);
    frames.push_back(Llc(Join({{0xAA, 0xAA, 0x03}, code, type, RandomBytes(random, 30)})));
  }
  return frames;
}

TEST(LlcOracle, FieldNamesAreTsharks) {
  for (const OracleTable* table : {&kLlc, &kSnapEthernet, &kSnapOther}) {
    EXPECT_EQ(UnknownTsharkFields(*table), std::vector<std::string>{});
  }
}

TEST(LlcOracle, LlcFramesMatch) {
  for (const std::string& fault : CompareWithTshark(kLlc, LlcFrames())) ADD_FAILURE() << fault;
}

// Frames and table must be chosen together: SnapFrames(true) writes organization code 0 for
// kSnapEthernet, SnapFrames(false) avoids it for kSnapOther.
TEST(LlcOracle, SnapFramesMatch) {
  for (const std::string& fault : CompareWithTshark(kSnapEthernet, SnapFrames(true))) {
    ADD_FAILURE() << fault;
  }
  for (const std::string& fault : CompareWithTshark(kSnapOther, SnapFrames(false))) {
    ADD_FAILURE() << fault;
  }
}

}  // namespace
