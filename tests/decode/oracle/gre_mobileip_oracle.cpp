// GRE and Mobile IP behind IPv4 against tshark's gre and mip6 dissections.
#include <gtest/gtest.h>

#include <random>

#include "tests/decode/ipv4_frames.h"
#include "tests/decode/oracle/oracle_checks.h"

namespace {

using namespace decodetest;

// The flag lines cover byte 0 or byte 1; tshark's bit fields cover both bytes.
OracleField FlagBit(const char* label, const char* field) {
  return {label, field, OracleValue::kNumber, false};
}

// Version 0 fixtures set C, K and S and clear R, version 1 fixtures carry PPP and set K, S
// and A: then
// tshark reads every optional field where our fixed layout shows it. Their reserved flag bits
// stay below 10, where the decimal that our Flags line prints after "0x" reads the same as hex.
const OracleTable kGre = {
    .tsharkProto = "gre",
    .layerTitles = {"GRE( Generic Routing Encapsulation )"},
    .fields =
        {
            FlagBit("C                      : ", "gre.flags.checksum"),
            FlagBit("R                      : ", "gre.flags.routing"),
            FlagBit("K                      : ", "gre.flags.key"),
            FlagBit("S                      : ", "gre.flags.sequence_number"),
            FlagBit("s                      : ", "gre.flags.strict_source_route"),
            FlagBit("Recur                  : ", "gre.flags.recursion_control"),
            FlagBit("A                      : ", "gre.flags.ack"),
            FlagBit("Flags                  : ", "gre.flags.reserved"),
            FlagBit("Version                : ", "gre.flags.version"),
            {"Protocol               : ", "gre.proto"},
            {"Checksum               : ", "gre.checksum"},
            {"Offset                 : ", "gre.offset"},
            {"Key                    : ", "gre.key"},
            {"Sequence Number        : ", "gre.sequence_number"},
            {"PayloadLength          : ", "gre.key.payload_length"},
            {"CallID                 : ", "gre.key.call_id"},
            {"AcknowledgmentNumber   : ", "gre.ack_number"},
        },
    .skipped =
        {
            {"gre.flags_and_version", "shown as its bits, not as one word"},
            {"gre.checksum.status", "the checksum is shown, not verified"},
            {"gre.routing", "the routing bytes are one \"Routing\" line; fixtures clear R"},
        },
};

// Byte 0 only: tshark reads an IPv6 Mobility Header on protocol 135.
const OracleTable kMobileIp = {
    .tsharkProto = "mip6",
    .layerTitles = {"Mobile IP"},
    .fields = {{"Type              : ", "mip6.proto"}},
    .skipped =
        {
            {"mip6.hlen", "Mobile IP shows its type byte only, the rest is one \"Data\" line"},
            {"mip6.mhtype", "Mobile IP shows its type byte only, the rest is one \"Data\" line"},
            {"mip6.reserved", "Mobile IP shows its type byte only, the rest is one \"Data\" line"},
            {"mip6.csum", "Mobile IP shows its type byte only, the rest is one \"Data\" line"},
        },
};

uint8_t Byte(std::mt19937& random) { return static_cast<uint8_t>(random()); }

// 16 random bytes with the flag bits a version's fixtures keep, then up to 24 more.
Bytes GreHeader(std::mt19937& random, uint8_t version) {
  Bytes header(16 + random() % 24);
  for (uint8_t& byte : header) byte = Byte(random);
  const uint8_t reserved = static_cast<uint8_t>(random() % 10);
  if (version == 0) {
    header[0] = static_cast<uint8_t>(0xB0 | (header[0] & 0x0F));
    header[1] = static_cast<uint8_t>(reserved << 3);
  } else {
    header[0] = static_cast<uint8_t>(0x30 | (header[0] & 0x0F));
    header[1] = static_cast<uint8_t>(0x80 | (reserved << 3) | 1);
    header[2] = 0x88;  // tshark reads the enhanced layout for PPP only
    header[3] = 0x0B;
  }
  return header;
}

std::vector<Bytes> GreFrames() {
  std::vector<Bytes> frames = {
      Ipv4Frame(47, {0xB0, 0x00, 0x08, 0x00, 0x12, 0x34, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                     0xFF, 0xFF, 0xFF}),
      Ipv4Frame(47, {0x30, 0x81, 0x88, 0x0B, 0x00, 0x00, 0xAB, 0xCD, 0xFF, 0xFF, 0xFF, 0xFF, 0x80,
                     0x00, 0x00, 0x00}),
  };
  std::mt19937 random(47);
  for (int i = 0; i < 100; ++i) {
    frames.push_back(Ipv4Frame(47, GreHeader(random, static_cast<uint8_t>(i % 2))));
  }
  return frames;
}

std::vector<Bytes> MobileIpFrames() {
  std::vector<Bytes> frames = {Ipv4Frame(135, {1, 0, 5, 0, 0, 0, 0, 0}),
                               Ipv4Frame(135, {255, 0, 0, 0, 0, 0, 0, 0})};
  std::mt19937 random(135);
  for (int i = 0; i < 50; ++i) {
    Bytes message(8 * (1 + random() % 3));
    for (uint8_t& byte : message) byte = Byte(random);
    frames.push_back(Ipv4Frame(135, message));
  }
  return frames;
}

TEST(GreMobileIpOracle, FieldNamesAreTsharks) {
  EXPECT_EQ(UnknownTsharkFields(kGre), std::vector<std::string>{});
  EXPECT_EQ(UnknownTsharkFields(kMobileIp), std::vector<std::string>{});
}

TEST(GreMobileIpOracle, GreFramesMatch) { ExpectSameAsTshark(kGre, GreFrames()); }

TEST(GreMobileIpOracle, MobileIpFramesMatch) { ExpectSameAsTshark(kMobileIp, MobileIpFrames()); }

}  // namespace
