// RADIUS, TACACS, TACACS+, L2F, PPTP, ATMP, XOT and ISAKMP, each decoder called directly at an
// offset: the edges of their size tests, the clamped ranges of RADIUS and ISAKMP, the TACACS+
// version nibbles and every name table.
#include <gtest/gtest.h>

#include "capture/decode/decoders.h"
#include "tests/decode/layer_cases.h"
#include "tests/decode/name_lines.h"

namespace {

using namespace decodetest;

const std::string kRadius = "RADIUS( Remote Authentication Dial-In User Service )";
const std::string kRadiusMalformed =
    "  [ Malformed RADIUS packet. Remaining bytes don't fit an RADIUS packet. Possibly due to "
    "bad decoding ]\t-";
const std::string kIsakmp = "ISAKMP(  Internet Security Association and Key Management Protocol )";

// Ascending bytes make a shifted or cut field visible in its hex text: Counting(0xA0, 11) is A0 to
// AA. Values wrap past 0xFF, and a count of 0 gives an empty vector.
Bytes Counting(uint8_t from, size_t count) {
  Bytes bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(from + i);
  return bytes;
}

// The decoder runs as layer 3 at frame offset 34, and its fields take slots from 4. count stays 4
// in accepted and malformed cases alike, so here it says nothing about how many lines were
// written.
TEST(AccessTunnel, Radius) {
  // Code, identifier and length take 4 bytes, the authenticator 16, and the first attribute's type
  // and length 2: 22 in all, 0x16, which is also the value in the length field.
  const Bytes header = Joined<uint8_t>({Joined<uint8_t>({{1, 5, 0x00, 0x16}, Counting(0, 16)}), {1, 6}});
  // The size test asks for 10 bytes, fewer than the 22 that the lines describe, so short input
  // gives clamped lines rather than the malformed one. With 15 bytes the frame ends at 34 + 15 =
  // 49: the authenticator shows its 11 bytes and then five zero bytes over [38,49), and the later
  // fields read 0 over [49,49). Data runs to the frame's end, not to the length field: ten more
  // bytes move it to 66 while Length still says 22.
  ExpectLayerCases({
      {"exactly 22 bytes: an empty Data range",
       decode::DecodeRADIUS,
       header,
       {kRadius + "\t[34,56) L=3", "  Code                  : 0x01 ( 1 )Access-Request\t[34,35) #4",
        "  indentifier           : 0x05 ( 5)\t[35,36) #5",
        "  Length                : 0x0016 ( 22)\t[36,38) #6",
        "  Authenticator         : 0x000102030405060708090A0B0C0D0E0F\t[38,54) #7",
        "  Atype                 : 0x01 ( 1)User-Name\t[54,55) #8",
        "  Alength               : 0x06 ( 6 ) \t[55,56) #9", "  Data\t[56,56) #10", "count=4"}},
      {"later attributes lie in the Data range",
       decode::DecodeRADIUS,
       Joined<uint8_t>({header, {'a', 'b', 'c', 'd', 4, 6, 10, 0, 0, 1}}),
       {kRadius + "\t[34,66) L=3", "  Code                  : 0x01 ( 1 )Access-Request\t[34,35) #4",
        "  indentifier           : 0x05 ( 5)\t[35,36) #5",
        "  Length                : 0x0016 ( 22)\t[36,38) #6",
        "  Authenticator         : 0x000102030405060708090A0B0C0D0E0F\t[38,54) #7",
        "  Atype                 : 0x01 ( 1)User-Name\t[54,55) #8",
        "  Alength               : 0x06 ( 6 ) \t[55,56) #9", "  Data\t[56,66) #10", "count=4"}},
      {"15 bytes: the lines past the frame show zeros over empty ranges at the frame's end",
       decode::DecodeRADIUS,
       Joined<uint8_t>({{3, 7, 0, 0x40}, Counting(0xA0, 11)}),
       {kRadius + "\t[34,49) L=3", "  Code                  : 0x03 ( 3 ) Access-Reject\t[34,35) #4",
        "  indentifier           : 0x07 ( 7)\t[35,36) #5",
        "  Length                : 0x0040 ( 64)\t[36,38) #6",
        "  Authenticator         : 0xA0A1A2A3A4A5A6A7A8A9AA0000000000\t[38,49) #7",
        "  Atype                 : 0x00 ( 0)Not defined\t[49,49) #8",
        "  Alength               : 0x00 ( 0 ) \t[49,49) #9", "  Data\t[49,49) #10", "count=4"}},
      {"exactly 10 bytes pass the size test",
       decode::DecodeRADIUS,
       Bytes(10, 0),
       {kRadius + "\t[34,44) L=3", "  Code                  : 0x00 ( 0 )Not defined\t[34,35) #4",
        "  indentifier           : 0x00 ( 0)\t[35,36) #5",
        "  Length                : 0x0000 ( 0)\t[36,38) #6",
        "  Authenticator         : 0x00000000000000000000000000000000\t[38,44) #7",
        "  Atype                 : 0x00 ( 0)Not defined\t[44,44) #8",
        "  Alength               : 0x00 ( 0 ) \t[44,44) #9", "  Data\t[44,44) #10", "count=4"}},
      {"9 bytes", decode::DecodeRADIUS, Bytes(9, 1),
       {kRadius + "\t- L=3", kRadiusMalformed, "count=4"}},
  });
}

// The version byte selects the layout: 0 gives the five common lines and Data, 128 puts eight more
// fixed fields before Data, and 1 and 129 stop after the common lines. The size test does not
// follow the layout: version 0 has only 6 bytes of fixed fields, yet 25 bytes are refused.
TEST(AccessTunnel, Tacacs) {
  // The five fixed fields cover 6 bytes, 34 to 39, and Data takes the other 20 up to 60.
  const std::vector<std::string> v0Lines = {
      "TACACS\t[34,60) L=3", "  Version                : 0x00 ( 0 ) \t[34,35) #4",
      "  Type                   : 0x01 ( 1 ) LOGIN\t[35,36) #5",
      "  Nonce                  : 0x1234 ( 4660 ) \t[36,38) #6",
      "  Usernamelength         : 0x05 ( 5 ) \t[38,39) #7",
      "  Passwordlength         : 0x08 ( 8 ) \t[39,40) #8", "  Data \t[40,60) #9", "count=4"};
  Bytes v0 = Joined<uint8_t>({{0, 1, 0x12, 0x34, 5, 8}, Bytes(20, 'x')});
  // The version 128 packet is the fixed part alone, 34 + 26 = 60, so Data is [60,60). Result1,
  // Result2 and Result3 have their top bit set to show that values print unsigned, 0x80000000 as
  // 2147483648. Version 129 gets 36 bytes, yet its layer ends at 34 + 6 = 40.
  ExpectLayerCases({
      {"version 0 with 26 bytes", decode::DecodeTACACS, v0, v0Lines},
      {"version 128 with exactly 26 bytes: an empty Data range",
       decode::DecodeTACACS,
       {128, 6, 0, 1, 0, 0, 1, 8, 0x80, 0, 0, 0, 10, 1, 2, 3, 0, 23, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF,
        0xAB, 0xCD},
       {"TACACS\t[34,60) L=3", "  Version                : 0x80 ( 128 ) \t[34,35) #4",
        "  Type                   : 0x06 ( 6 ) SUPERUSER\t[35,36) #5",
        "  Nonce                  : 0x0001 ( 1 ) \t[36,38) #6",
        "  Usernamelength         : 0x00 ( 0 ) \t[38,39) #7",
        "  Passwordlength         : 0x00 ( 0 ) \t[39,40) #8",
        "  Response               : 0x01 ( 1 ) Accepted\t[40,41) #9",
        "  Reason                 : 0x08 ( 8 ) Not defined\t[41,42) #10",
        "  Result1                : 0x80000000 ( 2147483648 ) \t[42,46) #11",
        "  Destinationaddress     : 10.1.2.3\t[46,50) #12",
        "  Destinationport        : 0x0017 ( 23 ) TELNET\t[50,52) #13",
        "  Line                   : 0x0007 ( 7 ) \t[52,54) #14",
        "  Result2                : 0xFFFFFFFF ( 4294967295 ) \t[54,58) #15",
        "  Result3                : 0xABCD ( 43981 ) \t[58,60) #16", "  Data \t[60,60) #17",
        "count=4"}},
      {"version 129: the five common lines, the layer ends after them",
       decode::DecodeTACACS,
       Joined<uint8_t>({{129, 2, 0, 0, 0, 0}, Bytes(30, 0)}),
       {"TACACS\t[34,40) L=3", "  Version                : 0x81 ( 129 ) \t[34,35) #4",
        "  Type                   : 0x02 ( 2 ) RESPONSE (server to client only)\t[35,36) #5",
        "  Nonce                  : 0x0000 ( 0 ) \t[36,38) #6",
        "  Usernamelength         : 0x00 ( 0 ) \t[38,39) #7",
        "  Passwordlength         : 0x00 ( 0 ) \t[39,40) #8", "count=4"}},
      {"25 bytes",
       decode::DecodeTACACS,
       Bytes(25, 0),
       {"TACACS\t- L=3",
        "  [ Malformed TACACS packet. Remaining bytes don't fit an TACACS packet. Possibly due "
        "to bad decoding ]\t-",
        "count=4"}},
  });
  // Version 1 is neither 0 nor 128, so the same 26 bytes now end the layer at 40 instead of 60.
  // The change has to come after the table above, whose first case needs v0 as version 0.
  v0[0] = 1;
  EXPECT_EQ(DirectDecode().Lines(decode::DecodeTACACS, v0).front(), "TACACS\t[34,40) L=3");
}

TEST(AccessTunnel, TacacsPlusVersionNibbles) {
  // Both version lines cover the single byte at 34: the high nibble of 0xC1 is 12 and the low
  // nibble is 1. Their slots still differ, 4 and 5.
  const std::vector<std::string> lines = {
      "TACACS+\t[34,46) L=3", "  Major Version               : 0x0C ( 12 ) \t[34,35) #4",
      "  Minor Version               : 0x01 ( 1 ) \t[34,35) #5",
      "  Packet Type                 : 0x01 ( 1 ) \t[35,36) #6",
      "  Sequence number             : 0x02 ( 2 ) \t[36,37) #7",
      "  Flags                       : 0x04 ( 4 ) \t[37,38) #8",
      "  Session ID                  : 0x80000001 ( 2147483649 ) \t[38,42) #9",
      "  Packet Length               : 0x00000010 ( 16 ) \t[42,46) #10", "count=4"};
  // Twelve bytes, so the layer ends at 34 + 12 = 46. The last four announce a body of 16 bytes
  // that the first case leaves out: Packet Length is shown without being compared with the bytes
  // present.
  const Bytes header = {0xC1, 1, 2, 4, 0x80, 0, 0, 1, 0, 0, 0, 0x10};
  // The first two cases share one list because a body changes neither the lines nor the layer's
  // end. One byte less than the header is refused.
  ExpectLayerCases({
      {"first byte 0xC1 is major 12, minor 1", decode::DecodeTACACSPlus, header, lines},
      {"a body gets no line; the layer ends at the header", decode::DecodeTACACSPlus,
       Joined<uint8_t>({header, Bytes(16, 0x5A)}), lines},
      {"11 bytes",
       decode::DecodeTACACSPlus,
       Bytes(11, 0xC1),
       {"TACACS+\t- L=3",
        "  [ Malformed TACACS+ packet. Remaining bytes don't fit an TACACS+ packet. Possibly "
        "due to bad decoding ]\t-",
        "count=4"}},
  });
}

// Malformed lines come in two shapes that the expected text must keep apart: L2F and ATMP indent
// theirs under the title, while PPTP and XOT start theirs at the left margin.
TEST(AccessTunnel, L2fPptpAtmpXot) {
  // In L2F the first byte holds the four flags in its high nibble and Reserved1(0) in the low one.
  // The second holds Reserved2(0) in its high nibble, C in bit 3 and the version in bits 2 to 0,
  // so 0xF7 gives 15, 0 and 7. These lines print decimal digits, hence 0x15 for that 15. PPTP
  // needs 12 bytes although its three fields end after 8, which leaves Data at [42,46). ATMP and
  // XOT end at 38, after 4 bytes, whatever follows.
  ExpectLayerCases({
      {"L2F bytes 0xF5 0x0A: bit lines with their decimal behind 0x",
       decode::DecodeL2F,
       {0xF5, 0x0A, 0, 9, 0x01, 0x02, 0, 3, 0, 16, 0, 0, 0x80, 0, 0, 0},
       {"L2F(  Layer 2 Forwarding )\t[34,50) L=3", "  F                 : 0x1\t[34,35) #4",
        "  K                 : 0x1\t[34,35) #5", "  P                 : 0x1\t[34,35) #6",
        "  S                 : 0x1\t[34,35) #7", "  Reserved1(0)      : 0x5\t[34,35) #8",
        "  Reserved2(0)      : 0x0\t[35,36) #9", "  C                 : 0x1\t[35,36) #10",
        "  Version           : 0x2\t[35,36) #11",
        "  Protocol          : 0x00 ( 0)Illegal\t[36,37) #12",
        "  Sequence          : 0x09 ( 9)\t[37,38) #13",
        "  MultiplexID       : 0x0102 ( 258 ) \t[38,40) #14",
        "  ClientID          : 0x0003 ( 3 ) \t[40,42) #15",
        "  Length            : 0x0010 ( 16 ) \t[42,44) #16",
        "  Offset            : 0x0000 ( 0 ) \t[44,46) #17",
        "  Key               : 0x80000000 ( 2147483648 ) \t[46,50) #18", "count=4"}},
      {"L2F Reserved1(0) of 12 shows 0x12; the layer ends at 16 bytes",
       decode::DecodeL2F,
       Joined<uint8_t>({{0x0C, 0xF7, 9, 0}, Bytes(16, 0)}),
       {"L2F(  Layer 2 Forwarding )\t[34,50) L=3", "  F                 : 0x0\t[34,35) #4",
        "  K                 : 0x0\t[34,35) #5", "  P                 : 0x0\t[34,35) #6",
        "  S                 : 0x0\t[34,35) #7", "  Reserved1(0)      : 0x12\t[34,35) #8",
        "  Reserved2(0)      : 0x15\t[35,36) #9", "  C                 : 0x0\t[35,36) #10",
        "  Version           : 0x7\t[35,36) #11",
        "  Protocol          : 0x09 ( 9)Unknown\t[36,37) #12",
        "  Sequence          : 0x00 ( 0)\t[37,38) #13",
        "  MultiplexID       : 0x0000 ( 0 ) \t[38,40) #14",
        "  ClientID          : 0x0000 ( 0 ) \t[40,42) #15",
        "  Length            : 0x0000 ( 0 ) \t[42,44) #16",
        "  Offset            : 0x0000 ( 0 ) \t[44,46) #17",
        "  Key               : 0x00000000 ( 0 ) \t[46,50) #18", "count=4"}},
      {"L2F of 15 bytes",
       decode::DecodeL2F,
       Bytes(15, 0),
       {"L2F(  Layer 2 Forwarding )\t- L=3",
        "  [ Malformed L2F packet. Remaining bytes don't fit an L2F packet. Possibly due to bad "
        "decoding ]\t-",
        "count=4"}},
      {"PPTP of exactly 12 bytes: type 3 has no name",
       decode::DecodePPTP,
       {0, 12, 0, 3, 0x1A, 0x2B, 0x3C, 0x4D, 0, 1, 0, 0},
       {"PPTP ( Point-to-Point Tunneling Protocol )\t[34,46) L=3",
        "  Length               : 0x000C ( 12 ) \t[34,36) #4",
        "  MsgType              : 0x0003 ( 3 ) \t[36,38) #5",
        "  Magic Cookie         : 0x1A2B3C4D ( 439041101 ) \t[38,42) #6", "  Data\t[42,46) #7",
        "count=4"}},
      {"PPTP of 11 bytes: the malformed line beside the title",
       decode::DecodePPTP,
       Bytes(11, 0),
       {"PPTP ( Point-to-Point Tunneling Protocol )\t- L=3",
        "[ Malformed PPTP packet. Remaining bytes don't fit an PPTP packet. Possibly due to bad "
        "decoding ]\t-",
        "count=4"}},
      {"ATMP longer than its header still ends after four bytes",
       decode::DecodeATMP,
       {1, 2, 0x12, 0x34, 9, 9},
       {"ATMP (The Ascend Tunnel Management Protocol )\t[34,38) L=3",
        "  Version               : 0x01 ( 1 ) \t[34,35) #4",
        "  Message Type          : 0x02 ( 2 ) Request\t[35,36) #5",
        "  Identifier            : 0x1234 ( 4660 ) \t[36,38) #6", "count=4"}},
      {"ATMP of 3 bytes",
       decode::DecodeATMP,
       {1, 2, 3},
       {"ATMP (The Ascend Tunnel Management Protocol )\t- L=3",
        "  [ Malformed ATMP  packet. Remaining bytes don't fit an ATMP  packet. Possibly due to "
        "bad decoding ]\t-",
        "count=4"}},
      {"XOT with an X.25 packet behind the header",
       decode::DecodeXOT,
       {0, 0, 0, 3, 0x10, 0x01, 0x02},
       {"XOT ( X.25 over TCP )\t[34,38) L=3", "  Version              : 0x0000 ( 0 ) \t[34,36) #4",
        "  Length               : 0x0003 ( 3 ) \t[36,38) #5", "count=4"}},
      {"XOT of 3 bytes: the malformed line beside the title",
       decode::DecodeXOT,
       {0, 0, 0},
       {"XOT ( X.25 over TCP )\t- L=3",
        "[ Malformed XOT packet. Remaining bytes don't fit an XOT packet. Possibly due to bad "
        "decoding ]\t-",
        "count=4"}},
  });
}

// layer is the title's range and flags the two reserved digits. flagValues holds the single-bit
// flags in print order and needs at least three entries, since 0 to 2 are read. tail brings the
// MessageID and Length lines, whose bytes may lie past the end of a short frame.
std::vector<std::string> IsakmpLines(const std::string& layer, const std::string& flags,
                                     const std::vector<std::string>& flagValues,
                                     const std::vector<std::string>& tail) {
  // The fixed values match the head bytes built in the Isakmp test: cookies 01 to 08 and zeros,
  // next payload 1, version byte 0x10 split into 1 and 0, exchange type 2. The four lines under
  // Flags share its byte at 53 and have no slot of their own, so MessageID goes on with slot 11.
  std::vector<std::string> lines = {
      kIsakmp + "\t" + layer + " L=3",
      "  Initiatorcookie           : 0x0102030405060708\t[34,42) #4",
      "  Respondercookie           : 0x0000000000000000\t[42,50) #5",
      "  Nextpayload               : 0x01 ( 1)Security Association\t[50,51) #6",
      "  Mjrversion                : 1\t[51,52) #7",
      "  Mnrversion                : 0\t[51,52) #8",
      "  Exchangetype              : 0x02 ( 2 ) Identity protection\t[52,53) #9",
      "  Flags\t[53,54) #10",
      "    Reserved               : " + flags + "\t[53,54)",
      "    Authenticationonly     : " + flagValues[0] + "\t[53,54)",
      "    Commit                 : " + flagValues[1] + "\t[53,54)",
      "    Encryption             : " + flagValues[2] + "\t[53,54)"};
  // tail has to go in before the count line, which closes the dump.
  lines.insert(lines.end(), tail.begin(), tail.end());
  lines.push_back("count=4");
  return lines;
}

TEST(AccessTunnel, Isakmp) {
  // Nineteen bytes, everything before the flags byte: 8 + 8 + 3. The other packets append their
  // flags to it, and head alone is one byte short of the 20 that the size test wants.
  const Bytes head = Joined<uint8_t>({Joined<uint8_t>({Counting(1, 8), Bytes(8, 0)}), {1, 0x10, 2}});
  const std::vector<std::string> wholeTail = {
      "  MessageID                 : 0x80000000 ( 2147483648 ) \t[54,58) #11",
      "  Length                    : 0x0000001C ( 28 ) \t[58,62) #12"};
  // 19 + 1 + 8 = 28 bytes, equal to the 0x1C in the length field, so the layer ends at 34 + 28 =
  // 62.
  const Bytes whole = Joined<uint8_t>({Joined<uint8_t>({head, {0x07}}), {0x80, 0, 0, 0, 0, 0, 0, 0x1C}});
  // The size test wants the 20 bytes up to and including the flags, so MessageID and Length may be
  // cut. With 22 bytes the frame ends at 56: MessageID has AB CD and reads the other two bytes as
  // zero, 0xABCD0000 over [54,56), and Length is 0 over [56,56). Flags 0x18 set both reserved
  // digits and none of the three single flags, 0x07 the reverse. Twelve bytes behind a full header
  // leave the layer's end at 62.
  ExpectLayerCases({
      {"28 bytes, flags 0x07", decode::DecodeISAKMP, whole,
       IsakmpLines("[34,62)", "00", {"1", "1", "1"}, wholeTail)},
      {"payloads behind the header belong to no line", decode::DecodeISAKMP,
       Joined<uint8_t>({whole, Bytes(12, 0x33)}), IsakmpLines("[34,62)", "00", {"1", "1", "1"}, wholeTail)},
      {"22 bytes: the layer end and the lines past the frame are clamped to it",
       decode::DecodeISAKMP,
       Joined<uint8_t>({Joined<uint8_t>({head, {0x18}}), {0xAB, 0xCD}}),
       IsakmpLines("[34,56)", "11", {"0", "0", "0"},
                   {"  MessageID                 : 0xABCD0000 ( 2882338816 ) \t[54,56) #11",
                    "  Length                    : 0x00000000 ( 0 ) \t[56,56) #12"})},
      {"exactly 20 bytes, flags 0x08: the reserved digits are bits 4 and 3",
       decode::DecodeISAKMP,
       Joined<uint8_t>({head, {0x08}}),
       IsakmpLines("[34,54)", "01", {"0", "0", "0"},
                   {"  MessageID                 : 0x00000000 ( 0 ) \t[54,54) #11",
                    "  Length                    : 0x00000000 ( 0 ) \t[54,54) #12"})},
      {"19 bytes",
       decode::DecodeISAKMP,
       head,
       {kIsakmp + "\t- L=3",
        "  [ Malformed ISAKMP packet. Remaining bytes don't fit an ISAKMP packet. Possibly due "
        "to bad decoding ]\t-",
        "count=4"}},
  });
  // Index 8 is the Reserved line: the title is 0 and the seven field lines up to Flags are 1 to 7.
  // 0x10 sets bit 4, the left digit, where 0x08 above set the right one, and together they fix the
  // order.
  EXPECT_EQ(DirectDecode().Lines(decode::DecodeISAKMP, Joined<uint8_t>({head, {0x10}}))[8],
            "    Reserved               : 10\t[53,54)");
}

// A row gives a label, the decoder, a base packet, the offset of the tested field's last byte, its
// number of hex digits, the index of its line, the text before the hex digits, the text between
// the decimal value and the name, and then the pairs of value and name.
TEST(AccessTunnel, NameTables) {
  // 22 bytes put the attribute type at offset 20 inside the packet. The size test would be met
  // with 10, but the type would then read as 0 whatever the row asks for.
  const Bytes radius(22, 0);
  // Version 128 is needed because the response, reason and destination port lines are missing from
  // the other layouts tested above; 1 + 25 bytes just meet the size test of 26.
  const Bytes tacacs128 = Joined<uint8_t>({{128}, Bytes(25, 0)});
  // 28 zero bytes hold the whole header, so no line is clamped while single bytes are varied.
  const Bytes isakmp(28, 0);
  // Two-byte fields use four hex digits: the destination port lies at offsets 16 and 17, and 1812,
  // 0x0714, needs both. In PPTP 258 is 0x0102 and has no name, though its low byte 2 alone would
  // be Management Message. Values are picked on both sides of a gap or range end, such as 13, 14,
  // 20 and 21 for RADIUS codes. Spaces count: the RADIUS separator stops at the bracket, so the
  // blank before Access-Reject belongs to the name.
  ExpectNameLines({
      {"RadiusCodeName", decode::DecodeRADIUS, radius, 0, 2, 1,
       "  Code                  : 0x", " )",
       {{1, "Access-Request"}, {2, "Access-Accept"}, {3, " Access-Reject"},
        {4, "Accounting-Request"}, {5, "Accounting-Response"},
        {6, "Accounting-Status, Interim Accounting"}, {7, "Password-Request"},
        {8, "Password-Ack"}, {9, "Password-Reject"}, {10, "Accounting-Message"},
        {11, "Access-Challenge"}, {12, "Status-Server (experimental)"},
        {13, "Status-Client (experimental)"}, {14, "Not defined"}, {20, "Not defined"},
        {21, "Resource-Free-Request"}, {22, "Resource-Free-Response"},
        {23, "Resource-Query-Request"}, {24, "Resource-Query-Response"},
        {25, "Alternate-Resource- Reclaim-Request"}, {26, "NAS-Reboot-Request"},
        {27, "NAS-Reboot-Response"}, {28, "Not defined"}, {29, "Next-Passcode"},
        {30, "New-Pin"}, {31, "Terminate-Session"}, {32, "Password-Expired"},
        {33, "Event-Request"}, {34, "Event-Response"}, {35, "Not defined"},
        {40, "Disconnect-Request"}, {41, "Disconnect-ACK"}, {42, "Disconnect-NAK"},
        {43, "CoA-Request"}, {44, "CoA-ACK"}, {45, "CoA-NAK"}, {46, "Not defined"},
        {50, "IP-Address-Allocate"}, {51, "IP-Address-Release"}, {52, "Not defined"},
        {249, "Not defined"}, {250, "Experimental use"}, {253, "Experimental use"},
        {254, "Reserved"}, {255, "Reserved"}, {0, "Not defined"}}},
      {"RadiusAttributeName", decode::DecodeRADIUS, radius, 20, 2, 5,
       "  Atype                 : 0x", ")",
       {{1, "User-Name"}, {2, "User-Password"}, {3, "CHAP-Password"}, {4, "NAS-IP-Address"},
        {5, "NAS-Port"}, {6, "Service-Type"}, {7, "Framed-Protocol"},
        {8, "Framed-IP-Address"}, {9, "Framed-IP-Netmask"}, {10, "Framed-Routing"},
        {11, "Filter-Id"}, {12, "Framed-MTU"}, {13, "Framed-Compression"},
        {14, "Login-IP-Host"}, {15, "Login-Service"}, {16, "Login-TCP-Port"},
        {17, "Not defined"}, {18, "Reply-Message"}, {19, "Callback-Number"},
        {20, "Callback-Id"}, {21, "Not defined"}, {22, "Framed-Route"},
        {23, "Framed-IPX-Network"}, {24, "State"}, {25, "Class"}, {26, "Vendor-Specific"},
        {27, "Session-Timeout"}, {28, "Idle-Timeout"}, {29, "Termination-Action"},
        {30, "Called-Station-Id"}, {31, "Calling-Station-Id"}, {32, "NAS-Identifier"},
        {33, "Proxy-State"}, {34, "Login-LAT-Service"}, {35, "Login-LAT-Node"},
        {36, "Login-LAT-Group"}, {37, "Framed-AppleTalk-Link"},
        {38, "Framed-AppleTalk-Network"}, {39, "Framed-AppleTalk-Zone"},
        {40, "Acct-Status-Type"}, {41, "Acct-Delay-Time"}, {42, "Acct-Input-Octets"},
        {43, "Acct-Output-Octets"}, {44, "Acct-Session-Id"}, {45, "Acct-Authentic"},
        {46, "Acct-Session-Time"}, {47, "Acct-Input-Packets"}, {48, "Acct-Output-Packets"},
        {49, "Acct-Terminate-Cause"}, {50, "Acct-Multi-Session-Id"}, {51, "Acct-Link-Count"},
        {52, "Acct-Input-Gigawords"}, {53, "Not defined"}, {0, "Not defined"},
        {255, "Not defined"}}},
      {"TacacsTypeName", decode::DecodeTACACS, tacacs128, 1, 2, 2,
       "  Type                   : 0x", " ) ",
       {{0, "Not defined"}, {1, "LOGIN"}, {2, "RESPONSE (server to client only)"},
        {3, "CHANGE"}, {4, "FOLLOW"}, {5, "CONNECT"}, {6, "SUPERUSER"}, {7, "LOGOUT"},
        {8, "RELOAD"}, {9, "SLIPON"}, {10, "SLIPOFF"}, {11, "SLIPADDR"}, {12, "Not defined"},
        {127, "Not defined"}, {128, "Local use"}, {255, "Local use"}}},
      {"TacacsResponseName", decode::DecodeTACACS, tacacs128, 6, 2, 6,
       "  Response               : 0x", " ) ",
       {{0, "Not defined"}, {1, "Accepted"}, {2, "Rejected"}, {3, "Not defined"},
        {255, "Not defined"}}},
      {"TacacsReasonName", decode::DecodeTACACS, tacacs128, 7, 2, 7,
       "  Reason                 : 0x", " ) ",
       {{0, "Not defined"}, {1, "Expiring"}, {2, "Password"}, {3, "Denied"}, {4, "Quit"},
        {5, "Idle"}, {6, "Drop"}, {7, "Bad"}, {8, "Not defined"}, {255, "Not defined"}}},
      {"TACACS destination port", decode::DecodeTACACS, tacacs128, 17, 4, 10,
       "  Destinationport        : 0x", " ) ",
       {{23, "TELNET"}, {49, "TACACS"}, {1812, "RADIUS"}, {2, "Unknown Port"}}},
      {"L2F protocol", decode::DecodeL2F, Bytes(16, 0), 2, 2, 9,
       "  Protocol          : 0x", ")",
       {{0, "Illegal"}, {1, "L2F management packet."}, {2, "PPP tunneling"},
        {3, "SLIP tunneling"}, {4, "Unknown"}, {255, "Unknown"}}},
      {"PPTP message type", decode::DecodePPTP, Bytes(12, 0), 3, 4, 2,
       "  MsgType              : 0x", " ) ",
       {{0, ""}, {1, "Control Message"}, {2, "Management Message"}, {3, ""}, {258, ""}}},
      {"AtmpMessageTypeName", decode::DecodeATMP, Bytes(4, 0), 1, 2, 2,
       "  Message Type          : 0x", " ) ",
       {{0, "Not defined"}, {1, "Registration "}, {2, "Request"}, {3, "Challenge Request "},
        {4, "Challenge Reply"}, {5, "Registration Reply"}, {6, "Deregister Request "},
        {7, "Deregister Reply "}, {8, "Unknown"}, {255, "Unknown"}}},
      {"IsakmpPayloadName", decode::DecodeISAKMP, isakmp, 16, 2, 3,
       "  Nextpayload               : 0x", ")",
       {{0, "None"}, {1, "Security Association"}, {2, "Proposal"}, {3, "Transform"},
        {4, "Key Exchange"}, {5, "Identification"}, {6, "Certificate"},
        {7, "Certificate Request"}, {8, "Hash"}, {9, "Signature"}, {10, "Nonce"},
        {11, "Notification"}, {12, "Delete"}, {13, "Vendor ID"}, {14, "Not defined"},
        {15, "SA KEK Payload"}, {16, "SA TEK Payload"}, {17, "Key Download"},
        {18, "Sequence Number"}, {19, "Proof of Possession"}, {20, "Not defined"},
        {127, "Not defined"}, {128, "Private use"}, {255, "Private use"}}},
      {"IsakmpExchangeTypeName", decode::DecodeISAKMP, isakmp, 18, 2, 6,
       "  Exchangetype              : 0x", " ) ",
       {{0, "None"}, {1, "Base"}, {2, "Identity protection"}, {3, "Authentication only"},
        {4, "Aggressive"}, {5, "Informational"}, {6, "ISAKMP future use"},
        {7, "ISAKMP future use"}, {31, "ISAKMP future use"}, {32, "DOI specific use"},
        {239, "DOI specific use"}, {240, "Private use"}, {255, "Private use"}}},
  });
}

}  // namespace
