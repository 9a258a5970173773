// The management, time, media and directory decoders, each run on its own behind a UDP header:
// the whole layer over its fixed header and the malformed line one byte short, then the name
// tables, TFTP's walker and the rulings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/core/decoders.h"
#include "tests/decode/direct_decode.h"
#include "tests/decode/ipv4_frames.h"

namespace {

using namespace decodetest;

// 14 + 20 + 8 bytes. The expected ranges below are literals counted from it, so a header of
// another size in front would shift them all.
constexpr uint64_t kPayload = 42;  // behind Ethernet, IPv4 and UDP headers

// 17 is UDP's protocol number and the eight zero bytes are its header. The payload is appended
// after Ipv4Frame has returned, so no length that helper writes can count it, and the UDP length
// stays 0. Where a layer is expected to run to the frame's end, that end comes from the frame's
// size.
Bytes Behind(const Bytes& payload) {
  Bytes frame = Ipv4Frame(17, Bytes(8, 0));
  frame.insert(frame.end(), payload.begin(), payload.end());
  return frame;
}

// Names the decoder and the offset to start at, so no port lookup picks the decoder. The text
// returned has one line per entry and closes with a count line.
std::string Layer(decode::ProtocolDecoder decoder, const Bytes& payload) {
  return DirectDecodeDump(decoder, Behind(payload), kPayload);
}

// Each case is decoded twice, at the smallest accepted length and with its last byte removed,
// which pins the length check from both sides. Slots count from #0 within the layer; lines nested
// one level deeper, such as the RLP flags and the RSIP message parts, have a range but no slot.
TEST(AppHeaderDecoders, FixedHeadersAndOneByteShort) {
  struct Case {
    const char* name;
    decode::ProtocolDecoder decoder;
    // Doubles as the source of the short input, so it has to be the exact minimum: with one byte
    // to spare the cut version would still decode and the malformed check would fail. It must not
    // be empty either, as the cut steps back one from the end.
    Bytes payload;  // exactly the decoder's minimum
    std::string layer;
    // Compared byte for byte, so the indentation, double spaces and spelling of each decoder's
    // message are part of the expectation. Its first line has a dash in place of the range.
    std::string malformed;  // the layer one byte short
  };
  // Packed bytes are split by bit position. RTCP's 0xBF is 10 1 11111, giving version 2, P 1 and
  // count 0x1F; COPS's 0x1F is 0001 111 1, giving version 1, reserved 7 and S 1; RLP's 0x96 is 1
  // 0010110, giving L 1 and 0x16. Multi-byte numbers are read high byte first, as in SLP 2's
  // three-byte length 0, 1, 0, which is 256. A decoder with a Data line keeps it when no bytes
  // remain, with an empty range such as [56,56).
  const Case cases[] = {
      {"snmp",
       decode::DecodeSNMP,
       {0, 1, 0xA2, 3, 5, 6},
       "SNMP\t[42,48) L=3\n"
       "  Version               : 0x00 ( 0 ) \t[42,43) #0\n"
       "  Community             : 0x01 ( 1 ) \t[43,44) #1\n"
       "  PDU Type              : 0xA2 ( 162 ) Get Response\t[44,45) #2\n"
       "  RequestID             : 0x03 ( 3 ) \t[45,46) #3\n"
       "  ErrorStatus           : 0x05 ( 5 ) Gen err\t[46,47) #4\n"
       "  ErrorIndex            : 0x06 ( 6 ) \t[47,48) #5\n",
       "SNMP\t- L=3\n"
       "[ Malformed SNMP  packet. Remaining bytes don't fit an SNMP  packet. Possibly due to bad decoding ]\t-\n"},
      {"trap",
       decode::DecodeSNMPTrap,
       {0, 1, 0xA4, 3, 0xC0, 0xA8, 0, 1, 6, 9, 10},
       "SNMP TRAP\t[42,53) L=3\n"
       "  Version              : 0x00 ( 0 ) \t[42,43) #0\n"
       "  Community            : 0x01 ( 1 ) \t[43,44) #1\n"
       "  PDU Type             : 0xA4 ( 164 ) Trap PDU\t[44,45) #2\n"
       "  EnterPrise           : 0x03 ( 3 ) \t[45,46) #3\n"
       "  Agent Address        : 192.168.0.1\t[46,50) #4\n"
       "  Generic trap type    : 0x 06 ( 6 ) Enterprise Specific\t[50,51) #5\n"
       "  Specific trap type   : 0x 09 ( 9 ) \t[51,52) #6\n"
       "  Time Stamp           : 0x 0A ( 10 ) \t[52,53) #7\n",
       "SNMP TRAP\t- L=3\n"
       "[ Malformed SNMP_TRAP packet. Remaining bytes don't fit an SNMP_TRAP packet. Possibly due to bad decoding ]\t-\n"},
      {"etftp",
       decode::DecodeETFTP,
       {0xAB, 0xCD, 1, 6, 0, 14, 0, 1, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF},
       "ETFTP ( Enhanced Trivial File Transfer Protocol )\t[42,56) L=3\n"
       "  Checksum        : 0xABCD ( 43981 ) \t[42,44) #0\n"
       "  Version         : 0x01 ( 1 ) \t[44,45) #1\n"
       "  Type            : 0x06 ( 6 ) Data\t[45,46) #2\n"
       "  Length          : 0x000E ( 14 ) \t[46,48) #3\n"
       "  Localport       : 0x0001 ( 1 ) \t[48,50) #4\n"
       "  Foreignport     : 0x0002 ( 2 ) \t[50,52) #5\n"
       "  Padding         : 0xFFFFFFFF ( 4294967295 ) \t[52,56) #6\n"
       "  Data\t[56,56) #7\n",
       "ETFTP ( Enhanced Trivial File Transfer Protocol )\t- L=3\n"
       "  [ Malformed ETFTP packet. Remaining bytes don't fit an ETFTP packet. Possibly due to bad decoding ]\t-\n"},
      {"time",
       decode::DecodeTIME,
       {0x80, 0, 0, 0},
       "TIME(  Time protocol)\t[42,46) L=3\n"
       "  Time             0x80000000 ( 2147483648 ) \t[42,46) #0\n",
       "TIME(  Time protocol)\t- L=3\n"
       "  [ Malformed TIME packet. Remaining bytes don't fit an TMIE packet. Possibly due to bad decoding ]\t-\n"},
      {"ntp",
       decode::DecodeNTP,
       {0xE3, 2, 0x12, 0x34},
       "NTP(The Network Time Protocol )\t[42,46) L=3\n"
       "  LI                : 0x3(reserved for future use)\t[42,43) #0\n"
       "  Status            : 0x35(Unknown)\t[42,43) #1\n"
       "  Type              : 0x02 ( 2 ) secondary reference using an Internet host via NTP\t[43,44) #2\n"
       "  Precision         : 0x1234 ( 4660 ) \t[44,46) #3\n",
       "NTP(The Network Time Protocol )\t- L=3\n"
       "  [ Malformed NTP packet. Remaining bytes don't fit an NTP packet. Possibly due to bad decoding ]\t-\n"},
      {"rtp",
       decode::DecodeRTP,
       {0x80, 0xE0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 9},
       "RTP(  Real-Time Protocol )\t[42,58) L=3\n"
       "  Ver               : 10.. .... = Version\t[42,43) #0\n"
       "  P                 : ..0. .... = Padding\t[42,43) #1\n"
       "  X                 : ...0 .... = Extension\t[42,43) #2\n"
       "  CC                : .... 0000 = CSRC Count : 0\t[42,43) #3\n"
       "  M                 : 1... .... = Marker\t[43,44) #4\n"
       "  PayLoadType       : 0x60\t[43,44) #5\n"
       "  SequenceNumber    : 0x0001 ( 1)\t[44,46) #6\n"
       "  Timestamp         : 0xFFFFFFFF ( 4294967295)\t[46,50) #7\n"
       "  SSRC              : 0x80000000 ( 2147483648 ) \t[50,54) #8\n"
       "  CSRC              : 0x00000009 ( 9)\t[54,58) #9\n",
       "RTP(  Real-Time Protocol )\t- L=3\n"
       "  [ Malformed RTP packet. Remaining bytes don't fit an RTP packet. Possibly due to bad decoding ]\t-\n"},
      {"rtcp",
       decode::DecodeRTCP,
       {0xBF, 200, 0, 6},
       "RTCP( RTP Control Protocol )\t[42,46) L=3\n"
       "  Version      : 0x2\t[42,43) #0\n"
       "  P            : 0x1\t[42,43) #1\n"
       "  Count        : 0x1F\t[42,43) #2\n"
       "  Type         : 0xC8 ( 200)SR, sender report\t[43,44) #3\n"
       "  Length       : 0x0006 ( 6 ) \t[44,46) #4\n"
       "  Data\t[46,46) #5\n",
       "RTCP( RTP Control Protocol )\t- L=3\n"
       "  [ Malformed RTCP packet. Remaining bytes don't fit an RTCP packet. Possibly due to bad decoding ]\t-\n"},
      {"stun",
       decode::DecodeSTUN,
       {0, 1, 0, 8, 0x21, 0x12},
       "STUN(  Simple Traversal of UDP Through NAT)\t[42,48) L=3\n"
       "  Type             : 0x0001 ( 1 ) Binding Request\t[42,44) #0\n"
       "  Length           : 0x0008 ( 8 ) \t[44,46) #1\n"
       "  TransactionID    : 0x2112 ( 8466 ) \t[46,48) #2\n"
       "  Data\t[48,48) #3\n",
       "STUN(  Simple Traversal of UDP Through NAT)\t- L=3\n"
       "  [ Malformed STUN packet. Remaining bytes don't fit an STUN packet. Possibly due to bad decoding ]\t-\n"},
      {"slp1",
       decode::DecodeSLP,
       {1, 2, 0, 12, 0xFF, 3, 0, 4, 0, 5, 0, 6},
       "SLP ( Service Location Protocol )\t[42,54) L=3\n"
       "  Version                          : 0x01 ( 1 ) \t[42,43) #0\n"
       "  Function                         : 0x02 ( 2 ) \t[43,44) #1\n"
       "  Length                           : 0x000C ( 12 ) \t[44,46) #2\n"
       "  Overflow                         : 0x1\t[46,47) #3\n"
       "  Monolingual                      : 0x1\t[46,47) #4\n"
       "  URL Authentication Present       : 0x1\t[46,47) #5\n"
       "  Attribute Authentication Present : 0x1\t[46,47) #6\n"
       "  Fresh                            : 0x1\t[46,47) #7\n"
       "  Reserved                         : 0x7\t[46,47) #8\n"
       "  Dialect                          : 0x03 ( 3 ) \t[47,48) #9\n"
       "  Language Code                    : 0x0004 ( 4 ) \t[48,50) #10\n"
       "  Character Encoding               : 0x0005 ( 5 ) \t[50,52) #11\n"
       "  Transaction Identifier           : 0x0006 ( 6 ) \t[52,54) #12\n"
       "  Data\t[54,54) #13\n",
       "SLP ( Service Location Protocol )\t- L=3\n"
       "[ Malformed SLP  packet. Remaining bytes don't fit an SLP  packet. Possibly due to bad decoding ]\t-\n"},
      {"slp2",
       decode::DecodeSLP,
       {2, 1, 0, 1, 0, 0xE1, 2, 0, 0, 0, 0, 7},
       "SLP ( Service Location Protocol )\t[42,54) L=3\n"
       "  Version                          : 0x02 ( 2 ) \t[42,43) #0\n"
       "  Function                         : 0x01 ( 1 ) \t[43,44) #1\n"
       "  Length                           : 0x000100 ( 256 ) \t[44,47) #2\n"
       "  Overflow                         : 0x1\t[47,48) #3\n"
       "  Fresh                            : 0x1\t[47,48) #4\n"
       "  Request Multicast                : 0x1\t[47,48) #5\n"
       "  Reserved                         : 0x3\t[47,49) #6\n"
       "  Next Ext Offset                  : 0x000000 ( 0 ) \t[49,52) #7\n"
       "  Transaction Identifier           : 0x0007 ( 7 ) \t[52,54) #8\n"
       "  Data\t[54,54) #9\n",
       "SLP ( Service Location Protocol )\t- L=3\n"
       "[ Malformed SLP  packet. Remaining bytes don't fit an SLP  packet. Possibly due to bad decoding ]\t-\n"},
      {"icp",
       decode::DecodeICP,
       {1, 2, 0, 20, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 0, 0, 0, 2, 10, 0, 0, 1},
       "ICP ( Internet Cache Protocol )\t[42,62) L=3\n"
       "  Opcode                 : 0x01 ( 1 ) ICP_OP_Query\t[42,43) #0\n"
       "  Version                : 0x02 ( 2 ) \t[43,44) #1\n"
       "  Messagelength          : 0x0014 ( 20 ) \t[44,46) #2\n"
       "  Requestnumber          : 0xFFFFFFFF ( 4294967295 ) \t[46,50) #3\n"
       "  Options                : 0x00000001 ( 1 ) \t[50,54) #4\n"
       "  Optiondata             : 0x00000002 ( 2 ) \t[54,58) #5\n"
       "  Senderhostaddress      : 10.0.0.1\t[58,62) #6\n"
       "  Data\t[62,62) #7\n",
       "ICP ( Internet Cache Protocol )\t- L=3\n"
       "[ Malformed ICP packet. Remaining bytes don't fit an ICP packet. Possibly due to bad decoding ]\t-\n"},
      {"cops",
       decode::DecodeCOPS,
       {0x1F, 1, 0, 2, 0x80, 0, 0, 0},
       "COPS ( Common Open Policy Service )\t[42,50) L=3\n"
       "  Version              : 1\t[42,43) #0\n"
       "  Reserved             : 7\t[42,43) #1\n"
       "  S                    : 1\t[42,43) #2\n"
       "  Opcode               : 0x01 ( 1 ) \t[43,44) #3\n"
       "  Client Type          : 0x0002 ( 2 ) \t[44,46) #4\n"
       "  Message Length       : 0x80000000 ( 2147483648 ) \t[46,50) #5\n"
       "  Data\t[50,50) #6\n",
       "COPS ( Common Open Policy Service )\t- L=3\n"
       "[ Malformed COPS packet. Remaining bytes don't fit an COPS packet. Possibly due to bad decoding ]\t-\n"},
      {"dcap",
       decode::DecodeDCAP,
       {0x12, 22, 0, 4},
       "DCAP ( Data Link Switching Client Access Protocol )\t[42,46) L=3\n"
       "  Protocol             : 1\t[42,43) #0\n"
       "  Version              : 2\t[42,43) #1\n"
       "  Type                 : 0x16 ( 22 ) PEER_TEST_RSP\t[43,44) #2\n"
       "  Length               : 0x0004 ( 4 ) \t[44,46) #3\n"
       "  Data\t[46,46) #4\n",
       "DCAP ( Data Link Switching Client Access Protocol )\t- L=3\n"
       "[ Malformed DCAP packet. Remaining bytes don't fit an DCAP packet. Possibly due to bad decoding ]\t-\n"},
      {"lfap",
       decode::DecodeLFAP,
       {1, 9, 0, 2, 0, 7, 0, 8},
       "LFAP ( Label Distribution Protocol )\t[42,50) L=3\n"
       "  Version                : 0x01 ( 1 ) \t[42,43) #0\n"
       "  Code                   : 0x09 ( 9 ) ARA\t[43,44) #1\n"
       "  Reserved               : 0x00 ( 0 ) \t[44,45) #2\n"
       "  Status                 : 0x02 ( 2 ) Version\t[45,46) #3\n"
       "  MessageID              : 0x0007 ( 7 ) \t[46,48) #4\n"
       "  Messagelength          : 0x0008 ( 8 ) \t[48,50) #5\n"
       "  Data\t[50,50) #6\n",
       "LFAP ( Label Distribution Protocol )\t- L=3\n"
       "  [ Malformed LFAP packet. Remaining bytes don't fit an LFAP packet. Possibly due to bad decoding ]\t-\n"},
      {"rlp",
       decode::DecodeRLP,
       {6, 0x96, 0x12, 0x34},
       "RLP(  Resource Location Protocol)\t[42,46) L=3\n"
       "  Type                : 0x06 ( 6 ) They provide\t[42,43) #0\n"
       "  FLAGS\t[43,44) #1\n"
       "    L                : 0x1\t[43,44)\n"
       "    Reseved(0)       : 0x16\t[43,44)\n"
       "  MessageID           : 0x1234 ( 4660 ) \t[44,46) #2\n"
       "  Data\t[46,46) #3\n",
       "RLP(  Resource Location Protocol)\t- L=3\n"
       "  [ Malformed RLP packet. Remaining bytes don't fit an RLP packet. Possibly due to bad decoding ]\t-\n"},
      {"rsip",
       decode::DecodeRSIP,
       {1, 23, 0, 6, 12, 2},
       "RSIP(  Realm Specific IP)\t[42,48) L=3\n"
       "  Version             : 0x01 ( 1 ) \t[42,43) #0\n"
       "  Type                : 0x17 ( 23 ) ASSIGN_RESPONSE_RSIPSEC\t[43,44) #1\n"
       "  Length              : 0x0006 ( 6 ) \t[44,46) #2\n"
       "  RSIP MESSAGE\t[46,48) #3\n"
       "    Type             : 0x0C ( 12 ) Vendor Specific Parameter\t[46,47)\n"
       "    Length           : 0x02 ( 2 ) \t[47,48)\n"
       "    Data\t[48,48)\n",
       "RSIP(  Realm Specific IP)\t- L=3\n"
       "  [ Malformed RSIP packet. Remaining bytes don't fit an RSIP packet. Possibly due to bad decoding ]\t-\n"},
  };
  for (const Case& c : cases) {
    // Equality over the whole dump also fails on an extra, missing or reordered line. The count is
    // expected to be 0 even after a full layer with numbered slots.
    EXPECT_EQ(Layer(c.decoder, c.payload), c.layer + "count=0\n") << c.name;
    const Bytes cut(c.payload.begin(), c.payload.end() - 1);
    // No field line may come before the malformed one, so a decoder has to test the whole header
    // length before adding its first field.
    EXPECT_EQ(Layer(c.decoder, cut), c.malformed + "count=0\n") << c.name;
  }
}

}  // namespace

namespace {

// The line of a layer that starts with prefix, or empty.
std::string LineStarting(const std::string& dump, const std::string& prefix) {
  // The newline in front ties the match to the start of a line, so the same words later in a line
  // do not count. The dump's first line has no newline before it and cannot be found this way.
  const size_t at = dump.find("\n" + prefix);
  if (at == std::string::npos) return {};
  // Cuts from after the leading newline up to the next one, excluding both. In a dump of A,
  // newline, BC, newline, at is 1, the next newline is at 4, and the length is 4 - 1 - 1 = 2,
  // giving BC. With no newline left, substr stops at the end of the dump.
  return dump.substr(at + 1, dump.find('\n', at + 1) - at - 1);
}

// The values probe names and the fallbacks around them, and some tables have two fallbacks. For
// RSIP types, 0 gives Not defined, 17 and 22 have names, and 18 in the gap between them gives
// Unknown; DCAP gives Not defined for 0 and Unknown for 23. Swapping one fallback for the other
// breaks these cases.
TEST(AppHeaderDecoders, NameTables) {
  struct Case {
    decode::ProtocolDecoder decoder;
    // Has exactly the decoder's minimum length, because a shorter one would give the malformed
    // line and no field to look up. The index of the tested byte decides its range: index 8 of the
    // trap payload is 42 + 8 = 50.
    Bytes payload;
    std::string line;  // the whole line, range and slot included
  };
  // Bit fields are covered here too. RTP's 0x83 has 3 in its low four bits, shown as 0011 and as
  // 3, and 16 bytes are still enough with that CSRC count. NTP's 0x04 leaves the top two bits 0,
  // no warning, and gives 4 in the low six. COPS's 0x11 sets only the version and S, so the three
  // bits between them read 0.
  const Case cases[] = {
      // SNMP PDU names stand for the PDUs' context tags; an INTEGER tag is no PDU.
      {decode::DecodeSNMP,
       {0, 0, 0xA0, 0, 0, 0},
       "  PDU Type              : 0xA0 ( 160 ) Get Request\t[44,45) #2"},
      {decode::DecodeSNMP,
       {0, 0, 0xA1, 0, 0, 0},
       "  PDU Type              : 0xA1 ( 161 ) Get next request\t[44,45) #2"},
      {decode::DecodeSNMP,
       {0, 0, 0xA3, 0, 0, 0},
       "  PDU Type              : 0xA3 ( 163 ) Set request\t[44,45) #2"},
      {decode::DecodeSNMP,
       {0, 0, 0x02, 0, 0, 0},
       "  PDU Type              : 0x02 ( 2 ) Not defined\t[44,45) #2"},
      {decode::DecodeSNMP,
       {0, 0, 0, 0, 6, 0},
       "  ErrorStatus           : 0x06 ( 6 ) Not defined\t[46,47) #4"},
      {decode::DecodeSNMPTrap,
       {0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0},
       "  Generic trap type    : 0x 07 ( 7 ) Not defined\t[50,51) #5"},
      {decode::DecodeETFTP,
       {0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "  Type            : 0x0C ( 12 ) Not defined\t[45,46) #2"},
      {decode::DecodeNTP,
       {0x04, 5, 0, 0},
       "  Status            : 0x4(interface (Type 1) or link (Type 2) failure)\t[42,43) #1"},
      {decode::DecodeNTP, {0x04, 5, 0, 0}, "  LI                : 0x0(no warning)\t[42,43) #0"},
      {decode::DecodeNTP, {0x04, 5, 0, 0}, "  Type              : 0x05 ( 5 ) Unknown\t[43,44) #2"},
      {decode::DecodeRTCP, {0x05, 201, 0, 0}, "  Count        : 0x5\t[42,43) #2"},
      {decode::DecodeRTCP,
       {0x05, 205, 0, 0},
       "  Type         : 0xCD ( 205)Not defined\t[43,44) #3"},
      {decode::DecodeRTP,
       {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "  PayLoadType       : 0x0\t[43,44) #5"},
      {decode::DecodeRTP,
       {0x83, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "  CC                : .... 0011 = CSRC Count : 3\t[42,43) #3"},
      {decode::DecodeICP,
       {23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "  Opcode                 : 0x17 ( 23 ) ICP_OP_HIT_OBJ\t[42,43) #0"},
      {decode::DecodeICP,
       {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "  Opcode                 : 0x05 ( 5 ) Not defined\t[42,43) #0"},
      {decode::DecodeCOPS, {0x11, 0, 0, 0, 0, 0, 0, 0}, "  Reserved             : 0\t[42,43) #1"},
      {decode::DecodeDCAP,
       {0x12, 0, 0, 0},
       "  Type                 : 0x00 ( 0 ) Not defined\t[43,44) #2"},
      {decode::DecodeDCAP,
       {0x12, 1, 0, 0},
       "  Type                 : 0x01 ( 1 ) CAN_U_REACH\t[43,44) #2"},
      {decode::DecodeDCAP,
       {0x12, 23, 0, 0},
       "  Type                 : 0x17 ( 23 ) Unknown\t[43,44) #2"},
      {decode::DecodeLFAP,
       {1, 1, 0, 3, 0, 0, 0, 0},
       "  Code                   : 0x01 ( 1 ) FAR\t[43,44) #1"},
      {decode::DecodeLFAP,
       {1, 10, 0, 3, 0, 0, 0, 0},
       "  Code                   : 0x0A ( 10 ) Not defined\t[43,44) #1"},
      {decode::DecodeLFAP,
       {1, 1, 0, 3, 0, 0, 0, 0},
       "  Status                 : 0x03 ( 3 ) Not defined\t[45,46) #3"},
      {decode::DecodeRLP,
       {0, 0x80, 0, 0},
       "  Type                : 0x00 ( 0 ) reserved\t[42,43) #0"},
      {decode::DecodeRLP,
       {1, 0x80, 0, 0},
       "  Type                : 0x01 ( 1 ) Who provides?\t[42,43) #0"},
      {decode::DecodeRLP,
       {7, 0x7F, 0, 0},
       "  Type                : 0x07 ( 7 ) Not defined\t[42,43) #0"},
      {decode::DecodeRSIP,
       {1, 17, 0, 0, 7, 0},
       "  Type                : 0x11 ( 17 ) LISTEN_RESPONSE\t[43,44) #1"},
      {decode::DecodeRSIP,
       {1, 22, 0, 0, 7, 0},
       "  Type                : 0x16 ( 22 ) ASSIGN_REQUEST_RSIPSEC\t[43,44) #1"},
      {decode::DecodeRSIP,
       {1, 0, 0, 0, 7, 0},
       "  Type                : 0x00 ( 0 ) Not defined\t[43,44) #1"},
      {decode::DecodeRSIP,
       {1, 18, 0, 0, 7, 0},
       "  Type                : 0x12 ( 18 ) Unknown\t[43,44) #1"},
      {decode::DecodeRSIP,
       {1, 1, 0, 0, 7, 0},
       "    Type             : 0x07 ( 7 ) RSIP Method\t[46,47)"},
      {decode::DecodeRSIP,
       {1, 1, 0, 0, 0, 0},
       "    Type             : 0x00 ( 0 ) Not defined\t[46,47)"},
      {decode::DecodeRSIP,
       {1, 1, 0, 0, 13, 0},
       "    Type             : 0x0D ( 13 ) Unknown\t[46,47)"},
  };
  for (const Case& c : cases) {
    ExpectLinesInOrder(Layer(c.decoder, c.payload), {c.line});
  }
  // RLP flags 0x7F: L 0 and the reserved bits 7F.
  ExpectLinesInOrder(
      Layer(decode::DecodeRLP, {0, 0x7F, 0, 0}),
      {"    L                : 0x0\t[43,44)", "    Reseved(0)       : 0x7F\t[43,44)"});
}

// STUN names its message types by its own table, whatever other protocols call those values.
TEST(AppHeaderDecoders, StunMessageTypes) {
  // Responses keep the request's low bits: 0x0001 becomes 0x0101 for a response and 0x0111 for an
  // error response, and 0x0002 follows the same pattern. 0x0000 and 0x0003, on either side of the
  // two requests, must fall back to Not defined.
  const std::pair<uint16_t, std::string> cases[] = {
      {0x0001, "Binding Request"},
      {0x0101, "Binding Response"},
      {0x0111, "Binding Error Response"},
      {0x0002, "Shared Secret Request"},
      {0x0102, "Shared Secret Response"},
      {0x0112, "Shared Secret Error Response"},
      {0x0003, "Not defined"},
      {0x0000, "Not defined"},
  };
  for (const auto& [type, name] : cases) {
    // The type goes in high byte first, so 0x0111 becomes the bytes 1 and 0x11. Four zeros
    // complete the 6-byte header; with fewer the layer would be malformed and have no Type line.
    const std::string dump = Layer(decode::DecodeSTUN, {static_cast<uint8_t>(type >> 8),
                                                        static_cast<uint8_t>(type), 0, 0, 0, 0});
    // The closing parenthesis before the name and the tab after it pin the name whole, so a longer
    // name that merely contains it does not pass. If the Type line is missing, LineStarting gives
    // an empty string and the check fails.
    EXPECT_NE(LineStarting(dump, "  Type             : ").find(" ) " + name + "\t"),
              std::string::npos)
        << dump;
  }
}

// The SNMP, TIME, NTP, RTP and RTCP payloads are longer than the fixed header, so the two possible
// ends differ. Twenty bytes of SNMP reach 62, but the layer must stop at 48.
TEST(AppHeaderDecoders, LayerEndsAtTheHeaderOrTheFrame) {
  // SNMP, TIME and NTP end at their header however long the frame; the others at the frame end.
  EXPECT_NE(Layer(decode::DecodeSNMP, Bytes(20, 0)).find("SNMP\t[42,48) L=3"), std::string::npos);
  EXPECT_NE(Layer(decode::DecodeTIME, Bytes(9, 0)).find("[42,46) L=3"), std::string::npos);
  // The 48 bytes reach 90, yet the layer covers only the first four and ends at 46.
  EXPECT_NE(Layer(decode::DecodeNTP, Bytes(48, 0)).find("[42,46) L=3"), std::string::npos);
  // RTP also stops at its 16-byte header: 30 bytes reach 72, and the layer is expected to end at
  // 58.
  EXPECT_NE(Layer(decode::DecodeRTP, Bytes(30, 0)).find("[42,58) L=3"), std::string::npos);
  // Two RTCP packets in one payload give one layer. The 12 bytes reach 54, and the second packet,
  // starting at 0x81, 202, falls into the Data range [46,54) of the first; the length field, 6,
  // does not move the end.
  ExpectLinesInOrder(Layer(decode::DecodeRTCP, {0x81, 200, 0, 6, 1, 2, 3, 4, 0x81, 202, 0, 1}),
                     {"RTCP( RTP Control Protocol )\t[42,54) L=3", "  Data\t[46,54) #5"});
  // SLP with a version other than 1 or 2: its version line, and the layer covers that byte.
  for (const uint8_t version : {uint8_t{0}, uint8_t{3}}) {
    // Twelve bytes are enough for either known version, so the early stop comes from the version
    // byte and not from the length check.
    Bytes header(12, 0);
    header[0] = version;
    const std::string dump = Layer(decode::DecodeSLP, header);
    EXPECT_NE(dump.find("SLP ( Service Location Protocol )\t[42,43) L=3\n  Version"),
              std::string::npos)
        << dump;
    // Function follows Version in both known layouts, so its absence shows that decoding stopped
    // at the version byte.
    EXPECT_EQ(dump.find("Function"), std::string::npos);
  }
}

TEST(TftpDecoder, RequestsAndOptions) {
  // Copies the characters without a closing NUL, which is why each terminator is added as a byte
  // of its own.
  const auto text = [](std::string_view s) { return Bytes(s.begin(), s.end()); };
  Bytes read = {0, 1};
  // File name, mode, then option name and value, each closed by a NUL. With the opcode the lengths
  // add up to 2 + 9 + 6 + 8 + 5 = 30, which puts the end of the layer at 42 + 30 = 72.
  for (const Bytes& part : {text("boot.bin"), Bytes{0}, text("octet"), Bytes{0}, text("blksize"),
                            Bytes{0}, text("1432"), Bytes{0}}) {
    read.insert(read.end(), part.begin(), part.end());
  }
  // The texts after the mode are taken in pairs: blksize is a name and 1432 its value, in one
  // Option line. TFTP lines carry a dash for the range and no slot.
  EXPECT_EQ(Layer(decode::DecodeTFTP, read),
            "TFTP ( Trivial File Transfer Protocol )\t[42,72) L=3\n"
            "  Operation Code : 0x0001 ( 1 ) Read Request\t-\n"
            "  Source File Name : boot.bin\t-\n"
            "  Transfer Type : octet\t-\n"
            "  Option : blksize = 1432\t-\n"
            "count=0\n");
  Bytes write = read;
  write[1] = 2;
  write[3] = 9;  // a tab in the file name shows as its escape
  // The opcode alone switches the label from Source to Destination. The expected literal stands
  // for two backslashes and a t, which is how the tab appears in the dump.
  ExpectLinesInOrder(Layer(decode::DecodeTFTP, write),
                     {"  Operation Code : 0x0002 ( 2 ) Write Request\t-",
                      "  Destination File Name : b\\\\tot.bin\t-"});
  // A name without its NUL runs to the frame's end: empty mode, no option.
  EXPECT_EQ(Layer(decode::DecodeTFTP, {0, 1, 'a', 'b'}),
            "TFTP ( Trivial File Transfer Protocol )\t[42,46) L=3\n"
            "  Operation Code : 0x0001 ( 1 ) Read Request\t-\n"
            "  Source File Name : ab\t-\n"
            "  Transfer Type : \t-\n"
            "count=0\n");
  // An option name without a value; an option acknowledgement cut after its opcode.
  ExpectLinesInOrder(Layer(decode::DecodeTFTP, {0, 6, 't', 's', 'i', 'z', 'e'}),
                     {"  Option : tsize = \t-"});
  EXPECT_EQ(Layer(decode::DecodeTFTP, {0, 6}),
            "TFTP ( Trivial File Transfer Protocol )\t[42,44) L=3\n"
            "  Operation Code : 0x0006 ( 6 ) Option Acknowledgement\t-\n"
            "count=0\n");
}

// Data and acknowledgement share a layout: the block number in bytes 2 and 3, then whatever is
// left of the frame as data, given as a size and not as contents. An error has its number and a
// text in the same places.
TEST(TftpDecoder, DataAckErrorAndUnknown) {
  Bytes data = {0, 3, 0, 1};
  // Keeps the four header bytes and fills up to 516, so the remaining size must come out as 516 -
  // 4 = 512.
  data.resize(4 + 512, 0x55);
  ExpectLinesInOrder(Layer(decode::DecodeTFTP, data),
                     {"  Block No : (1 ) \t-", "  Data : (512 bytes) \t-"});
  // An acknowledgement gets a Data line too, with 4 - 4 = 0 bytes. In the two-byte case after it
  // the same sum is 2 - 4, which would wrap to 65,534 in an unsigned 16-bit number.
  ExpectLinesInOrder(Layer(decode::DecodeTFTP, {0, 4, 0, 7}),
                     {"  Operation Code : 0x0004 ( 4 ) Acknowledgement\t-", "  Block No : (7 ) \t-",
                      "  Data : (0 bytes) \t-"});
  // An acknowledgement cut right after its opcode: block 0, and no bytes rather than 65,534.
  ExpectLinesInOrder(Layer(decode::DecodeTFTP, {0, 4}),
                     {"  Block No : (0 ) \t-", "  Data : (0 bytes) \t-"});
  Bytes error = {0, 5, 0, 1};
  for (char c : std::string_view("File not found")) error.push_back(static_cast<uint8_t>(c));
  error.push_back(0);
  ExpectLinesInOrder(Layer(decode::DecodeTFTP, error),
                     {"  Error No : (1 ) \t-", "  Error Message : File not found\t-"});
  // Opcode 0, opcode 7 and no bytes at all. In the last one the frame ends at the offset where
  // decoding starts, and the opcode is expected to read as 0.
  for (const Bytes& unknown : {Bytes{0, 0, 1}, Bytes{0, 7, 'x', 0}, Bytes{}}) {
    const std::string dump = Layer(decode::DecodeTFTP, unknown);
    // Starts inside the opcode line and looks for another indented line: none may follow, whatever
    // bytes are left. The count line is not indented, so it does not trip the check.
    EXPECT_EQ(dump.find("\n  ", dump.find("Operation Code") + 1), std::string::npos) << dump;
    EXPECT_NE(dump.find(unknown.size() < 2 ? "0x0000 ( 0 ) Unknown" : "Unknown"), std::string::npos)
        << dump;
  }
}

// Calls the decoder by hand rather than through Layer, since it checks the number of nodes in the
// model and not the text.
TEST(TftpDecoder, HostileTextsEndAtTheFrame) {
  // A long run of option names without values or NULs, and many empty texts: every loop moves on.
  Bytes request = {0, 1};
  request.resize(2 + 3000, 0);
  decode::DecodeModel model;
  const Bytes frame = Behind(request);
  const decode::FrameReader reader(frame);
  decode::DecodeState state;
  decode::DecodeTFTP({reader, model, state, kPayload, 3, 0, 0});
  // Layer, opcode, file name and mode make four nodes. An option here takes two bytes, the NUL of
  // its name and that of its value, so 3000 bytes hold at most 1500 options. This is an upper
  // bound: stopping earlier passes, while adding nodes without consuming bytes exceeds it.
  EXPECT_LE(model.NodeCount(), 2 + 2 + 1500);
  Bytes noNul = {0, 6};
  // One text of 3000 characters with no NUL, so only the frame's end can stop the scan.
  noNul.resize(2 + 3000, 'a');
  decode::DecodeModel other;
  const Bytes long_frame = Behind(noNul);
  const decode::FrameReader longReader(long_frame);
  decode::DecodeTFTP({longReader, other, state, kPayload, 0, 0, 0});
  // Layer, opcode and a single option whose name takes up the rest of the frame; no further option
  // may follow it.
  EXPECT_EQ(other.NodeCount(), 3);
}

}  // namespace
