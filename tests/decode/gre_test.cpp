// The GRE header in its version-chosen layouts, the decoder called directly at an offset.
#include <gtest/gtest.h>

#include "decode/core/decoders.h"
#include "tests/decode/layer_cases.h"

namespace {

using namespace decodetest;

// Builds the lines for the first header byte, read from the top bit down: five single bits, then
// recur from the low three. 0x4F is 0100 1111 and gives 0, 1, 0, 0, 1 and 7. All six lines share
// the range of that one byte.
std::vector<std::string> FlagLines(int c, int r, int k, int s, int strict, int recur) {
  // The value is written in decimal behind 0x, which looks the same in hex because no value here
  // exceeds 7.
  auto line = [](const char* label, int value) {
    return std::string("  ") + label + ": 0x" + std::to_string(value) + "\t[34,35)";
  };
  std::vector<std::string> lines = {
      line("C                      ", c),      line("R                      ", r),
      line("K                      ", k),      line("S                      ", s),
      line("s                      ", strict), line("Recur                  ", recur)};
  // Slots follow the list order, #4 to #9, so the lines that come after must start at #10.
  for (size_t i = 0; i < lines.size(); ++i) lines[i] += " #" + std::to_string(4 + i);
  return lines;
}

// The title, the flag lines and the lines after them.
std::vector<std::string> Lines(const std::string& title, const std::vector<std::string>& flags,
                               const std::vector<std::string>& rest) {
  // The inner braces turn the title into a list of one, so that all three parts are lists of
  // strings.
  return Joined<std::string>({{title}, flags, rest});
}

// The low three bits of byte 1 are the version. In version 0 the five bits above them are the
// flags: 0xF8 >> 3 is 31. In version 1 the top bit is shown as A and four flag bits remain: 0xF9
// gives A 1, flags 15 and version 1. Flags are printed in decimal after 0x, so 0x31 stands for 31
// and 0x15 for 15. Versions 3 and 7 stop after the flag lines, with a layer of one byte.
TEST(Gre, VersionChoosesTheLayout) {
  // The fields keep fixed places whatever byte 0 says: the second case has the first, third and
  // fourth bits clear and still shows checksum, key and sequence number. In version 0 Routing
  // takes what follows offset 50, even nothing, while version 1 leaves its two extra bytes out of
  // the layer. Both layouts add eight lines to the six flag lines, hence the count 4 + 6 + 8 = 18.
  // The size test does not depend on the version: 15 bytes of 0x01 carry version 1 but are
  // malformed.
  ExpectLayerCases({
      {"version 0 of exactly 16 bytes: empty Routing range",
       decode::DecodeGRE,
       {0xB0, 0x00, 0x08, 0x00, 0x12, 0x34, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
        0x07},
       Lines("GRE( Generic Routing Encapsulation )\t[34,50) L=3", FlagLines(1, 0, 1, 1, 0, 0),
             {"  Flags                  : 0x0\t[35,36) #10",
              "  Version                : 0x0\t[35,36) #11",
              "  Protocol               : 0x0800 ( 2048 ) \t[36,38) #12",
              "  Checksum               : 0x1234 ( 4660 ) \t[38,40) #13",
              "  Offset                 : 0x0000 ( 0 ) \t[40,42) #14",
              "  Key                    : 0xFFFFFFFF ( 4294967295 ) \t[42,46) #15",
              "  Sequence Number        : 0x00000007 ( 7 ) \t[46,50) #16", "  Routing\t[50,50) #17",
              "count=18"})},
      {"version 0, flags 31 shown in decimal after 0x, Routing to the frame end",
       decode::DecodeGRE,
       {0x4F, 0xF8, 0x88, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x45, 0x00},
       Lines("GRE( Generic Routing Encapsulation )\t[34,52) L=3", FlagLines(0, 1, 0, 0, 1, 7),
             {"  Flags                  : 0x31\t[35,36) #10",
              "  Version                : 0x0\t[35,36) #11",
              "  Protocol               : 0x880B ( 34827 ) \t[36,38) #12",
              "  Checksum               : 0x0000 ( 0 ) \t[38,40) #13",
              "  Offset                 : 0x0000 ( 0 ) \t[40,42) #14",
              "  Key                    : 0x00000000 ( 0 ) \t[42,46) #15",
              "  Sequence Number        : 0x00000000 ( 0 ) \t[46,50) #16", "  Routing\t[50,52) #17",
              "count=18"})},
      {"version 1: A, flags and version over byte 1; the layer ends at 16",
       decode::DecodeGRE,
       {0x30, 0x81, 0x88, 0x0B, 0x00, 0x20, 0xAB, 0xCD, 0x00, 0x00, 0x00, 0x05, 0x80, 0x00, 0x00,
        0x00, 0xFF, 0x03},
       Lines("GRE( Generic Routing Encapsulation )\t[34,50) L=3", FlagLines(0, 0, 1, 1, 0, 0),
             {"  A                      : 0x1\t[35,36) #10",
              "  Flags                  : 0x0\t[35,36) #11",
              "  Version                : 0x1\t[35,36) #12",
              "  Protocol               : 0x880B ( 34827 ) \t[36,38) #13",
              "  PayloadLength          : 0x0020 ( 32 ) \t[38,40) #14",
              "  CallID                 : 0xABCD ( 43981 ) \t[40,42) #15",
              "  Sequence Number        : 0x00000005 ( 5 ) \t[42,46) #16",
              "  AcknowledgmentNumber   : 0x80000000 ( 2147483648 ) \t[46,50) #17", "count=18"})},
      {"version 1 with every flag bit of byte 1 set: flags 15",
       decode::DecodeGRE,
       {0xFF, 0xF9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       Lines("GRE( Generic Routing Encapsulation )\t[34,50) L=3", FlagLines(1, 1, 1, 1, 1, 7),
             {"  A                      : 0x1\t[35,36) #10",
              "  Flags                  : 0x15\t[35,36) #11",
              "  Version                : 0x1\t[35,36) #12",
              "  Protocol               : 0x0000 ( 0 ) \t[36,38) #13",
              "  PayloadLength          : 0x0000 ( 0 ) \t[38,40) #14",
              "  CallID                 : 0x0000 ( 0 ) \t[40,42) #15",
              "  Sequence Number        : 0x00000000 ( 0 ) \t[42,46) #16",
              "  AcknowledgmentNumber   : 0x00000000 ( 0 ) \t[46,50) #17", "count=18"})},
      {"version 3: the flag lines only, the layer covers byte 0",
       decode::DecodeGRE,
       {0x80, 0x03, 0x08, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       Lines("GRE( Generic Routing Encapsulation )\t[34,35) L=3", FlagLines(1, 0, 0, 0, 0, 0),
             {"count=10"})},
      {"version 7",
       decode::DecodeGRE,
       {0x00, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       Lines("GRE( Generic Routing Encapsulation )\t[34,35) L=3", FlagLines(0, 0, 0, 0, 0, 0),
             {"count=10"})},
      {"15 bytes: malformed under the title",
       decode::DecodeGRE,
       Bytes(15, 0x01),
       {"GRE( Generic Routing Encapsulation )\t- L=3",
        "  [ Malformed GRE packet. Remaining bytes don't fit an GRE packet. Possibly due to bad "
        "decoding ]\t-",
        "count=4"}},
  });
}

}  // namespace
