// The CBT common header, the decoder called directly at an offset.
#include <gtest/gtest.h>

#include "decode/core/decode_lookup.h"
#include "decode/core/decoders.h"
#include "tests/decode/layer_cases.h"

namespace {

using namespace decodetest;

// The decoder starts at frame offset 34 with slot #4 as its first field. Version and type share
// one byte, high nibble first: 0x12 gives 1 and 2, 0xF0 gives 15 and 0. In the second case the
// length byte is 1, yet Data takes the three bytes left, [38,41). Malformed input adds no field,
// so the count stays at 4.
TEST(Cbt, HeaderAtItsEdges) {
  ExpectLayerCases({
      {"exactly 4 bytes: version and type nibbles, empty Data",
       decode::DecodeCBT,
       {0x12, 0x30, 0xAB, 0xCD},
       {"CBT ( Core Based Trees )\t[34,38) L=3", "  Version              : 1\t[34,35) #4",
        "  Type                 : 2\t[34,35) #5",
        "  Length               : 0x30 ( 48 ) \t[35,36) #6",
        "  Checksum             : 0xABCD ( 43981 ) \t[36,38) #7", "  Data\t[38,38) #8", "count=9"}},
      {"the length byte does not bound Data",
       decode::DecodeCBT,
       {0xF0, 0x01, 0x00, 0x00, 9, 9, 9},
       {"CBT ( Core Based Trees )\t[34,41) L=3", "  Version              : 15\t[34,35) #4",
        "  Type                 : 0\t[34,35) #5",
        "  Length               : 0x01 ( 1 ) \t[35,36) #6",
        "  Checksum             : 0x0000 ( 0 ) \t[36,38) #7", "  Data\t[38,41) #8", "count=9"}},
      {"3 bytes: malformed beside the title",
       decode::DecodeCBT,
       {0x12, 0x30, 0xAB},
       {"CBT ( Core Based Trees )\t- L=3",
        "[ Malformed CBT packet. Remaining bytes don't fit an CBT packet. Possibly due to bad "
        "decoding ]\t-",
        "count=4"}},
  });
}

// Version and type both cover byte 34, so the lookup has two candidates; the test fixes that the
// earlier line wins.
TEST(Cbt, ClickOnByteZeroSelectsTheVersionLine) {
  DirectDecode direct;
  // Run for its effect on the model, which is read afterwards.
  direct.Lines(decode::DecodeCBT, {0x12, 0x30, 0xAB, 0xCD});
  const decode::DecodeModel& model = direct.Model();
  EXPECT_EQ(model.Text(decode::LineOfByte(model, kDirectOffset)), "Version              : 1");
}

}  // namespace
