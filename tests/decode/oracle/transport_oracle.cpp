// The TCP and UDP headers against tshark's tcp and udp dissections: edge frames of the decoders
// and frames with seeded random field values.
#include <gtest/gtest.h>

#include <random>

#include "tests/decode/oracle/oracle_harness.h"
#include "tests/decode/transport_frames.h"

namespace {

using namespace decodetest;

// The rows are filled by position: label, tshark field, kind, compareRange. Only Flags sets the
// last two; the other rows keep the defaults.
const OracleTable kTcp = {
    .tsharkProto = "tcp",
    .layerTitles = {"TCP ( Transmission Control Protocol )"},
    .fields =
        {
            {"Source Port      : ", "tcp.srcport"},
            {"Destination Port : ", "tcp.dstport"},
            {"Sequence Number  : ", "tcp.seq_raw"},
            {"Acknowledgement  : ", "tcp.ack_raw"},
            {"Length           : ", "tcp.hdr_len"},
            // tshark's flags take the low nibble of the data offset byte too.
            {"Flags            : ", "tcp.flags", OracleValue::kNumber, false},
            {"Window Size      : ", "tcp.window_size_value"},
            {"Checksum         : ", "tcp.checksum"},
            {"UrgentPointer    : ", "tcp.urgent_pointer"},
        },
    .skipped =
        {
            {"tcp.seq", "the sequence number is shown raw, not relative to the stream"},
            {"tcp.ack", "the acknowledgement is shown raw, not relative to the stream"},
            {"tcp.nxtseq", "no stream state: each frame is decoded alone"},
            {"tcp.stream", "no stream state: each frame is decoded alone"},
            {"tcp.port", "the same bytes as tcp.srcport and tcp.dstport"},
            {"tcp.len", "the payload is the next layer's; no length line"},
            {"tcp.flags.cwr", "a bit line under Flags, shown as its bit pattern"},
            {"tcp.flags.ece", "a bit line under Flags, shown as its bit pattern"},
            {"tcp.flags.urg", "a bit line under Flags, shown as its bit pattern"},
            {"tcp.flags.ack", "a bit line under Flags, shown as its bit pattern"},
            {"tcp.flags.push", "a bit line under Flags, shown as its bit pattern"},
            {"tcp.flags.reset", "a bit line under Flags, shown as its bit pattern"},
            {"tcp.flags.syn", "a bit line under Flags, shown as its bit pattern"},
            {"tcp.flags.fin", "a bit line under Flags, shown as its bit pattern"},
            {"tcp.flags.res", "the reserved bits are not shown"},
            {"tcp.flags.str", "tshark's summary of the flag bits"},
            {"tcp.window_size", "no window scaling: no stream state"},
            {"tcp.checksum.status", "the checksum is shown, not verified"},
            {"tcp.options", "the options are one line with their byte count, not decoded"},
            {"tcp.payload", "the payload is the next layer's"},
        },
};

// The four rows cover the whole eight-byte UDP header, and all of them keep the default kind and
// range comparison.
const OracleTable kUdp = {
    .tsharkProto = "udp",
    .layerTitles = {"UDP ( Unary Datagram Protocol )"},
    .fields =
        {
            {"Source Port      : ", "udp.srcport"},
            {"Destination Port : ", "udp.dstport"},
            {"Length           : ", "udp.length"},
            {"Checksum         : ", "udp.checksum"},
        },
    .skipped =
        {
            {"udp.port", "the same bytes as udp.srcport and udp.dstport"},
            {"udp.stream", "no stream state: each frame is decoded alone"},
            {"udp.checksum.status", "the checksum is shown, not verified"},
            {"udp.payload", "the payload is the next layer's"},
        },
};

// Returns four fixed edge frames followed by 150 random ones. The edges are a header without
// options, one with four option bytes, the longest header (0xF0 is 15 words, 60 bytes, so 40 of
// options), and all flag bits set with the highest sequence number.
std::vector<Bytes> TcpFrames() {
  std::vector<Bytes> frames = {
      TcpFrame({.destination = 80, .flags = 0x12}, {}),
      TcpFrame({.destination = 80, .source = 1025, .dataOffset = 0x60, .options = {2, 4, 5, 0xB4}},
               {}),
      TcpFrame({.destination = 443, .source = 1026, .dataOffset = 0xF0, .options = Bytes(40, 1)},
               {}),
      TcpFrame({.destination = 8080, .source = 1027, .flags = 0xFF, .sequence = 0xFFFFFFFF}, {}),
  };
  // The fixed seed gives the same frames on each run, so a mismatch can be repeated. An added or
  // removed draw changes the values of all frames after it.
  std::mt19937 random(20'261'227);
  std::uniform_int_distribution<uint32_t> word;
  for (uint16_t i = 0; i < 150; ++i) {
    // Gives 5 to 15 words, the range a TCP data offset can validly state. The options below fill
    // the header to that length: 7 words give the offset byte 0x70, a 28-byte header and 8 option
    // bytes.
    const uint8_t words = static_cast<uint8_t>(5 + word(random) % 11);
    Bytes segment = TcpSegment({.destination = static_cast<uint16_t>(1 + word(random) % 65535),
                                .source = static_cast<uint16_t>(2000 + i),
                                .dataOffset = static_cast<uint8_t>(words << 4),
                                .flags = static_cast<uint8_t>(word(random)),
                                .sequence = word(random),
                                .options = Bytes(4u * words - 20, 1)},
                               {});
    // These offsets are the acknowledgement (8 to 11), window (14 and 15), checksum (16 and 17)
    // and urgent pointer (18 and 19). Bytes 12 and 13, the data offset and flags, are left out so
    // that the header length still fits the options.
    for (size_t b : {8u, 9u, 10u, 11u, 14u, 15u, 16u, 17u, 18u, 19u}) {
      segment[b] = static_cast<uint8_t>(word(random));
    }
    // The segment is wrapped only after its bytes are changed, so the offsets above count from the
    // start of the TCP header. 6 is the IP protocol number of TCP.
    frames.push_back(Ipv4Frame(6, segment));
  }
  return frames;
}

std::vector<Bytes> UdpFrames() {
  // The edge frames are an empty payload, a single byte, and four zero bytes on port 434.
  std::vector<Bytes> frames = {UdpFrame(53, {}), UdpFrame(40000, {'x'}, 53),
                               UdpFrame(434, Bytes(4, 0))};
  std::mt19937 random(20'261'228);
  std::uniform_int_distribution<uint32_t> word;
  for (int i = 0; i < 150; ++i) {
    // Both ports fall between 1 and 65535, never 0, and the payload has 0 to 19 bytes, so empty
    // ones occur here too.
    Bytes frame =
        UdpFrame(static_cast<uint16_t>(1 + word(random) % 65535), Bytes(word(random) % 20, 0x5A),
                 static_cast<uint16_t>(1 + word(random) % 65535));
    // Bytes 40 and 41 are the UDP checksum: 14 bytes of Ethernet, 20 of IPv4 and 6 into the UDP
    // header. Unlike in TcpFrames, the finished frame is changed, so these offsets hold only while
    // the headers before UDP keep that size.
    frame[40] = static_cast<uint8_t>(word(random));
    frame[41] = static_cast<uint8_t>(word(random));
    frames.push_back(frame);
  }
  return frames;
}

// Checks the names apart from the frames, so a misspelt field shows up as a failure of its own and
// not only among the mismatches.
TEST(TransportOracle, FieldNamesAreTsharks) {
  EXPECT_EQ(UnknownTsharkFields(kTcp), std::vector<std::string>{});
  EXPECT_EQ(UnknownTsharkFields(kUdp), std::vector<std::string>{});
}

// Each mismatch becomes its own failure, and the loop goes on, so one run lists them all.
TEST(TransportOracle, TcpEdgeAndRandomFramesMatch) {
  for (const std::string& fault : CompareWithTshark(kTcp, TcpFrames())) ADD_FAILURE() << fault;
}

TEST(TransportOracle, UdpEdgeAndRandomFramesMatch) {
  for (const std::string& fault : CompareWithTshark(kUdp, UdpFrames())) ADD_FAILURE() << fault;
}

}  // namespace
