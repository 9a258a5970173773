// The AH and ESP headers, each decoder called directly at an offset.
#include <gtest/gtest.h>

#include "decode/core/decoders.h"
#include "tests/decode/layer_cases.h"

namespace {

using namespace decodetest;

// Ends in a tab and a dash because this line is expected without a byte range, unlike the field
// lines with their [start,end). The header line above it shows the same dash, so a short AH claims
// no bytes of the frame.
constexpr const char* kAhMalformed =
    "  [ Malformed AH packet. Remaining bytes don't fit an AH packet. Possibly due to bad "
    "decoding ]\t-";
// Two cases share this line, 11 bytes and none at all, so the length has to be checked before a
// field is read; a partial header must not leave an SPI line behind.
constexpr const char* kEspMalformed =
    "  [ Malformed ESP packet. Remaining bytes don't fit an ESP packet. Possibly due to bad "
    "decoding ]\t-";

// The ranges start at 34, behind 14 bytes of Ethernet and 20 of IPv4, and both layers end at 34 +
// 12 = 46. Field slots run from #4 and count is one past the last one used: AH fills #4 to #8 and
// gives 9, ESP fills #4 to #6 and gives 7, a malformed layer fills none and stays at 4. Values
// such as 0x80000000 expose a signed conversion, since they must print as 2147483648.
TEST(AhEsp, HeadersAtTheirEdges) {
  ExpectLayerCases({
      {"AH of exactly 12 bytes; the payload length does not move the end",
       decode::DecodeAH,
       {6, 4, 0, 0, 0x00, 0x00, 0x10, 0x00, 0, 0, 0, 1},
       {"AH ( Authentication Header )\t[34,46) L=3",
        "  NextHeader               : 0x06 ( 6 ) \t[34,35) #4",
        "  Length                   : 0x04 ( 4 ) \t[35,36) #5",
        "  Reserved                 : 0x0000 ( 0 ) \t[36,38) #6",
        "  SecurityParametersIndex  : 0x00001000 ( 4096 ) \t[38,42) #7",
        "  SequenceNumber           : 0x00000001 ( 1 ) \t[42,46) #8", "count=9"}},
      {"AH with more behind it still ends after 12 bytes; 32-bit decimals unsigned",
       decode::DecodeAH,
       {0x32, 0xFF, 0xAB, 0xCD, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0, 0x45, 0x00},
       {"AH ( Authentication Header )\t[34,46) L=3",
        "  NextHeader               : 0x32 ( 50 ) \t[34,35) #4",
        "  Length                   : 0xFF ( 255 ) \t[35,36) #5",
        "  Reserved                 : 0xABCD ( 43981 ) \t[36,38) #6",
        "  SecurityParametersIndex  : 0xFFFFFFFF ( 4294967295 ) \t[38,42) #7",
        "  SequenceNumber           : 0x80000000 ( 2147483648 ) \t[42,46) #8", "count=9"}},
      {"AH one byte short",
       decode::DecodeAH,
       Bytes(11, 0x11),
       {"AH ( Authentication Header )\t- L=3", kAhMalformed, "count=4"}},
      {"ESP in decimals only; its data line shows byte 8 over four bytes",
       decode::DecodeESP,
       {0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x01, 0xC3, 0x01, 0x02, 0x03, 0x04},
       {"ESP (  IP Encapsulating Security Payload  )\t[34,46) L=3",
        "  SPI                  : 4294967295\t[34,38) #4",
        "  SequenceNumber       : 2147483649\t[38,42) #5",
        "  ESP Data             : 195\t[42,46) #6", "count=7"}},
      {"ESP of exactly 12 bytes",
       decode::DecodeESP,
       {0, 0, 0x01, 0x00, 0, 0, 0, 7, 0, 0xFF, 0xFF, 0xFF},
       {"ESP (  IP Encapsulating Security Payload  )\t[34,46) L=3",
        "  SPI                  : 256\t[34,38) #4", "  SequenceNumber       : 7\t[38,42) #5",
        "  ESP Data             : 0\t[42,46) #6", "count=7"}},
      {"ESP one byte short",
       decode::DecodeESP,
       Bytes(11, 0x22),
       {"ESP (  IP Encapsulating Security Payload  )\t- L=3", kEspMalformed, "count=4"}},
      {"ESP with no byte at all",
       decode::DecodeESP,
       {},
       {"ESP (  IP Encapsulating Security Payload  )\t- L=3", kEspMalformed, "count=4"}},
  });
}

}  // namespace
