// The Minimal Encapsulation, Mobile IP and NHRP headers, each decoder called directly at an
// offset.
#include <gtest/gtest.h>

#include "decode/core/decoders.h"
#include "tests/decode/layer_cases.h"

namespace {

using namespace decodetest;

// No indent in front: this line stands beside the title, not under it. It belongs to DecodeMobile,
// and differs from the next constant, for DecodeMobileIP, only in the case of "Mobile".
constexpr const char* kMobileMalformed =
    "[ Malformed Mobile IP packet. Remaining bytes don't fit an Mobile IP packet. Possibly due "
    "to bad decoding ]\t-";
constexpr const char* kMobileIpMalformed =
    "[ Malformed MOBILE IP packet. Remaining bytes don't fit an MOBILE IP packet. Possibly due "
    "to bad decoding ]\t-";

// The data parameter is the end offset of the frame as text, used for both the layer and its Data
// line. The decoders start at 34, so a body of one byte ends at 35 and gives the empty range
// [35,35), and three bytes end at 37.
std::vector<std::string> MobileIpLines(const std::string& type, const std::string& data) {
  return {"Mobile IP\t[34," + data + ") L=3", "  Type              : " + type + "\t[34,35) #4",
          "  Data\t[35," + data + ") #5", "count=6"};
}

// Only the SNAP value varies, since the other header bytes are fixed in NhrpHeader. The lines
// below ARPRO and AROP are sub lines without a number, so the numbering goes from 5 straight to 6
// and the count ends at 13.
std::vector<std::string> NhrpLines(const std::string& snap) {
  return {"NHRP ( Next Hop Resolution Protocol )\t[34,54) L=3",
          "  arafn                 : 0x0001 ( 1 ) \t[34,36) #4",
          "  NHRP ARPRO\t[36,43) #5",
          "    Type               : 0x0800 ( 2048 ) \t[36,38)",
          "    Snap               : " + snap + "\t[38,43)",
          "  hopcnt                : 0xFF ( 255 ) \t[43,44) #6",
          "  arpkstz               : 0x0034 ( 52 ) \t[44,46) #7",
          "  archksum              : 0xBEEF ( 48879 ) \t[46,48) #8",
          "  arextoff              : 0x0000 ( 0 ) \t[48,50) #9",
          "  NHRP AROP\t[50,52) #10",
          "    Version            : 0x01 ( 1 ) \t[50,51)",
          "    Type               : 0x03 ( 3 ) \t[51,52)",
          "  arshtl                : 0x06 ( 6 ) \t[52,53) #11",
          "  arsstl                : 0x00 ( 0 ) \t[53,54) #12",
          "count=13"};
}

// Four bytes, the five of snap and eleven more make exactly the 20-byte header, so snap must hold
// five bytes for the offsets in NhrpLines to be right. The tail starts at byte 20 of the body,
// offset 54.
Bytes NhrpHeader(const Bytes& snap, const Bytes& tail = {}) {
  return Joined<uint8_t>({{0x00, 0x01, 0x08, 0x00},
                          snap,
                          {0xFF, 0x00, 0x34, 0xBE, 0xEF, 0x00, 0x00, 0x01, 0x03, 0x06, 0x00},
                          tail});
}

// The byte at 35 is split into its top bit and the seven below it: 0xFF gives source bit 1 and
// reserved 127. That bit does not change the layout. The original source address is read at
// [42,46) either way, so 12 bytes are the minimum, and 11 bytes are malformed whether or not the
// bit is set. With exactly 12 bytes the Data line is still there, as the empty [46,46).
TEST(MobilityNhrp, HeadersAtTheirEdges) {
  // The NHRP SNAP field is five bytes read high byte first, and two cases go past 32 bits: 01 02
  // 03 04 05 is 4328719365 and five FF bytes are 1099511627775, so a 32-bit value would lose the
  // first byte. The tail AA BB adds no Data line and does not move the layer's end from 54. Unlike
  // the two mobility decoders, NHRP puts its malformed line under the title, hence the indent in
  // its last case.
  ExpectLayerCases({
      {"Minimal Encapsulation of exactly 12 bytes, source bit clear: source still shown",
       decode::DecodeMobile,
       {6, 0x00, 0x12, 0x34, 10, 0, 0, 1, 192, 168, 1, 2},
       {"Minimal Encapsulation Protocol\t[34,46) L=3",
        "  Protocol                        : 0x06 ( 6 ) \t[34,35) #4",
        "  Original Source Address Present : 0\t[35,36) #5",
        "  Reserved                        : 0\t[35,36) #6",
        "  Header Checksum                 : 0x1234 ( 4660 ) \t[36,38) #7",
        "  Destination IP                  : 10.0.0.1\t[38,42) #8",
        "  Original Source IP address      : 192.168.1.2\t[42,46) #9", "  Data\t[46,46) #10",
        "count=11"}},
      {"Minimal Encapsulation with the source bit and reserved bits set",
       decode::DecodeMobile,
       {0x11, 0xFF, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0xAA},
       {"Minimal Encapsulation Protocol\t[34,47) L=3",
        "  Protocol                        : 0x11 ( 17 ) \t[34,35) #4",
        "  Original Source Address Present : 1\t[35,36) #5",
        "  Reserved                        : 127\t[35,36) #6",
        "  Header Checksum                 : 0x0000 ( 0 ) \t[36,38) #7",
        "  Destination IP                  : 1.2.3.4\t[38,42) #8",
        "  Original Source IP address      : 5.6.7.8\t[42,46) #9", "  Data\t[46,47) #10",
        "count=11"}},
      {"Minimal Encapsulation of 11 bytes: malformed beside the title",
       decode::DecodeMobile,
       Bytes(11, 0x80),
       {"Minimal Encapsulation Protocol\t- L=3", kMobileMalformed, "count=4"}},
      {"Mobile IP type 1 of one byte: empty Data",
       decode::DecodeMobileIP,
       {1},
       MobileIpLines("0x01 ( 1 ) Open", "35")},
      {"Mobile IP type 3",
       decode::DecodeMobileIP,
       {3, 0, 0},
       MobileIpLines("0x03 ( 3 ) Notification", "37")},
      {"Mobile IP type 9",
       decode::DecodeMobileIP,
       {9, 0},
       MobileIpLines("0x09 ( 9 ) Not defined", "36")},
      {"Mobile IP type 0",
       decode::DecodeMobileIP,
       {0},
       MobileIpLines("0x00 ( 0 ) Not defined", "35")},
      {"Mobile IP of no byte: malformed beside the title",
       decode::DecodeMobileIP,
       {},
       {"Mobile IP\t- L=3", kMobileIpMalformed, "count=4"}},
      {"NHRP of exactly 20 bytes, SNAP 00 00 00 08 00", decode::DecodeNHRP,
       NhrpHeader({0x00, 0x00, 0x00, 0x08, 0x00}), NhrpLines("0x0000000800 ( 2048 ) ")},
      {"NHRP SNAP past 32 bits; the layer still ends at 20", decode::DecodeNHRP,
       NhrpHeader({0x01, 0x02, 0x03, 0x04, 0x05}, {0xAA, 0xBB}),
       NhrpLines("0x0102030405 ( 4328719365 ) ")},
      {"NHRP SNAP of all ones", decode::DecodeNHRP, NhrpHeader({0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       NhrpLines("0xFFFFFFFFFF ( 1099511627775 ) ")},
      {"NHRP of 19 bytes: malformed under the title",
       decode::DecodeNHRP,
       Bytes(19, 0),
       {"NHRP ( Next Hop Resolution Protocol )\t- L=3",
        "  [ Malformed NHRP packet. Remaining bytes don't fit an NHRP packet. Possibly due to bad "
        "decoding ]\t-",
        "count=4"}},
  });
}

}  // namespace
