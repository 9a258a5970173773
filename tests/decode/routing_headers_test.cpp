// MADCAP, RIPng, BGP-4, OLSR, HSRP, LDP, MASC, TRIP and RAP, each decoder called directly at an
// offset, at the edges of their size tests and with the values their lines must show.
#include <gtest/gtest.h>

#include "decode/core/decoders.h"
#include "tests/decode/layer_cases.h"
#include "tests/decode/name_lines.h"

namespace {

using namespace decodetest;

// Eight bytes is the smallest message accepted; seven give a title without a range and the
// malformed line. Data takes whatever follows the fixed fields up to the frame's end: nothing at
// [42,42) for eight bytes, three bytes at [42,45) for eleven.
TEST(RoutingHeaders, Madcap) {
  const std::string title = "MADCAP( Multicast Address Dynamic Client Allocation Protocol )";
  // Xid is four bytes wide but is padded to only four hex digits: 0x12 shows as 0x0012, while
  // 0x80000001 needs all eight. Its decimal value, 2147483649, would come out negative if it were
  // read as a signed 32-bit number.
  ExpectLayerCases({
      {"exactly eight bytes: the Data line is empty",
       decode::DecodeMADCAP,
       {1, 1, 0x00, 0x01, 0, 0, 0, 0x12},
       {title + "\t[34,42) L=3", "  Version             : 0x01 ( 1 ) \t[34,35) #4",
        "  Msgtype             : 0x01 ( 1 ) DISCOVER\t[35,36) #5",
        "  Addrfamily          : 0x0001 ( 1 ) \t[36,38) #6",
        "  Xid                 : 0x0012 ( 18 ) \t[38,42) #7", "  Data \t[42,42) #8", "count=4"}},
      {"options run to the frame's end; a transaction ID with the top bit set is unsigned",
       decode::DecodeMADCAP,
       {0, 8, 0xFF, 0xFF, 0x80, 0, 0, 1, 9, 9, 9},
       {title + "\t[34,45) L=3", "  Version             : 0x00 ( 0 ) \t[34,35) #4",
        "  Msgtype             : 0x08 ( 8 ) GETINFO\t[35,36) #5",
        "  Addrfamily          : 0xFFFF ( 65535 ) \t[36,38) #6",
        "  Xid                 : 0x80000001 ( 2147483649 ) \t[38,42) #7", "  Data \t[42,45) #8",
        "count=4"}},
      {"seven bytes",
       decode::DecodeMADCAP,
       Bytes(7, 1),
       {title + "\t- L=3",
        "  [ Malformed MADCAP packet. Remaining bytes don't fit an MADCAP packet. Possibly due "
        "to bad decoding ]\t-",
        "count=4"}},
  });
}

// The decoder needs 24 bytes, a 4-byte header and one 20-byte entry, and shows only that entry.
// The count stays 4, the first field number, even though the lines take numbers 4 to 7; the RIP
// decoder, in contrast, raises it.
TEST(RoutingHeaders, Ripng) {
  // A 16-byte prefix, a 2-byte route tag, then one byte each for prefix length and metric. In a
  // message at offset 34 the entry covers [38,58).
  const Bytes entry = {0x20, 0x01, 0x0D, 0xB8, 0, 0, 0,    0,    0,  0,
                       0,    0,    0,    0,    0, 0, 0x12, 0x34, 64, 1};
  // Used for both the one-entry and the three-entry message, which is how the test shows that the
  // further entries change neither the lines nor the layer's end at 58.
  const std::vector<std::string> lines = {
      "RIPng \t[34,58) L=3",
      "  Command          : 0x02 ( 2 ) Response\t[34,35) #4",
      "  Version          : 0x01 ( 1 ) \t[35,36) #5",
      "  Reserved(0)      : 0x0000 ( 0 ) \t[36,38) #6",
      "  Route Entry\t[38,58) #7",
      "    IPV6Prefix     : 0x20010DB8000000000000000000000000\t[38,54)",
      "    RouteTag       : 0x1234 ( 4660 ) \t[54,56)",
      "    PrefixLength   : 0x40 ( 64 ) \t[56,57)",
      "    Metric         : 0x01 ( 1 ) \t[57,58)",
      "count=4"};
  // Each Joined level adds one more copy of the entry, giving 4 + 3 * 20 = 64 bytes.
  Bytes third =
      Joined<uint8_t>({Joined<uint8_t>({Joined<uint8_t>({{2, 1, 0, 0}, entry}), entry}), entry});
  // The case with command 0 has version 9 and still shows its route entry, so the version does not
  // decide whether the entry is decoded, unlike in RIP.
  ExpectLayerCases({
      {"header and one entry", decode::DecodeRIPng, Joined<uint8_t>({{2, 1, 0, 0}, entry}), lines},
      {"three entries: the first only, the layer ends after it", decode::DecodeRIPng, third, lines},
      {"command 0 and any version",
       decode::DecodeRIPng,
       Joined<uint8_t>({{0, 9, 0, 0}, Bytes(20, 0)}),
       {"RIPng \t[34,58) L=3", "  Command          : 0x00 ( 0 ) Not defined\t[34,35) #4",
        "  Version          : 0x09 ( 9 ) \t[35,36) #5",
        "  Reserved(0)      : 0x0000 ( 0 ) \t[36,38) #6", "  Route Entry\t[38,58) #7",
        "    IPV6Prefix     : 0x00000000000000000000000000000000\t[38,54)",
        "    RouteTag       : 0x0000 ( 0 ) \t[54,56)", "    PrefixLength   : 0x00 ( 0 ) \t[56,57)",
        "    Metric         : 0x00 ( 0 ) \t[57,58)", "count=4"}},
      {"23 bytes: the malformed line beside the title",
       decode::DecodeRIPng,
       Bytes(23, 2),
       {"RIPng \t- L=3",
        "[ Malformed RIPng packet. Remaining bytes don't fit an RIPng packet. Possibly due to "
        "bad decoding ]\t-",
        "count=4"}},
  });
}

// The fixed part is a 16-byte marker, a 2-byte length and a 1-byte type, 19 bytes in all, so 18
// bytes give the malformed line. Only one message is decoded for each call.
TEST(RoutingHeaders, Bgp) {
  const Bytes marker(16, 0xFF);
  // A whole message with no body: its length field, 0x0013, is 19 and counts the marker too.
  const Bytes keepAlive = Joined<uint8_t>({marker, {0x00, 0x13, 4}});
  // In the two-message case the first length field says 19, yet Data runs over [53,72) to the
  // frame's end. The length is shown but does not limit the layer: 34 + 2 * 19 = 72.
  ExpectLayerCases({
      {"exactly 19 bytes: an empty Data line",
       decode::DecodeBGP4,
       keepAlive,
       {"BGP ( Border Gateway Protocol )\t[34,53) L=3",
        "  Marker               : 0xFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\t[34,50) #4",
        "  Length               : 0x0013 ( 19 ) \t[50,52) #5",
        "  Type                 : 0x04 ( 4 ) Keep Alive\t[52,53) #6", "  Data\t[53,53) #7",
        "count=4"}},
      {"two messages: the second lies in the first one's Data line",
       decode::DecodeBGP4,
       Joined<uint8_t>({Joined<uint8_t>({marker, {0x00, 0x13, 6}}), keepAlive}),
       {"BGP ( Border Gateway Protocol )\t[34,72) L=3",
        "  Marker               : 0xFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\t[34,50) #4",
        "  Length               : 0x0013 ( 19 ) \t[50,52) #5",
        "  Type                 : 0x06 ( 6 ) Not defined\t[52,53) #6", "  Data\t[53,72) #7",
        "count=4"}},
      {"18 bytes: the malformed line beside the title",
       decode::DecodeBGP4,
       Bytes(18, 0xFF),
       {"BGP ( Border Gateway Protocol )\t- L=3",
        "[ Malformed BGP4 packet. Remaining bytes don't fit an BGP4 packet. Possibly due to bad "
        "decoding ]\t-",
        "count=4"}},
  });
}

// The smallest packet accepted is 16 bytes: 4 of packet header and 12 of message header. The
// fields of the message are nested under the OLSR Message line and take no field number, so the
// numbers stop at 6.
TEST(RoutingHeaders, Olsr) {
  // The packet length says 32 and the message size 16, whatever the test puts after these bytes.
  // The first case is therefore shorter than its own length field, and its layer still ends at 50,
  // where the bytes end.
  const Bytes header = {0x00, 0x20, 0x12, 0x34, 1,   0x86, 0x00, 0x10,
                        10,   0,    0,    1,    255, 3,    0xAB, 0xCD};
  // These two lines belong to the packet header and stay the same in both accepted cases; only the
  // ranges of the title, the message and Data grow with the frame.
  const std::vector<std::string> messageLines = {
      "  Packetlength                 : 0x0020 ( 32 ) \t[34,36) #4",
      "  Packetsequencenumber         : 0x1234 ( 4660 ) \t[36,38) #5",
  };
  // In the second case a message of size 16 starting at 38 would end at 54, but the message line
  // and its Data run on to 66. As with the packet length, the size is only shown and never used to
  // find a second message.
  ExpectLayerCases({
      {"exactly 16 bytes: an empty Data range; the validity time is the raw byte",
       decode::DecodeOLSR,
       header,
       {"OLSR( Optimized Link State Routing )\t[34,50) L=3", messageLines[0], messageLines[1],
        "  OLSR Message\t[38,50) #6", "    MessageType               : 0x01 ( 1 ) HELLO\t[38,39)",
        "    Vtime                     : 0x86 ( 134 ) \t[39,40)",
        "    MessageSize               : 0x0010 ( 16 ) \t[40,42)",
        "    Originatoraddress         : 10.0.0.1\t[42,46)",
        "    TTL                       : 0xFF ( 255 ) \t[46,47)",
        "    HopCount                  : 0x03 ( 3 ) \t[47,48)",
        "    Messagesequencenumber     : 0xABCD ( 43981 ) \t[48,50)", "    Data\t[50,50)",
        "count=4"}},
      {"a second message lies in the first one's Data range",
       decode::DecodeOLSR,
       Joined<uint8_t>({header, Joined<uint8_t>({Bytes{2}, Bytes(15, 0)})}),
       {"OLSR( Optimized Link State Routing )\t[34,66) L=3", messageLines[0], messageLines[1],
        "  OLSR Message\t[38,66) #6", "    MessageType               : 0x01 ( 1 ) HELLO\t[38,39)",
        "    Vtime                     : 0x86 ( 134 ) \t[39,40)",
        "    MessageSize               : 0x0010 ( 16 ) \t[40,42)",
        "    Originatoraddress         : 10.0.0.1\t[42,46)",
        "    TTL                       : 0xFF ( 255 ) \t[46,47)",
        "    HopCount                  : 0x03 ( 3 ) \t[47,48)",
        "    Messagesequencenumber     : 0xABCD ( 43981 ) \t[48,50)", "    Data\t[50,66)",
        "count=4"}},
      {"15 bytes",
       decode::DecodeOLSR,
       Bytes(15, 0),
       {"OLSR( Optimized Link State Routing )\t- L=3",
        "  [ Malformed OLSR packet. Remaining bytes don't fit an OLSR packet. Possibly due to "
        "bad decoding ]\t-",
        "count=4"}},
  });
}

// The message has a fixed size of 20 bytes and no Data line, so the layer ends at 54 however many
// bytes follow. 19 bytes are too few and give the malformed line.
TEST(RoutingHeaders, Hsrp) {
  // Eight single-byte fields, then eight bytes of authentication data at 8 to 15 and the virtual
  // address at 16 to 19. Opcode 0 and state 16 both have names, Hello and Active.
  const Bytes message = {0, 0, 16, 3, 10, 100, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 192, 168, 0, 254};
  ExpectLayerCases({
      {"exactly 20 bytes",
       decode::DecodeHSRP,
       message,
       {"HSRP ( Hot Standby Router Protocol )\t[34,54) L=3",
        "  Version              : 0x00 ( 0 ) \t[34,35) #4",
        "  Opcode               : 0x00 ( 0 ) Hello\t[35,36) #5",
        "  State                : 0x10 ( 16 ) Active\t[36,37) #6",
        "  Hello Time           : 0x03 ( 3 ) \t[37,38) #7",
        "  Hold Time            : 0x0A ( 10 ) \t[38,39) #8",
        "  Priority             : 0x64 ( 100 ) \t[39,40) #9",
        "  Group                : 0x01 ( 1 ) \t[40,41) #10",
        "  Reserved             : 0x00 ( 0 ) \t[41,42) #11",
        "  AuthenticationData   : 0x0000000000000000\t[42,50) #12",
        "  Virtual IP Address   : 192.168.0.254\t[50,54) #13", "count=4"}},
      {"19 bytes",
       decode::DecodeHSRP,
       Bytes(19, 0),
       {"HSRP ( Hot Standby Router Protocol )\t- L=3",
        "  [ Malformed HSRP packet. Remaining bytes don't fit an HSRP packet. Possibly due to "
        "bad decoding ]\t-",
        "count=4"}},
  });
  // Bytes after the message belong to no line; the authentication data shows frame order.
  Bytes longer = message;
  // Gives the eight authentication bytes different values, so a swapped byte order would show. At
  // i = 8 the value is 0x10 * 1 + 8 = 0x18, and at i = 15 it is 0x10 * 8 + 15 = 0x8F.
  for (int i = 8; i < 16; ++i)
    longer[static_cast<size_t>(i)] = static_cast<uint8_t>(0x10 * (i - 7) + i);
  // Makes the message 23 bytes long, while the title is still expected to end at 54.
  longer.insert(longer.end(), {1, 2, 3});
  const std::vector<std::string> lines = DirectDecode().Lines(decode::DecodeHSRP, longer);
  EXPECT_EQ(lines.front(), "HSRP ( Hot Standby Router Protocol )\t[34,54) L=3");
  // Index 9 follows the title and the eight single-byte fields. The digits run from the byte at 42
  // to the one at 49.
  EXPECT_EQ(lines[9], "  AuthenticationData   : 0x18293A4B5C6D7E8F\t[42,50) #12");
}

// Each of the four decoders gets its shortest accepted message and one a byte shorter: 10 and 9
// bytes for LDP, 4 and 3 for MASC, 3 and 2 for TRIP, 8 and 7 for RAP. At the shortest size the
// Data line is there but empty, such as [44,44) for LDP.
TEST(RoutingHeaders, LdpMascTripRap) {
  // The length fields are shown as they stand and need not match the bytes present: LDP says 30
  // with no body or three bytes of it, MASC says 9 in a 5-byte message, and RAP says 4294967295 in
  // one of 8 bytes. Data ends with the frame in each case. The values with the top bit set check
  // that LSRID and the RAP length are printed unsigned.
  ExpectLayerCases({
      {"LDP of exactly 10 bytes; the identifier is unsigned",
       decode::DecodeLDP,
       {0, 1, 0, 0x1E, 0, 0, 1, 0, 0, 0},
       {"LDP ( Label Distribution Protocol )\t[34,44) L=3",
        "  Version             : 0x0001 ( 1 ) \t[34,36) #4",
        "  Length              : 0x001E ( 30 ) \t[36,38) #5",
        "  LSRID               : 0x00000100 ( 256 ) \t[38,42) #6",
        "  Labelspace          : 0x0000 ( 0 ) \t[42,44) #7", "  Data\t[44,44) #8", "count=4"}},
      {"LDP with a body and a top-bit identifier",
       decode::DecodeLDP,
       {0, 1, 0, 0x1E, 0xFF, 0xFF, 0xFF, 0xFF, 0, 2, 1, 2, 3},
       {"LDP ( Label Distribution Protocol )\t[34,47) L=3",
        "  Version             : 0x0001 ( 1 ) \t[34,36) #4",
        "  Length              : 0x001E ( 30 ) \t[36,38) #5",
        "  LSRID               : 0xFFFFFFFF ( 4294967295 ) \t[38,42) #6",
        "  Labelspace          : 0x0002 ( 2 ) \t[42,44) #7", "  Data\t[44,47) #8", "count=4"}},
      {"LDP of 9 bytes: the malformed line has no full stops",
       decode::DecodeLDP,
       Bytes(9, 0),
       {"LDP ( Label Distribution Protocol )\t- L=3",
        "  [ Malformed LDP packet Remaining bytes don't fit an LDP packet Possibly due to bad "
        "decoding ]\t-",
        "count=4"}},
      {"MASC of exactly 4 bytes",
       decode::DecodeMASC,
       {0, 4, 2, 0},
       {"MASC( Multicast Address-Set Claim )\t[34,38) L=3",
        "  Length           : 0x0004 ( 4 ) \t[34,36) #4",
        "  Type             : 0x02 ( 2 ) Update\t[36,37) #5",
        "  reserved         : 0x00 ( 0 ) \t[37,38) #6", "  Data \t[38,38) #7", "count=4"}},
      {"MASC type 7",
       decode::DecodeMASC,
       {0, 9, 7, 0xFF, 5},
       {"MASC( Multicast Address-Set Claim )\t[34,39) L=3",
        "  Length           : 0x0009 ( 9 ) \t[34,36) #4",
        "  Type             : 0x07 ( 7 ) Not defined\t[36,37) #5",
        "  reserved         : 0xFF ( 255 ) \t[37,38) #6", "  Data \t[38,39) #7", "count=4"}},
      {"MASC of 3 bytes",
       decode::DecodeMASC,
       {0, 4, 2},
       {"MASC( Multicast Address-Set Claim )\t- L=3",
        "  [ Malformed MASC packet. Remaining bytes don't fit an MASC packet. Possibly due to "
        "bad decoding ]\t-",
        "count=4"}},
      {"TRIP of exactly three bytes",
       decode::DecodeTRIP,
       {0, 3, 2},
       {"TRIP(  Telephone Routing over IP)\t[34,37) L=3",
        "  Length           : 0x0003 ( 3 ) \t[34,36) #4",
        "  Type             : 0x02 ( 2 ) Update\t[36,37) #5", "  Data \t[37,37) #6", "count=4"}},
      {"TRIP type 7 with a body",
       decode::DecodeTRIP,
       {0, 5, 7, 1, 1},
       {"TRIP(  Telephone Routing over IP)\t[34,39) L=3",
        "  Length           : 0x0005 ( 5 ) \t[34,36) #4",
        "  Type             : 0x07 ( 7 ) Not defined\t[36,37) #5", "  Data \t[37,39) #6",
        "count=4"}},
      {"TRIP of 2 bytes",
       decode::DecodeTRIP,
       {0, 3},
       {"TRIP(  Telephone Routing over IP)\t- L=3",
        "  [ Malformed TRIP packet. Remaining bytes don't fit an TRIP packet. Possibly due to "
        "bad decoding ]\t-",
        "count=4"}},
      {"RAP of exactly 8 bytes; its length is unsigned",
       decode::DecodeRAP,
       {0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 0, 4},
       {"RAP(  Internet Route Access Protocol)\t[34,42) L=3",
        "  Length                : 0xFFFFFFFF ( 4294967295 ) \t[34,38) #4",
        "  Version               : 0x0001 ( 1 ) \t[38,40) #5",
        "  Command               : 0x0004 ( 4 ) Purge route\t[40,42) #6", "  Data\t[42,42) #7",
        "count=4"}},
      {"RAP of 7 bytes",
       decode::DecodeRAP,
       Bytes(7, 0),
       {"RAP(  Internet Route Access Protocol)\t- L=3",
        "  [ Malformed RAP packet. Remaining bytes don't fit an RAP packet. Possibly due to bad "
        "decoding ]\t-",
        "count=4"}},
  });
}

// Each message is zero-filled and exactly as long as its decoder's minimum, so a shorter one would
// produce the malformed line instead of the line with the name. The value lists take both sides of
// the points where a table changes its answer, such as 127 and 128 for OLSR.
TEST(RoutingHeaders, NameTables) {
  // The fallback texts differ between tables and within them. MADCAP gives "Not defined" for 0 but
  // "Unknown" from 9 up, RAP gives "Unknown" for 65534 but "Not defined" for 65535, and an HSRP
  // opcode above 2 leaves the name empty. BGP, MASC and TRIP share one name table, so the last two
  // check just a few values. The RAP command fills bytes 6 and 7, which is why it is the one entry
  // with four hex digits and values above 255.
  ExpectNameLines({
      {"MadcapMessageTypeName",
       decode::DecodeMADCAP,
       Bytes(8, 0),
       1,
       2,
       2,
       "  Msgtype             : 0x",
       " ) ",
       {{0, "Not defined"},
        {1, "DISCOVER"},
        {2, "OFFER"},
        {3, "REQUEST"},
        {4, "RENEW"},
        {5, "ACK"},
        {6, "NAK"},
        {7, "RELEASE"},
        {8, "GETINFO"},
        {9, "Unknown"},
        {255, "Unknown"}}},
      {"BgpMessageTypeName",
       decode::DecodeBGP4,
       Bytes(19, 0),
       18,
       2,
       3,
       "  Type                 : 0x",
       " ) ",
       {{0, "Not defined"},
        {1, "Open"},
        {2, "Update"},
        {3, "Notification"},
        {4, "Keep Alive"},
        {5, "Route refresh"},
        {6, "Not defined"},
        {255, "Not defined"}}},
      {"BgpMessageTypeName on MASC",
       decode::DecodeMASC,
       Bytes(4, 0),
       2,
       2,
       2,
       "  Type             : 0x",
       " ) ",
       {{1, "Open"}, {5, "Route refresh"}, {7, "Not defined"}}},
      {"BgpMessageTypeName on TRIP",
       decode::DecodeTRIP,
       Bytes(3, 0),
       2,
       2,
       2,
       "  Type             : 0x",
       " ) ",
       {{2, "Update"}, {4, "Keep Alive"}, {0, "Not defined"}}},
      {"OlsrMessageTypeName",
       decode::DecodeOLSR,
       Bytes(16, 0),
       4,
       2,
       4,
       "    MessageType               : 0x",
       " ) ",
       {{0, "Not defined"},
        {1, "HELLO"},
        {2, "TC"},
        {3, "MID"},
        {4, "HNA"},
        {5, "Unknown"},
        {127, "Unknown"},
        {128, "Privaate or local message"},
        {255, "Privaate or local message"}}},
      {"HSRP opcode",
       decode::DecodeHSRP,
       Bytes(20, 0),
       1,
       2,
       2,
       "  Opcode               : 0x",
       " ) ",
       {{0, "Hello"}, {1, "Coup"}, {2, "Resign"}, {3, ""}, {255, ""}}},
      {"HsrpStateName",
       decode::DecodeHSRP,
       Bytes(20, 0),
       2,
       2,
       3,
       "  State                : 0x",
       " ) ",
       {{0, "Initial"},
        {1, "Learn"},
        {2, "Listen"},
        {3, "Not defined"},
        {4, "Speak"},
        {5, "Not defined"},
        {8, "StandBy"},
        {16, "Active"},
        {32, "Not defined"}}},
      {"RapCommandName",
       decode::DecodeRAP,
       Bytes(8, 0),
       7,
       4,
       3,
       "  Command               : 0x",
       " ) ",
       {{0, "No operation"},
        {1, "Poll"},
        {2, "Error"},
        {3, "Add route"},
        {4, "Purge route"},
        {5, "Unknown"},
        {65534, "Unknown"},
        {65535, "Not defined"}}},
  });
}

}  // namespace
