// The leaf decoders above IPv4 of SCTP, ICMPv6, IP payload compression, IGRP, VRRP, RSVP, ST,
// PGM, NARP, MTP and SDRP: each over the bytes its lines read and one byte short of its size test,
// then their own cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/decode/ipv4_frames.h"

namespace {

using namespace decodetest;

// Puts a payload behind an IPv4 header, decodes the frame in process, and matches the dump either
// in full from the layer's title on or by chosen lines. One table drives the full comparison at
// and just below each size test; later tests cover name lookups, length fields that are printed
// but not followed, and reads past the frame's end. Behind the plain 20-byte IPv4 header a payload
// starts at byte 34, so an expected range is 34 plus the offset in the payload.
struct MinimumCase {
  uint8_t protocol;
  size_t minimum;     // bytes of the size test
  bool besideTitle;   // where the malformed line stands
  Bytes payload;      // every byte the lines read (at least the minimum)
  std::string layer;  // the whole layer at the minimum (the count stays IPv4's 15)
};

// The name goes in twice, with "an" before it whatever it is. The indent and the closing tab and
// dash are left to the caller, because the indent differs between decoders.
std::string MalformedText(const std::string& name) {
  return "[ Malformed " + name + " packet. Remaining bytes don't fit an " + name +
         " packet. Possibly due to bad decoding ]";
}

TEST(IpPayloadDecoders, AtTheirMinimumAndOneByteShort) {
  // The layer text is compared whole, so each blank and tab counts. ST's 0xF5 is 1111 0101, read
  // as D 1, Priority 7 and Reserved 5. VRRP needs 20 bytes, yet its layer ends at 50 and not 54:
  // 34 + 8 fixed bytes + one 4-byte address + 4 bytes of authentication data. NARP passes its test
  // with 8 bytes, but its lines read 17.
  const MinimumCase cases[] = {
      {132,
       16,
       true,
       {0x13, 0x88, 0x00, 0x50, 0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x34, 0x56, 0x78, 0x0C, 0x03, 0x00,
        0x10},
       "SCTP ( Stream Control Transmission Protocol )\t[34,50) L=3\n"
       "  Source Port          : 0x1388 ( 5000 ) \t[34,36) #15\n"
       "  Destination Port     : 0x0050 ( 80 ) \t[36,38) #16\n"
       "  Verification Tag     : 0xFFFFFFFF ( 4294967295 ) \t[38,42) #17\n"
       "  Checksum             : 0x12345678 ( 305419896 ) \t[42,46) #18\n"
       "  Chunk\t[46,50) #19\n"
       "    Type           : 0x0C ( 12 )  Reserved for Explicit Congestion Notification Echo\t[46,47)\n"
       "    Flags          : 0x03 ( 3 ) \t[47,48)\n"
       "    Chunk Length   : 0x0010 ( 16 ) \t[48,50)\n"
       "    Data\t[50,50)\n"},
      {58,
       4,
       false,
       {128, 0, 0xAB, 0xCD},
       "ICMPv6 ( Internet Control Message Protocol for IPv6)\t[34,38) L=3\n"
       "  Type               : 0x80 ( 128 ) Echo request\t[34,35) #15\n"
       "  Code               : 0x00 ( 0 ) \t[35,36) #16\n"
       "  CheckSum           : 0xABCD ( 43981 ) \t[36,38) #17\n"},
      {108,
       4,
       true,
       {4, 1, 0x12, 0x34},
       "IPPCP ( IP Payload Compression Protocol )\t[34,38) L=3\n"
       "  Next Header          : 0x04 ( 4 ) \t[34,35) #15\n"
       "  Flags                : 0x01 ( 1 ) \t[35,36) #16\n"
       "  CPI                  : 0x1234 ( 4660 ) \t[36,38) #17\n"
       "  Data\t[38,38) #18\n"},
      {9,
       12,
       false,
       {0x11, 0x05, 0x00, 0x64, 0, 3, 0, 2, 0, 1, 0xAB, 0xCD},
       "IGRP (The Interior Gateway Routing Protocol)\t[34,46) L=3\n"
       "  Version              : 0x0001 ( 1 ) \t[34,35) #15\n"
       "  Opcode               : 0x0001 ( 1 ) Update\t[34,35) #16\n"
       "  Edition              : 0x0005 ( 5 ) \t[35,36) #17\n"
       "  ASystem              : 0x0064 ( 100 ) \t[36,38) #18\n"
       "  Ninterior            : 0x0003 ( 3 ) \t[38,40) #19\n"
       "  Nsystem              : 0x0002 ( 2 ) \t[40,42) #20\n"
       "  Nexterior            : 0x0001 ( 1 ) \t[42,44) #21\n"
       "  Checksum             : 0xABCD ( 43981 ) \t[44,46) #22\n"
       "  Data\t[46,46) #23\n"},
      {112,
       20,
       false,
       {0x21, 7, 100, 1, 1, 1, 0, 0x0F, 10, 0, 0, 1, 0x80, 0, 0, 1, 0, 0, 0, 0},
       "VRRP ( Virtual Router Redundancy Protocol )\t[34,50) L=3\n"
       "  Version               : 0x02 ( 2 ) \t[34,35)\n"
       "  Type                  : 0x01 ( 1 ) \t[34,35)\n"
       "  VRID                  : 0x07 ( 7 ) \t[35,36)\n"
       "  Priority              : 0x64 ( 100 ) \t[36,37)\n"
       "  IPAddressCount        : 0x01 ( 1 ) \t[37,38)\n"
       "  AuthenticationType    : 0x01 ( 1 ) \t[38,39)\n"
       "  AdvertisementInterval : 0x01 ( 1 ) \t[39,40)\n"
       "  Checksum              : 0x000F ( 15 ) \t[40,42)\n"
       "  IP Address            : 10.0.0.1\t[42,46)\n"
       "  AuthenticationData    : 2147483649\t[46,50)\n"},
      {46,
       8,
       false,
       {0x10, 1, 0xAB, 0xCD, 64, 0, 0, 8},
       "RSVP\t[34,42) L=3\n"
       "  Version              : 0x01 ( 1 ) \t[34,35)\n"
       "  Flags                : 0x00 ( 0 ) \t[34,35)\n"
       "  Message Type         : 0x01 ( 1 ) \t[35,36)\n"
       "  Checksum             : 0xABCD ( 43981 ) \t[36,38)\n"
       "  TTL                  : 0x40 ( 64 ) \t[38,39)\n"
       "  Reserved             : 0x00 ( 0 ) \t[39,40)\n"
       "  Length               : 0x0008 ( 8 ) \t[40,42)\n"
       "  Data\t[42,42)\n"},
      {5,
       12,
       true,
       {0x5F, 0xF5, 0, 12, 0xAB, 0xCD, 0, 1, 10, 0, 0, 9},
       "ST ( Internet Stream Protocol )\t[34,46) L=3\n"
       "  ST                   : 5\t[34,35) #15\n"
       "  Version              : 15\t[34,35) #16\n"
       "  D                    : 1\t[35,36) #17\n"
       "  Priority             : 7\t[35,36) #18\n"
       "  Reserved             : 5\t[35,36) #19\n"
       "  Total Bytes          : 0x000C ( 12 ) \t[36,38) #20\n"
       "  Header Checksum      : 0xABCD ( 43981 ) \t[38,40) #21\n"
       "  Unique ID            : 0x0001 ( 1 ) \t[40,42) #22\n"
       "  Origin IP            : 10.0.0.9\t[42,46) #23\n"
       "  Data\t[46,46) #24\n"},
      {113,
       16,
       true,
       {0, 1, 0, 2, 3, 4, 0, 5, 0, 1, 0, 0, 0, 0x0A, 0x01, 0x23},
       "PGM ( Pragmatic General Multicast )\t[34,50) L=3\n"
       "  Source Port          : 0x0001 ( 1 ) \t[34,36) #15\n"
       "  Destination Port     : 0x0002 ( 2 ) \t[36,38) #16\n"
       "  Flags                : 0x03 ( 3 ) \t[38,39) #17\n"
       "  Options              : 0x04 ( 4 ) \t[39,40) #18\n"
       "  Checksum             : 0x0005 ( 5 ) \t[40,42) #19\n"
       "  Globle Source ID     : 0x00010000000A\t[42,48) #20\n"
       "  TSDU Length          : 0x0123 ( 291 ) \t[48,50) #21\n"
       "  Data\t[50,50) #22\n"},
      {54,
       8,
       true,
       {1, 2, 0xAB, 0xCD, 3, 4, 1, 2, 10, 0, 0, 1, 10, 0, 0, 2, 8},
       "NARP ( NBMA Address Resolution Protocol )\t[34,51) L=3\n"
       "  Version                : 0x01 ( 1 ) \t[34,35) #15\n"
       "  Hop Count              : 0x02 ( 2 ) \t[35,36) #16\n"
       "  Checksum               : 0xABCD ( 43981 ) \t[36,38) #17\n"
       "  Type                   : 0x03 ( 3 ) \t[38,39) #18\n"
       "  Code                   : 0x04 ( 4 ) \t[39,40) #19\n"
       "  Reserved               : 0x102 ( 258 ) \t[40,42) #20\n"
       "  Destination IP Address : 10.0.0.1\t[42,46) #21\n"
       "  Source IP Address      : 10.0.0.2\t[46,50) #22\n"
       "  Length                 : 0x08 ( 8 ) \t[50,51) #23\n"
       "  Data\t[51,51) #24\n"},
      {92,
       8,
       true,
       {0, 1, 0, 2, 0, 8, 0xAB, 0xCD},
       "MTP ( Multicast Transport Protocol )\t[34,42) L=3\n"
       "  Destination Port     : 0x0001 ( 1 ) \t[34,36) #15\n"
       "  Source Port          : 0x0002 ( 2 ) \t[36,38) #16\n"
       "  Length               : 0x0008 ( 8 ) \t[38,40) #17\n"
       "  Checksum             : 0xABCD ( 43981 ) \t[40,42) #18\n"
       "  Data\t[42,42) #19\n"},
      {42,
       20,
       true,
       {0xFF, 1, 2, 3, 0xFF, 0, 0, 1, 0, 0, 0, 2, 0xC0, 0xA8, 0, 0, 16, 5, 6, 7},
       "SDRP ( Source Demand Routing Protocol )\t[34,54) L=3\n"
       "  Version                    : 7\t[34,35) #15\n"
       "  Data/Control flag          : 1\t[34,35) #16\n"
       "  Loose/Strict Source Route  : 1\t[34,35) #17\n"
       "  Probe Indicator            : 1\t[34,35) #18\n"
       "  Hop Count                  : 0x01 ( 1 ) \t[35,36) #19\n"
       "  Source route protocol type : 0x02 ( 2 ) \t[36,37) #20\n"
       "  Payload protocol type      : 0x03 ( 3 ) \t[37,38) #21\n"
       "  Source Route Identifier    : 0xFF000001 ( 4278190081 ) \t[38,42) #22\n"
       "  Target Router              : 0x00000002 ( 2 ) \t[42,46) #23\n"
       "  Prefix                     : 0xC0A80000 ( 3232235520 ) \t[46,50) #24\n"
       "  Prefix Length              : 0x10 ( 16 ) \t[50,51) #25\n"
       "  Notification Code          : 0x05 ( 5 ) \t[51,52) #26\n"
       "  Source Route Length        : 0x06 ( 6 ) \t[52,53) #27\n"
       "  Next Hop Pointer           : 0x07 ( 7 ) \t[53,54) #28\n"
       "  Data\t[54,54) #29\n"},
  };
  // One name for each row above, in the same order. The trailing blank in "IGRP " belongs to the
  // expected text: it puts two blanks before "packet", and the comparison is exact.
  const std::vector<std::string> names = {"SCTP", "ICMPv6", "IPPCP", "IGRP ", "VRRP", "RSVP",
                                          "ST",   "PGM",    "NARP",  "MTP",   "SDRP"};
  // The loop uses one index for both tables, so a row added to just one of them has to stop the
  // test here.
  ASSERT_EQ(std::size(cases), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const MinimumCase& c = cases[i];
    // The cut below takes minimum - 1 bytes from the front, which a shorter payload could not
    // supply.
    ASSERT_GE(c.payload.size(), c.minimum) << names[i];
    // The text before the first tab, such as "RSVP", finds the layer in both dumps: a malformed
    // packet keeps its title and shows a dash for the range.
    const std::string title = c.layer.substr(0, c.layer.find('\t'));
    // The count line follows the layer at once. Lines may be numbered as far as #29, for SDRP,
    // without raising the count that IPv4 left at 15.
    EXPECT_EQ(DumpFrom(DumpOfFrame(Ipv4Frame(c.protocol, c.payload)), title),
              c.layer + "count=15\n");
    const std::string malformed = (c.besideTitle ? "" : "  ") + MalformedText(names[i]) + "\t-\n";
    // Behind four option bytes, so that IPv4's own 24-byte test passes for the shortest.
    const Bytes cut(c.payload.begin(), c.payload.begin() + static_cast<long>(c.minimum) - 1);
    // 0x46 means six words, a 24-byte header with room for the options. ICMPv6 is cut to 3 bytes:
    // 20 + 3 = 23 would fail IPv4's test, while 24 + 3 = 27 passes. The options add a numbered
    // line of their own, so the count is 16 here.
    const Ipv4Header withOptions =
        Ipv4Header().First(0x46).Protocol(c.protocol).Options({1, 1, 1, 0});
    // The count must come right after the malformed line, so a decoder has to test the size before
    // it writes any field.
    EXPECT_EQ(DumpFrom(DumpOfFrame(Ipv4Frame(withOptions, cut)), title),
              title + "\t- L=3\n" + malformed + "count=16\n");
  }
}

}  // namespace

namespace {

// Runs from the title to the end of the dump, count line included. The title may be given by its
// beginning alone, as "NARP" is below.
std::string LayerOf(uint8_t protocol, const Bytes& payload, const std::string& title) {
  return DumpFrom(DumpOfFrame(Ipv4Frame(protocol, payload)), title);
}

TEST(IpPayloadDecoders, NamesAndDefaults) {
  struct Case {
    uint8_t protocol;
    Bytes payload;
    std::string line;
  };
  const Bytes sctpHeader = {0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  // Adds a 4-byte chunk header (type, zero flags, length 4) to a copy of the 12-byte common
  // header. That makes exactly the 16 bytes SCTP needs and puts the type at 34 + 12 = 46.
  auto sctp = [&](uint8_t type) {
    Bytes p = sctpHeader;
    p.insert(p.end(), {type, 0, 0, 4});
    return p;
  };
  // SCTP names 14 but not 15, and ICMPv6 has a gap at 141 between the named 138 and 147. Both
  // print "Not defined" there, while IGRP leaves the name of opcode 3 empty. The blank after
  // "Router Renumbering" is part of the output. NARP's Reserved prints at least two hex digits,
  // hence 0x00 here and 0x102 for 258 above. 0x80000000 must not print as a negative number.
  // SDRP's 0x03 shows that the Probe Indicator is not read from the two lowest bits, which 0xFF
  // could not tell.
  const Case cases[] = {
      {132, sctp(14), "    Type           : 0x0E ( 14 ) Shutdown Complete\t[46,47)"},
      {132, sctp(15), "    Type           : 0x0F ( 15 ) Not defined\t[46,47)"},
      {132, sctp(255), "    Type           : 0xFF ( 255 ) Not defined\t[46,47)"},
      {132, sctp(0), "    Type           : 0x00 ( 0 ) Payload Data\t[46,47)"},
      {58, {1, 0, 0, 0}, "  Type               : 0x01 ( 1 ) Destination unreachable.\t[34,35) #15"},
      {58, {141, 0, 0, 0}, "  Type               : 0x8D ( 141 ) Not defined\t[34,35) #15"},
      {58, {138, 0, 0, 0}, "  Type               : 0x8A ( 138 ) Router Renumbering \t[34,35) #15"},
      {58,
       {147, 0, 0, 0},
       "  Type               : 0x93 ( 147 ) Mobile Prefix Advertisement\t[34,35) #15"},
      {9,
       {0x13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "  Opcode               : 0x0003 ( 3 ) \t[34,35) #16"},
      {9,
       {0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "  Opcode               : 0x0002 ( 2 ) Request\t[34,35) #16"},
      {54, {0, 0, 0, 0, 0, 0, 0, 0}, "  Reserved               : 0x00 ( 0 ) \t[40,42) #20"},
      {42,
       {0x00, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "  Target Router              : 0x80000000 ( 2147483648 ) \t[42,46) #23"},
      {42,
       {0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "  Probe Indicator            : 0\t[34,35) #18"},
  };
  for (const Case& c : cases)
    ExpectLinesInOrder(DumpOfFrame(Ipv4Frame(c.protocol, c.payload)), {c.line});
}

// The SCTP payload has 36 bytes, so Chunk and Data run to 34 + 36 = 70, although a chunk length of
// 16 counted from byte 46 would end at 62.
TEST(IpPayloadDecoders, LinesToTheFrameEndIgnoreLengthFields) {
  // Only the first SCTP chunk is decoded; the second falls into Data.
  ExpectLinesInOrder(
      DumpOfFrame(Ipv4Frame(132, {0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 16, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 4})),
      {"SCTP ( Stream Control Transmission Protocol )\t[34,70) L=3", "  Chunk\t[46,70) #19",
       "    Data\t[50,70)"});
  // ICMPv6 with a body still ends at its four-byte header.
  ExpectLinesInOrder(DumpOfFrame(Ipv4Frame(58, {128, 0, 0, 0, 0, 1, 0, 1, 9, 9})),
                     {"ICMPv6 ( Internet Control Message Protocol for IPv6)\t[34,38) L=3"});
  // Both extremes of the RSVP length must give the same ranges: 8 header bytes and 3 of body put
  // Data at [42,45), whether the field says 0 or 65535.
  for (const uint16_t length : {uint16_t{0}, uint16_t{0xFFFF}}) {
    ExpectLinesInOrder(
        DumpOfFrame(Ipv4Frame(46, {0x10, 1, 0, 0, 64, 0, static_cast<uint8_t>(length >> 8),
                                   static_cast<uint8_t>(length), 1, 2, 3})),
        {"RSVP\t[34,45) L=3", "  Data\t[42,45)"});
  }
}

// A NARP frame that ends after the fixed part: the addresses and the length byte read as zeros
// and their ranges, like the Data line's, stop at the frame's end.
TEST(IpPayloadDecoders, EightByteNarpClampsItsRanges) {
  // Eight bytes just pass the size test, and the frame ends at 34 + 8 = 42. The lines after
  // Reserved would reach 51 in a full message; here they are still written and keep their numbers,
  // #21 to #24.
  EXPECT_EQ(LayerOf(54, {1, 2, 0, 0, 3, 4, 0, 0}, "NARP"),
            "NARP ( NBMA Address Resolution Protocol )\t[34,42) L=3\n"
            "  Version                : 0x01 ( 1 ) \t[34,35) #15\n"
            "  Hop Count              : 0x02 ( 2 ) \t[35,36) #16\n"
            "  Checksum               : 0x0000 ( 0 ) \t[36,38) #17\n"
            "  Type                   : 0x03 ( 3 ) \t[38,39) #18\n"
            "  Code                   : 0x04 ( 4 ) \t[39,40) #19\n"
            "  Reserved               : 0x00 ( 0 ) \t[40,42) #20\n"
            "  Destination IP Address : 0.0.0.0\t[42,42) #21\n"
            "  Source IP Address      : 0.0.0.0\t[42,42) #22\n"
            "  Length                 : 0x00 ( 0 ) \t[42,42) #23\n"
            "  Data\t[42,42) #24\n"
            "count=15\n");
}

// The number of address lines follows the count byte and not the bytes present, and the
// authentication data is read right after the last counted address.
TEST(IpPayloadDecoders, VrrpWalksItsCountAndTakesNoSlots) {
  Bytes header = {0x21, 1, 100, 0, 1, 1, 0, 0};
  struct Case {
    uint8_t count;
    std::vector<std::string> lines;
  };
  // Four tens and eight zeros follow the header. With count 0 the tens are the authentication
  // data, 0x0A0A0A0A = 168430090; with count 1 they are the address, and the data is the zeros
  // behind it.
  const Case cases[] = {
      {0,
       {"  Checksum              : 0x0000 ( 0 ) \t[40,42)",
        "  AuthenticationData    : 168430090\t[42,46)", "count=15"}},
      {1,
       {"  IP Address            : 10.10.10.10\t[42,46)", "  AuthenticationData    : 0\t[46,50)"}},
      // 255 addresses in a 20-byte message: the ones past the frame read 0.0.0.0 with empty
      // ranges at its end, and lines past the layer's 100 fields have no range at all.
      {255,
       {"  IP Address            : 10.10.10.10\t[42,46)",
        "  IP Address            : 0.0.0.0\t[54,54)", "  IP Address            : 0.0.0.0\t-",
        "  AuthenticationData    : 0\t-", "count=15"}},
  };
  for (const Case& c : cases) {
    Bytes payload = header;
    payload[3] = c.count;
    // Twelve more bytes bring the message to the 20 of the size test, whatever its count says.
    payload.insert(payload.end(), {10, 10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0});
    const Bytes frame = Ipv4Frame(112, payload);
    decode::DecodeModel model;
    decode::DecodeFrame(FrameText(frame), model);
    EXPECT_TRUE(ModelInvariantFaults(model).empty());
    const std::string dump = DumpOf(model, true);
    ExpectLinesInOrder(dump, c.lines);
    EXPECT_EQ(model.Count(), 15);
    // Slot 15 is the first after IPv4's 0 to 14, so a numbered VRRP line would show up here. int{}
    // makes the message print a number and not a character.
    EXPECT_EQ(model.FieldNode(15), decode::kNoNode) << int{c.count};
    const decode::NodeId title = model.LayerNode(3);
    // Eight fixed lines, the addresses and the authentication data: 264 children for a count of
    // 255, so lines are still added once the ranges have run out.
    EXPECT_EQ(model.ChildCount(title), 8 + c.count + 1);
    // The layer ends with the authentication data, capped at the frame's 54 bytes: 46 for count 0,
    // 50 for count 1, and for 255 the sum 42 + 1020 + 4 = 1066 is cut to 54.
    EXPECT_EQ(model.LayerRange(3).end, std::min<uint64_t>(42 + 4u * c.count + 4, frame.size()));
  }
}

}  // namespace
