// The GGP, EGP and IRTP headers, each decoder called directly at an offset, and the BGP
// message names GGP and Mobile IP show.
#include <gtest/gtest.h>

#include "decode/app/bgp_message_type_name.h"
#include "decode/core/decoders.h"
#include "tests/decode/layer_cases.h"

namespace {

using namespace decodetest;

// The value must be looked up in full width: 257 is 0x0101, and cut to its low byte it would read
// as 1 and give Open. 0 and 6 sit directly outside the named range.
TEST(BgpMessageTypeName, NamesOneToFiveAndNothingElse) {
  const std::vector<std::pair<uint64_t, std::string>> cases = {
      {0, "Not defined"},  {1, "Open"},          {2, "Update"},
      {3, "Notification"}, {4, "Keep Alive"},    {5, "Route refresh"},
      {6, "Not defined"},  {255, "Not defined"}, {257, "Not defined"}};
  for (const auto& [type, name] : cases) EXPECT_EQ(decode::BgpMessageTypeName(type), name) << type;
}

// Each header is tried at its smallest size and one byte short: 4 and 3 bytes for GGP, 10 and 9
// for EGP, 8 and 7 for IRTP. At the smallest size Data is still listed, with an empty range at the
// frame end. One byte less leaves the title without a range and the count at its starting 4, so
// the malformed line takes no slot. That line is indented under the GGP and EGP titles but not
// under the IRTP one.
TEST(GgpEgpIrtp, HeadersAtTheirEdges) {
  // The bytes sit at offset 34 and the first field takes slot 4, so the count is 4 plus the ranged
  // lines below the title: GGP has three fields and Data, which makes 8. In the IRTP type 3 case
  // the length field says 2, yet Data runs over five bytes, from 42 to 47.
  ExpectLayerCases({
      {"GGP of exactly 4 bytes: empty Data range at the frame end",
       decode::DecodeGGP,
       {1, 0xAB, 0x12, 0x34},
       {"GGP ( Gateway to Gateway Protocol )\t[34,38) L=3",
        "  Gtype               : 0x01 ( 1 ) Open\t[34,35) #4",
        "  PGgp.unused         : 0xAB ( 171 ) \t[35,36) #5",
        "  SequenceNumber      : 0x1234 ( 4660 ) \t[36,38) #6", "  Data\t[38,38) #7", "count=8"}},
      {"GGP type 0 and data to the frame end",
       decode::DecodeGGP,
       {0, 0, 0xFF, 0xFF, 9, 9},
       {"GGP ( Gateway to Gateway Protocol )\t[34,40) L=3",
        "  Gtype               : 0x00 ( 0 ) Not defined\t[34,35) #4",
        "  PGgp.unused         : 0x00 ( 0 ) \t[35,36) #5",
        "  SequenceNumber      : 0xFFFF ( 65535 ) \t[36,38) #6", "  Data\t[38,40) #7", "count=8"}},
      {"GGP type 6",
       decode::DecodeGGP,
       {6, 0, 0, 0},
       {"GGP ( Gateway to Gateway Protocol )\t[34,38) L=3",
        "  Gtype               : 0x06 ( 6 ) Not defined\t[34,35) #4",
        "  PGgp.unused         : 0x00 ( 0 ) \t[35,36) #5",
        "  SequenceNumber      : 0x0000 ( 0 ) \t[36,38) #6", "  Data\t[38,38) #7", "count=8"}},
      {"GGP one byte short",
       decode::DecodeGGP,
       {1, 2, 3},
       {"GGP ( Gateway to Gateway Protocol )\t- L=3",
        "  [ Malformed GGP packet. Remaining bytes don't fit an GGP packet. Possibly due to bad "
        "decoding ]\t-",
        "count=4"}},
      {"EGP of exactly 10 bytes",
       decode::DecodeEGP,
       {2, 3, 0, 1, 0xBE, 0xEF, 0xFD, 0xE8, 0x00, 0x2A},
       {"EGP ( Exterior Gateway Protocol )\t[34,44) L=3",
        "  Version                : 0x02 ( 2 ) \t[34,35) #4",
        "  Type                   : 0x03 ( 3 ) \t[35,36) #5",
        "  Code                   : 0x00 ( 0 ) \t[36,37) #6",
        "  Status                 : 0x01 ( 1 ) \t[37,38) #7",
        "  Checksum               : 0xBEEF ( 48879 ) \t[38,40) #8",
        "  Autonomous Number      : 0xFDE8 ( 65000 ) \t[40,42) #9",
        "  Sequence Number        : 0x002A ( 42 ) \t[42,44) #10", "  Data\t[44,44) #11",
        "count=12"}},
      {"EGP of 9 bytes: malformed under the title",
       decode::DecodeEGP,
       Bytes(9, 2),
       {"EGP ( Exterior Gateway Protocol )\t- L=3",
        "  [ Malformed EGP packet. Remaining bytes don't fit an EGP packet. Possibly due to bad "
        "decoding ]\t-",
        "count=4"}},
      {"IRTP type 3; the length field does not limit Data",
       decode::DecodeIRTP,
       {3, 0x11, 0x00, 0x05, 0x00, 0x02, 0xCA, 0xFE, 1, 2, 3, 4, 5},
       {"IRTP ( Internet Reliable Transaction Protocol )\t[34,47) L=3",
        "  Type                 : 0x03 ( 3 ) DATA ACK\t[34,35) #4",
        "  Port                 : 0x11 ( 17 ) \t[35,36) #5",
        "  Sequence Number      : 0x0005 ( 5 ) \t[36,38) #6",
        "  Length               : 0x0002 ( 2 ) \t[38,40) #7",
        "  Checksum             : 0xCAFE ( 51966 ) \t[40,42) #8", "  Data\t[42,47) #9",
        "count=10"}},
      {"IRTP of exactly 8 bytes, type 5",
       decode::DecodeIRTP,
       {5, 0, 0, 0, 0, 0, 0, 0},
       {"IRTP ( Internet Reliable Transaction Protocol )\t[34,42) L=3",
        "  Type                 : 0x05 ( 5 ) Not defined\t[34,35) #4",
        "  Port                 : 0x00 ( 0 ) \t[35,36) #5",
        "  Sequence Number      : 0x0000 ( 0 ) \t[36,38) #6",
        "  Length               : 0x0000 ( 0 ) \t[38,40) #7",
        "  Checksum             : 0x0000 ( 0 ) \t[40,42) #8", "  Data\t[42,42) #9", "count=10"}},
      {"IRTP of 7 bytes: malformed beside the title",
       decode::DecodeIRTP,
       Bytes(7, 0),
       {"IRTP ( Internet Reliable Transaction Protocol )\t- L=3",
        "[ Malformed IRTP packet. Remaining bytes don't fit an IRTP packet. Possibly due to bad "
        "decoding ]\t-",
        "count=4"}},
  });
}

TEST(GgpEgpIrtp, IrtpNamesEveryType) {
  // The index is the type value, so the order matters; the last entry stands for 5, the first
  // value without a name.
  const std::vector<std::string> names = {"SYNCH",    "SYNCH ACK", "DATA",
                                          "DATA ACK", "PORT NAK",  "Not defined"};
  // One DirectDecode serves all six calls, and the type line must take slot 4 in each; a count
  // carried over from the call before would fail the comparison.
  DirectDecode direct;
  for (uint8_t type = 0; type < names.size(); ++type) {
    // Eight bytes are the smallest header the decoder accepts; with fewer, the malformed text
    // would stand in place of the type line.
    const std::vector<std::string> lines =
        direct.Lines(decode::DecodeIRTP, {type, 0, 0, 0, 0, 0, 0, 0});
    // Ends the test when the type line is missing, before lines[1] reads past the end.
    ASSERT_GE(lines.size(), 2u);
    // The same digit serves as hex and as decimal, which holds only while the types stay below 10.
    EXPECT_EQ(lines[1], "  Type                 : 0x0" + std::to_string(type) + " ( " +
                            std::to_string(type) + " ) " + names[type] + "\t[34,35) #4");
  }
}

}  // namespace
