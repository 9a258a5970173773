// The EIGRP and IFMP headers, each decoder called directly at an offset.
#include <gtest/gtest.h>

#include "decode/core/decoders.h"
#include "tests/decode/layer_cases.h"

namespace {

using namespace decodetest;

// An EIGRP hello: flags 1, sequence 16, K values 1 0 1 0 0, hold time 15, IOS 12.4, EIGRP 1.2.
const Bytes kEigrpHello = {2, 5, 0xEE, 0x4A, 0, 0, 0, 1,    0,    0,    0,    0x10, 0, 0,
                           0, 0, 0,    0,    0, 1, 0, 1,    0,    0x0C, 1,    0,    1, 0,
                           0, 0, 0,    0x0F, 0, 4, 0, 0x08, 0x0C, 0x04, 0x01, 0x02};

// Builds the expected dump of an EIGRP layer at frame offset 34, so header byte n stands at 34 +
// n. The caller gives only the lines under the two headings, because those are what differ between
// the cases. They are indented one level deeper and carry a range but no slot number, as only the
// layer's direct children have slots.
std::vector<std::string> EigrpLines(const std::vector<std::string>& parameters,
                                    const std::vector<std::string>& software) {
  // These values come from the first 20 bytes of kEigrpHello, so a frame checked with this helper
  // must keep them. The headings then split the other 20 bytes: 12 for the parameters, [54,66),
  // and 8 for the software version, [66,74).
  const std::vector<std::string> lines = {
      "EIGRP ( Extended Interior Gateway Routing Protocol )\t[34,74) L=3",
      "  Version                : 0x02 ( 2 ) \t[34,35) #4",
      "  OpCode                 : 0x05 ( 5 ) \t[35,36) #5",
      "  Checksum               : 0xEE4A ( 61002 ) \t[36,38) #6",
      "  Flags                  : 0x00000001 ( 1 ) \t[38,42) #7",
      "  Sequence               : 0x00000010 ( 16 ) \t[42,46) #8",
      "  Acknowledgement Number : 0x00000000 ( 0 ) \t[46,50) #9",
      "  Autonomous Number      : 0x00000001 ( 1 ) \t[50,54) #10",
      "  EIGRP PARAMETERS\t[54,66) #11"};
  // The dump is in pre-order, so each group must directly follow its own heading. The last slot is
  // #12, which makes the count 13.
  return Joined<std::string>(
      {lines, parameters, {"  EIGRP SOFTWARE VERSION\t[66,74) #12"}, software, {"count=13"}});
}

// The hello's header with other bytes from byte 20 on.
Bytes WithTail(const Bytes& tail) {
  // Keeping the first 20 bytes lets EigrpLines serve the changed frame too. The update case adds
  // 22 bytes, 42 in all, and its layer must still end at 34 + 40 = 74, leaving the two 0x99 bytes
  // out.
  return Joined<uint8_t>({Bytes(kEigrpHello.begin(), kEigrpHello.begin() + 20), tail});
}

// Each decoder is tried at its smallest accepted length and one byte below: 40 and 39 for EIGRP,
// 20 and 19 for IFMP. A frame that is too short keeps its title, without a range, and adds one
// message with a count of 4. The message is a child of the title for EIGRP but a top-level node of
// its own for IFMP, which shows only in the indentation.
TEST(EigrpIfmp, HeadersAtTheirEdges) {
  // Length fields in the packets are shown but not followed. The EIGRP size 0x001C does not move
  // the second heading, and IFMP data starts at 34 + 20 = 54 whether IHL is 6 or 0, and runs to
  // the frame end at 57 although Total Length says 65535. IFMP flags and offset share two bytes:
  // 0x4000 has top three bits 010, so flags 2 and offset 0, while 0xFFFF gives 7 and 8191, the
  // largest 13-bit value.
  ExpectLayerCases({
      {"EIGRP of exactly 40 bytes", decode::DecodeEIGRP, kEigrpHello,
       EigrpLines(
           {"    Type      : 0x0001 ( 1 ) \t[54,56)", "    Size      : 0x000C ( 12 ) \t[56,58)",
            "    K1        : 0x01 ( 1 ) \t[58,59)", "    K2        : 0x00 ( 0 ) \t[59,60)",
            "    K3        : 0x01 ( 1 ) \t[60,61)", "    K4        : 0x00 ( 0 ) \t[61,62)",
            "    K5        : 0x00 ( 0 ) \t[62,63)", "    Reserved  : 0x00 ( 0 ) \t[63,64)",
            "    Hold Time : 0x000F ( 15 ) \t[64,66)"},
           {"    Type         : 0x0004 ( 4 ) \t[66,68)",
            "    Size         : 0x0008 ( 8 ) \t[68,70)", "    IOS          : 12.4\t[70,72)",
            "    EigrpRelease : 1.2\t[72,74)"})},
      {"EIGRP update: a route TLV still shows under the two fixed headings, the layer ends at 40",
       decode::DecodeEIGRP,
       WithTail({0x01, 0x02, 0x00, 0x1C, 0xC0, 0xA8, 0x01, 0xFF, 0xFF, 0xFF, 0xFF,
                 0xFF, 0xC0, 0xA8, 0x01, 0x00, 0xFF, 0x00, 0xFE, 0x01, 0x99, 0x99}),
       EigrpLines(
           {"    Type      : 0x0102 ( 258 ) \t[54,56)", "    Size      : 0x001C ( 28 ) \t[56,58)",
            "    K1        : 0xC0 ( 192 ) \t[58,59)", "    K2        : 0xA8 ( 168 ) \t[59,60)",
            "    K3        : 0x01 ( 1 ) \t[60,61)", "    K4        : 0xFF ( 255 ) \t[61,62)",
            "    K5        : 0xFF ( 255 ) \t[62,63)", "    Reserved  : 0xFF ( 255 ) \t[63,64)",
            "    Hold Time : 0xFFFF ( 65535 ) \t[64,66)"},
           {"    Type         : 0xC0A8 ( 49320 ) \t[66,68)",
            "    Size         : 0x0100 ( 256 ) \t[68,70)", "    IOS          : 255.0\t[70,72)",
            "    EigrpRelease : 254.1\t[72,74)"})},
      {"EIGRP of 39 bytes: malformed under the title",
       decode::DecodeEIGRP,
       Bytes(39, 0),
       {"EIGRP ( Extended Interior Gateway Routing Protocol )\t- L=3",
        "  [ Malformed EIGRP packet. Remaining bytes don't fit an EIGRP packet. Possibly due to "
        "bad decoding ]\t-",
        "count=4"}},
      {"IFMP of exactly 20 bytes: version and IHL nibbles, flags 2, empty Data",
       decode::DecodeIFMP,
       {0x46, 0xB8, 0x00, 0x14, 0x12, 0x34, 0x40, 0x00, 0x40, 0x11,
        0xAB, 0xCD, 10,   0,    0,    1,    10,   0,    0,    2},
       {"IFMP ( Ipsilon Flow Management Protocol )\t[34,54) L=3",
        "  Version                : 4\t[34,35) #4", "  IHL                    : 6\t[34,35) #5",
        "  TOS                    : 0xB8 ( 184 ) \t[35,36) #6",
        "  Total Length           : 0x0014 ( 20 ) \t[36,38) #7",
        "  Identification         : 0x1234 ( 4660 ) \t[38,40) #8",
        "  Flags                  : 2\t[40,42) #9", "  Fragment Offset        : 0\t[40,42) #10",
        "  TTL                    : 0x40 ( 64 ) \t[42,43) #11",
        "  Protocol               : 0x11 ( 17 ) \t[43,44) #12",
        "  Checksum               : 0xABCD ( 43981 ) \t[44,46) #13",
        "  Source IP Address      : 10.0.0.1\t[46,50) #14",
        "  Destination IP Address : 10.0.0.2\t[50,54) #15", "  Data\t[54,54) #16", "count=17"}},
      {"IFMP flags 7 and offset 8191, not multiplied; data to the frame end",
       decode::DecodeIFMP,
       {0xF0, 0,   0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0,
        255,  255, 255,  255,  0, 0, 0,    0,    1,    2,    3},
       {"IFMP ( Ipsilon Flow Management Protocol )\t[34,57) L=3",
        "  Version                : 15\t[34,35) #4", "  IHL                    : 0\t[34,35) #5",
        "  TOS                    : 0x00 ( 0 ) \t[35,36) #6",
        "  Total Length           : 0xFFFF ( 65535 ) \t[36,38) #7",
        "  Identification         : 0x0000 ( 0 ) \t[38,40) #8",
        "  Flags                  : 7\t[40,42) #9", "  Fragment Offset        : 8191\t[40,42) #10",
        "  TTL                    : 0xFF ( 255 ) \t[42,43) #11",
        "  Protocol               : 0xFF ( 255 ) \t[43,44) #12",
        "  Checksum               : 0x0000 ( 0 ) \t[44,46) #13",
        "  Source IP Address      : 255.255.255.255\t[46,50) #14",
        "  Destination IP Address : 0.0.0.0\t[50,54) #15", "  Data\t[54,57) #16", "count=17"}},
      {"IFMP of 19 bytes: malformed beside the title",
       decode::DecodeIFMP,
       Bytes(19, 0x45),
       {"IFMP ( Ipsilon Flow Management Protocol )\t- L=3",
        "[ Malformed IFMP packet. Remaining bytes don't fit an IFMP packet. Possibly due to bad "
        "decoding ]\t-",
        "count=4"}},
  });
}

}  // namespace
