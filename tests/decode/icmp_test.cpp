// The ICMP decoder: names of types and codes, echo fields, layer ends, size test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/decode/ipv4_frames.h"

namespace {

using namespace decodetest;

// The protocol number in the IPv4 header, which leads the frame to the ICMP decoder.
constexpr uint8_t kIcmp = 1;

TEST(IcmpDecoder, LinesByTypeAndCode) {
  struct Case {
    uint8_t type;
    uint8_t code;
    std::string layer;  // the title line with its range
    std::vector<std::string> lines;
    std::string count;
  };
  const std::string title = "ICMP ( Internet Control Message Protocol )\t";
  // A code's name depends on its type: 16 has none under type 3 but has one under type 9. Types 0
  // and 8 add identifier and sequence number and end at 42; the other types here end at 38, after
  // the checksum. A code without a name changes neither the layer nor the count.
  const Case cases[] = {
      {8,
       0,
       title + "[34,42) L=3",
       {"  Type               : 0x08 ( 8 ) Echo request\t[34,35) #15",
        "  Code               : 0x00 ( 0 ) No Code\t[35,36) #16",
        "  CheckSum           : 0xABCD ( 43981 ) \t[36,38) #17",
        "  Identifier         : 0x0102 ( 258 ) \t[38,40) #18",
        "  Sequence Number    : 0x0304 ( 772 ) \t[40,42) #19"},
       "count=20"},
      {3,
       3,
       title + "[34,38) L=3",
       {"  Type               : 0x03 ( 3 ) Destination unreachable\t[34,35) #15",
        "  Code               : 0x03 ( 3 ) Port Unreachable\t[35,36) #16",
        "  CheckSum           : 0xABCD ( 43981 ) \t[36,38) #17"},
       "count=18"},
      {3,
       16,
       title + "[34,38) L=3",
       {"  Code               : 0x10 ( 16 ) \t[35,36) #16"},
       "count=18"},
      {0,
       1,
       title + "[34,42) L=3",
       {"  Type               : 0x00 ( 0 ) Echo reply\t[34,35) #15",
        "  Code               : 0x01 ( 1 ) \t[35,36) #16"},
       "count=20"},
      {9,
       16,
       title + "[34,38) L=3",
       {"  Code               : 0x10 ( 16 ) Does not route common traffic\t[35,36) #16"},
       "count=18"},
      {9,
       1,
       title + "[34,38) L=3",
       {"  Code               : 0x01 ( 1 ) \t[35,36) #16"},
       "count=18"},
      {19,
       0,
       title + "[34,38) L=3",
       {"  Type               : 0x13 ( 19 ) Reserved\t[34,35) #15",
        "  Code               : 0x00 ( 0 ) \t[35,36) #16"},
       "count=18"},
      {40,
       5,
       title + "[34,38) L=3",
       {"  Type               : 0x28 ( 40 ) Photuris, Security failures\t[34,35) #15",
        "  Code               : 0x05 ( 5 ) Need Authorization\t[35,36) #16"},
       "count=18"},
      {12,
       2,
       title + "[34,38) L=3",
       {"  Code               : 0x02 ( 2 ) Bad Length\t[35,36) #16"},
       "count=18"},
  };
  for (const Case& c : cases) {
    // The last two of the ten bytes belong to no field, so a layer that ran to the frame end would
    // stop at 44 instead of 42 or 38.
    const std::string dump =
        DumpOfFrame(Ipv4Frame(kIcmp, {c.type, c.code, 0xAB, 0xCD, 1, 2, 3, 4, 9, 9}));
    std::vector<std::string> expected = {c.layer};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    expected.push_back(c.count);
    ExpectLinesInOrder(dump, expected);
    // Bytes 4 to 7 are the same in every case, so a decoder could show them as echo fields for any
    // type. The ordered match passes over extra lines, hence the search.
    if (c.type != 0 && c.type != 8) {
      EXPECT_EQ(dump.find("Identifier"), std::string::npos) << dump;
    }
  }
}

TEST(IcmpDecoder, SevenBytesAreMalformedWithTheLayerStartKept) {
  const Bytes frame = Ipv4Frame(kIcmp, {3, 3, 0, 0, 0, 0, 0});
  decode::DecodeModel model;
  decode::DecodeFrame(FrameText(frame), model);
  // The dump prints "-" for this range, so the kept start 34 can be seen only in the model.
  EXPECT_EQ(model.LayerRange(3), (decode::ByteRange{34, 0}));
  EXPECT_EQ(DumpFrom(DumpOf(model, true), "ICMP"),
            "ICMP ( Internet Control Message Protocol )\t- L=3\n"
            "  [ Malformed ICMP packet. Remaining bytes don't fit an ICMP packet. Possibly due to "
            "bad decoding ]\t-\n"
            "count=15\n");
  // One byte more passes the size test, although the type 3 layer covers just the first four of
  // the eight bytes.
  ExpectLinesInOrder(DumpOfFrame(Ipv4Frame(kIcmp, {3, 3, 0, 0, 0, 0, 0, 0})),
                     {"ICMP ( Internet Control Message Protocol )\t[34,38) L=3", "count=18"});
}

}  // namespace
