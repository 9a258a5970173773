// The IGMP decoder: version by type and message length, the lines of each version, the version 3
// lists walked up to the frame's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/decode/ipv4_frames.h"

namespace {

using namespace decodetest;

constexpr uint8_t kIgmp = 2;
// Serves both as the mark where a dump is cut and as the start of the expected text.
const std::string kTitle = "IGMP ( Internet Group Management Protocol )";

// Drops the Ethernet and IPv4 lines, so that the rest can be compared whole, down to the count.
std::string IgmpLayer(const Bytes& frame) { return DumpFrom(DumpOfFrame(frame), kTitle); }

// Type 0x12 means version 1, and 0x16 and 0x17 mean version 2, while a 0x11 query also depends on
// its length. The second byte is 0x64 in both full dumps: version 1 shows it as Unused, version 2
// as 100.
TEST(IgmpDecoder, VersionOneAndTwoLines) {
  EXPECT_EQ(IgmpLayer(Ipv4Frame(kIgmp, {0x12, 0x64, 0xAB, 0xCD, 224, 0, 0, 9})),
            kTitle + "\t[34,42) L=3\n"
                     "  Version              : 1\t[34,35) #15\n"
                     "  Type                 : 0x12 ( 18 )  - Membership Report\t[34,35) #16\n"
                     "  MaxResponseTime      : Unused\t[35,36) #17\n"
                     "  Checksum             : 0xABCD\t[36,38) #18\n"
                     "  GroupAddress         : 224.0.0.9\t[38,42) #19\n"
                     "count=20\n");
  // A query in exactly 8 bytes is version 2.
  EXPECT_EQ(IgmpLayer(Ipv4Frame(kIgmp, {0x11, 0x64, 0xEE, 0x9B, 0, 0, 0, 0})),
            kTitle + "\t[34,42) L=3\n"
                     "  Version              : 2\t[34,35) #15\n"
                     "  Type                 : 0x11 ( 17 )  - Membership Query\t[34,35) #16\n"
                     "  MaxResponseTime      : 0x64 ( 100 ) \t[35,36) #17\n"
                     "  Checksum             : 0xEE9B\t[36,38) #18\n"
                     "  GroupAddress         : 0.0.0.0\t[38,42) #19\n"
                     "count=20\n");
  for (const uint8_t type : {uint8_t{0x16}, uint8_t{0x17}}) {
    const std::string layer = IgmpLayer(Ipv4Frame(kIgmp, {type, 0, 0, 0, 239, 1, 2, 3}));
    EXPECT_NE(layer.find("  Version              : 2\t"), std::string::npos) << layer;
    // Both types give version 2, so the name is what tells them apart.
    EXPECT_NE(layer.find(type == 0x16 ? "  - Membership Report" : "  - Leave Group"),
              std::string::npos);
  }
}

// The fixed part takes 12 bytes and each source four: 34 + 12 + 2 * 4 = 54. Byte 8 is 0x0A, or
// 0000 1010: bit 3 gives S the value 1 and the low three bits give QRV the value 2, so both lines
// have the range [42,43).
TEST(IgmpDecoder, VersionThreeQuery) {
  EXPECT_EQ(IgmpLayer(Ipv4Frame(kIgmp, {0x11, 0x0A, 0x12, 0x34, 224, 0, 0,  1, 0x0A, 0x7D,
                                        0,    2,    10,   0,    0,   1, 10, 0, 0,    2})),
            kTitle + "\t[34,54) L=3\n"
                     "  Version              : 3\t[34,35) #15\n"
                     "  Type                 : 0x11 ( 17 )  - Membership Query\t[34,35) #16\n"
                     "  Max Response Time    : 0x0A ( 10 ) \t[35,36) #17\n"
                     "  Checksum             : 0x1234\t[36,38) #18\n"
                     "  Group Address        : 224.0.0.1\t[38,42) #19\n"
                     "  Reserved             : 0x0A ( 10 ) \t[42,43) #20\n"
                     "  Suppress Router-Side Processing (S) : 0x01 ( 1 ) \t[42,43) #21\n"
                     "  Querier's Robustness Variable (QRV) : 0x02 ( 2 ) \t[42,43) #22\n"
                     "  Querier's Query Interval Code(QQIC) : 0x7D ( 125 ) \t[43,44) #23\n"
                     "  Num Of Source        : 0x0002 ( 2 ) \t[44,46) #24\n"
                     "  Source Address       : 10.0.0.1\t[46,50) #25\n"
                     "  Source Address       : 10.0.0.2\t[50,54) #26\n"
                     "count=27\n");
  // Without sources the layer ends at 46, right after the fixed part, whose lines take slots 15 to
  // 24.
  ExpectLinesInOrder(DumpOfFrame(Ipv4Frame(kIgmp, {0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})),
                     {kTitle + "\t[34,46) L=3", "  Version              : 3\t[34,35) #15",
                      "  Num Of Source        : 0x0000 ( 0 ) \t[44,46) #24", "count=25"});
}

// The report header takes 8 bytes, so the first record starts at 42. Its own 8 bytes and one
// source end at 54, and the auxiliary word moves the next record to 58. That word has no line and
// lies in no record's range, but the layer's range [34,66) includes it.
TEST(IgmpDecoder, VersionThreeReportWalksGroupRecords) {
  // Two records: one source, then none; the first carries one word of auxiliary data, which is
  // skipped before the second record.
  EXPECT_EQ(IgmpLayer(Ipv4Frame(
                kIgmp, {0x22, 0, 0xAB, 0xCD, 0,    0,    0,    2,    4, 1, 0, 1, 239, 1, 1, 1,
                        10,   0, 0,    1,    0xEE, 0xEE, 0xEE, 0xEE, 2, 0, 0, 0, 239, 2, 2, 2})),
            kTitle + "\t[34,66) L=3\n"
                     "  Version              : 3\t[34,35) #15\n"
                     "  Type                 : 0x22 ( 34 )  - Membership Report\t[34,35) #16\n"
                     "  Reserved             : 0x00 ( 0 ) \t[35,36) #17\n"
                     "  Checksum             : 0xABCD\t[36,38) #18\n"
                     "  Reserved             : 0x0000 ( 0 ) \t[38,40) #19\n"
                     "  Num Of Group         : 0x0002 ( 2 ) \t[40,42) #20\n"
                     "  ---- IGMP Group Record ----\t[42,54) #21\n"
                     "  Record Type       : 0x04 ( 4 ) \t[42,43) #22\n"
                     "  Aux Data Len      : 0x01 ( 1 ) \t[43,44) #23\n"
                     "  Num Of Source     : 0x0001 ( 1 ) \t[44,46) #24\n"
                     "  Multicast Address : 239.1.1.1\t[46,50) #25\n"
                     "  Source Address    : 10.0.0.1\t[50,54) #26\n"
                     "  ---- IGMP Group Record ----\t[58,66) #27\n"
                     "  Record Type       : 0x02 ( 2 ) \t[58,59) #28\n"
                     "  Aux Data Len      : 0x00 ( 0 ) \t[59,60) #29\n"
                     "  Num Of Source     : 0x0000 ( 0 ) \t[60,62) #30\n"
                     "  Multicast Address : 239.2.2.2\t[62,66) #31\n"
                     "count=32\n");
  // With no records the layer ends with the header, whose lines take slots 15 to 20.
  ExpectLinesInOrder(DumpOfFrame(Ipv4Frame(kIgmp, {0x22, 0, 0, 0, 0, 0, 0, 0})),
                     {kTitle + "\t[34,42) L=3", "count=21"});
}

// With no version to choose a layout, the type line takes slot 15, where the version line would
// stand, and no other field follows. The layer still covers all eight bytes.
TEST(IgmpDecoder, TypeWithoutVersionShowsItsTypeLine) {
  EXPECT_EQ(IgmpLayer(Ipv4Frame(kIgmp, {0x30, 0, 0, 0, 0, 0, 0, 0})),
            kTitle + "\t[34,42) L=3\n"
                     "  Type                 : 0x30 ( 48 )  - Reserved\t[34,35) #15\n"
                     "count=16\n");
}

TEST(IgmpDecoder, SevenBytesPutTheMalformedLineBesideTheTitle) {
  decode::DecodeModel model;
  decode::DecodeFrame(FrameText(Ipv4Frame(kIgmp, {0x11, 0, 0, 0, 0, 0, 0})), model);
  EXPECT_EQ(
      DumpFrom(DumpOf(model, true), kTitle),
      kTitle +
          "\t- L=3\n"
          "[ Malformed IGMP packet. Remaining bytes don't fit an IGMP packet. Possibly due to bad "
          "decoding ]\t-\n"
          "count=15\n");
  // Unlike ICMP, a message that is too short leaves the layer range at its default here, start
  // included.
  EXPECT_EQ(model.LayerRange(3), decode::ByteRange{});
}

// A query's version follows the message's length, which ends with the IPv4 packet: the zeros
// that pad a short query to the minimum Ethernet frame are no part of it.
TEST(IgmpDecoder, PaddedFramesKeepTheVersionOfTheMessage) {
  struct Case {
    const char* name;
    Bytes message;
    size_t padTo;     // frame length after padding with zeros
    int totalLength;  // -1: header and message
    std::string version;
  };
  // The first two queries share their first eight bytes, so only the length can tell version 2
  // from version 3.
  const Bytes v2Query = {0x11, 0x64, 0xEE, 0x9B, 0, 0, 0, 0};
  const Bytes v3Query = {0x11, 0x64, 0xEE, 0x9B, 0, 0, 0, 0, 0x02, 0x7D, 0, 0};
  const Bytes v3TwoSources = {0x11, 0x64, 0,  0, 0, 0, 0,  0, 0x02, 0x7D,
                              0,    2,    10, 0, 0, 1, 10, 0, 0,    2};
  // Padding to 60 leaves 60 - 34 = 26 bytes after the IPv4 header. Taken as the message length,
  // they would turn the 8-byte query into version 3, which is the result when the total length is
  // 10 and so cannot hold the 20-byte header. With 1000 the frame end cuts the message back to 8
  // bytes. The 0x16 and 0x17 messages stay at version 2 with padding too.
  const Case cases[] = {
      {"v2 query padded", v2Query, 60, -1, "2"},
      {"v3 query of 12 bytes padded", v3Query, 60, -1, "3"},
      {"v3 query with two sources padded", v3TwoSources, 60, -1, "3"},
      {"v2 report padded", {0x16, 0, 0, 0, 239, 1, 1, 1}, 60, -1, "2"},
      {"leave padded", {0x17, 0, 0, 0, 239, 1, 1, 1}, 60, -1, "2"},
      {"unpadded 8-byte query", v2Query, 0, -1, "2"},
      {"unpadded 12-byte query", v3Query, 0, -1, "3"},
      // A total length below the header length is no guide: the frame's end counts.
      {"total length below the header", v2Query, 60, 10, "3"},
      // A total length past the frame: the frame's end bounds the message.
      {"total length past the frame", v2Query, 0, 1000, "2"},
  };
  for (const Case& c : cases) {
    // The frame is built before it is padded, so a total length of -1 counts the message without
    // the zeros.
    Bytes frame = Ipv4Frame(Ipv4Header().Protocol(kIgmp).TotalLength(c.totalLength), c.message);
    // The frame may only grow: with padTo 0, an unconditional resize would empty it.
    if (frame.size() < c.padTo) frame.resize(c.padTo, 0);
    const std::string layer = IgmpLayer(frame);
    EXPECT_NE(layer.find("  Version              : " + c.version + "\t"), std::string::npos)
        << c.name << "\n"
        << layer;
  }
}

// The walk stops where the bytes stop. The record starts at 42 and its sources at 50, which leaves
// two full addresses and two bytes of a third at 58; its missing half reads as zero and its range
// is cut at 60. These sources take slots 26 to 28, and no second record follows.
TEST(IgmpDecoder, HostileCountsEndAtTheFrame) {
  // A 60-byte frame whose report claims 65,535 records of 65,535 sources each.
  Bytes report = {0x22, 0, 0, 0, 0, 0, 0xFF, 0xFF, 1, 0, 0xFF, 0xFF};
  Bytes frame = Ipv4Frame(kIgmp, report);
  frame.resize(60, 0);
  decode::DecodeModel model;
  decode::DecodeFrame(FrameText(frame), model);
  EXPECT_TRUE(ModelInvariantFaults(model).empty());
  const std::string dump = DumpOf(model, true);
  EXPECT_LT(model.NodeCount(), 60) << dump;
  ExpectLinesInOrder(
      dump, {kTitle + "\t[34,60) L=3", "  Source Address    : 0.0.0.0\t[58,60) #28", "count=29"});
  // A query claiming 65,535 sources.
  Bytes query = Ipv4Frame(kIgmp, {0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 1, 2});
  // Reuses the model the report has just filled, so slot 25 and the count 26 hold only if decoding
  // starts afresh. The frame has two bytes of the first source, 1 and 2, which read as 1.2.0.0.
  decode::DecodeFrame(FrameText(query), model);
  ExpectLinesInOrder(
      DumpOf(model, true),
      {kTitle + "\t[34,48) L=3", "  Source Address       : 1.2.0.0\t[46,48) #25", "count=26"});
}

}  // namespace
