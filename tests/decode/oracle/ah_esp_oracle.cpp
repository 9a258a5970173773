// AH and ESP behind IPv4 against tshark's ah and esp dissections.
#include <gtest/gtest.h>

#include <random>

#include "tests/decode/ipv4_frames.h"
#include "tests/decode/oracle/oracle_checks.h"

namespace {

using namespace decodetest;

// Builds IPv4 frames that carry AH or ESP and checks that the labelled lines of our decode agree
// with the tshark fields paired with them here. Each protocol has a table of line labels and
// tshark names, a builder of frames and a test that hands both to the shared comparison; a further
// test checks that tshark knows the names. The builders mix hand-picked edge values with draws
// from a fixed seed, which repeat from run to run.
const OracleTable kAh = {
    .tsharkProto = "ah",
    .layerTitles = {"AH ( Authentication Header )"},
    .fields =
        {
            {"NextHeader               : ", "ah.next_header"},
            {"Length                   : ", "ah.length"},
            // tshark prints these bytes as hex digits without "0x": the fixtures keep them 0,
            // as the header's rules want; the case table shows other values.
            {"Reserved                 : ", "ah.reserved"},
            {"SecurityParametersIndex  : ", "ah.spi"},
            {"SequenceNumber           : ", "ah.sequence"},
        },
    .skipped = {{"ah.icv", "the authentication data is not shown"}},
};

const OracleTable kEsp = {
    .tsharkProto = "esp",
    .layerTitles = {"ESP (  IP Encapsulating Security Payload  )"},
    .fields =
        {
            {"SPI                  : ", "esp.spi"},
            {"SequenceNumber       : ", "esp.sequence"},
        },
    .skipped =
        {
            {"esp.encrypted_data", "only the payload's first byte is shown, over four bytes"},
            {"esp.iv", "the payload is not decrypted"},
            {"esp.pad", "the payload is not decrypted"},
            {"esp.pad_len", "the payload is not decrypted"},
            {"esp.protocol", "the payload is not decrypted"},
            {"esp.icv", "the payload is not decrypted"},
        },
};

// An AH header whose payload length covers `icv` bytes of authentication data.
Bytes AhHeader(uint8_t next, uint32_t spi, uint32_t sequence, size_t icv) {
  // The length field counts 32-bit words less two: 12 bytes of authentication data give (12 + 12)
  // / 4 - 2 = 4, none give 1. `icv` must be a multiple of 4, since the division drops any
  // remainder and the field would cover less than the header.
  Bytes header = {next,
                  static_cast<uint8_t>((12 + icv) / 4 - 2),
                  0,
                  0,
                  static_cast<uint8_t>(spi >> 24),
                  static_cast<uint8_t>(spi >> 16),
                  static_cast<uint8_t>(spi >> 8),
                  static_cast<uint8_t>(spi),
                  static_cast<uint8_t>(sequence >> 24),
                  static_cast<uint8_t>(sequence >> 16),
                  static_cast<uint8_t>(sequence >> 8),
                  static_cast<uint8_t>(sequence)};
  // Adds the authentication data as filler; the table skips it, so no compared line depends on the
  // value.
  header.resize(12 + icv, 0x5A);
  return header;
}

std::vector<Bytes> AhFrames() {
  // Next header 59 says that nothing follows, so each packet ends with its AH header.
  std::vector<Bytes> frames = {
      Ipv4Frame(51, AhHeader(59, 0x00001000, 1, 0)),
      Ipv4Frame(51, AhHeader(59, 0xFFFFFFFF, 0xFFFFFFFF, 12)),
      Ipv4Frame(51, AhHeader(59, 0x80000000, 0x80000000, 16)),
  };
  std::mt19937 random(51);
  for (int i = 0; i < 100; ++i) {
    // Whole words only: 0 to 28 bytes of authentication data, which moves the length field between
    // 1 and 8.
    frames.push_back(Ipv4Frame(51, AhHeader(59, static_cast<uint32_t>(random()),
                                            static_cast<uint32_t>(random()), 4 * (random() % 8))));
  }
  return frames;
}

std::vector<Bytes> EspFrames() {
  std::vector<Bytes> frames = {
      Ipv4Frame(50, {0, 0, 0x10, 0, 0, 0, 0, 1, 0xC3, 1, 2, 3}),
      Ipv4Frame(50, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 9}),
  };
  std::mt19937 random(50);
  for (int i = 0; i < 100; ++i) {
    // From 12 to 51 bytes: four of SPI, four of sequence number and at least four of payload.
    Bytes payload(12 + random() % 40);
    for (uint8_t& byte : payload) byte = static_cast<uint8_t>(random());
    // SPI 0 is reserved in ESP, so a draw of four zero bytes becomes SPI 1.
    if (payload[0] == 0 && payload[1] == 0 && payload[2] == 0 && payload[3] == 0) payload[3] = 1;
    frames.push_back(Ipv4Frame(50, payload));
  }
  return frames;
}

TEST(AhEspOracle, FieldNamesAreTsharks) {
  EXPECT_EQ(UnknownTsharkFields(kAh), std::vector<std::string>{});
  EXPECT_EQ(UnknownTsharkFields(kEsp), std::vector<std::string>{});
}

TEST(AhEspOracle, AhFramesMatch) { ExpectSameAsTshark(kAh, AhFrames()); }

TEST(AhEspOracle, EspFramesMatch) { ExpectSameAsTshark(kEsp, EspFrames()); }

}  // namespace
