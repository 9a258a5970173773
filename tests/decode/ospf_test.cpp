// The OSPF decoder: header, the five packet types with their lists, the LSA header and body
// lines; every walk bounded by the packet's counts and by the frame's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/core/field_text.h"
#include "tests/decode/ipv4_frames.h"

namespace {

using namespace decodetest;

constexpr uint8_t kOspf = 89;
const std::string kTitle = "OSPF ( Open Shortest Path First Routing Protocol)";
// The OSPF header starts at 34; its first line takes slot 15.

void Put16(Bytes& bytes, size_t at, uint32_t value) {
  // Network order, high byte first. Both bytes must already exist, since nothing here grows the
  // vector, and bits above the low 16 are dropped.
  bytes[at] = static_cast<uint8_t>(value >> 8);
  bytes[at + 1] = static_cast<uint8_t>(value);
}

// Header of the given type with Length = the whole packet unless given.
Bytes OspfPacket(uint8_t type, const Bytes& body, int length = -1) {
  // Offsets 2 and 3 are placeholders for Length, and offsets 14 and 15 hold authentication type 0
  // until a test overwrites them. The header is 24 bytes, so a body starts at 58 in the frame.
  Bytes packet = {2, type, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0xAB, 0xCD, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  packet.insert(packet.end(), body.begin(), body.end());
  // This has to follow the insert, because the default Length counts the body: a Hello with one
  // neighbour gives 24 + 24 = 48. Any value from 0 up is written as given, even when it disagrees
  // with the bytes present, which the bounds tests depend on.
  Put16(packet, 2,
        length >= 0 ? static_cast<uint32_t>(length) : static_cast<uint32_t>(packet.size()));
  return packet;
}

// Wraps the packet in an IPv4 frame, decodes it and keeps the dump from the OSPF title on, so
// expected texts need no Ethernet or IPv4 lines. Their slots still count, which is why numbering
// begins at 15.
std::string OspfLayer(const Bytes& packet) {
  return DumpFrom(DumpOfFrame(Ipv4Frame(kOspf, packet)), kTitle);
}

// A 20-byte LSA header: age, options, type, id, router, sequence, checksum, length.
Bytes LsaHeader(uint16_t age, uint8_t options, uint8_t type, uint16_t length) {
  // The zeros at 0 and 18 are filled in by the two Put16 calls. The length is stored unchecked and
  // no body is added, so a caller must append bytes that match it or leave the mismatch on
  // purpose.
  Bytes h = {0, 0, options, type, 10, 0, 0, 1, 2, 2, 2, 2, 0x80, 0, 0, 1, 0x12, 0x34, 0, 0};
  Put16(h, 0, age);
  Put16(h, 18, length);
  return h;
}

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(OspfDecoder, HeaderLines) {
  // Type 7 is none of the five packet types, so the dump stops after the header: eight lines in
  // slots 15 to 22, hence count=23. Expected label text is compared as it stands, spelling and
  // spacing included.
  Bytes packet = OspfPacket(7, {});
  Put16(packet, 14, 3);
  EXPECT_EQ(OspfLayer(packet), kTitle +
                                   "\t[34,58) L=3\n"
                                   "  Version             : 0x02 ( 2 ) \t[34,35) #15\n"
                                   "  Type                : 0x07 ( 7 ) Unkown\t[35,36) #16\n"
                                   "  Length              : 0x0018 ( 24 ) \t[36,38) #17\n"
                                   "  RouterID            : 1.1.1.1\t[38,42) #18\n"
                                   "  AreaID              : 0.0.0.0\t[42,46) #19\n"
                                   "  Checksum            : 0xABCD ( 43981 ) \t[46,48) #20\n"
                                   "  Authentication Type  : 0x0003 ( 3 ) - Reserved\t[48,50) #21\n"
                                   "  Authentication Value : 0x0102030405060708\t[50,58) #22\n"
                                   "count=23\n");
}

TEST(OspfDecoder, SixteenBytesShowTheWholeHeaderClampedToTheFrame) {
  Bytes packet = OspfPacket(7, {});
  // Sixteen bytes end just after the authentication type, at 50 in the frame. The authentication
  // value would cover [50,58), so its range shrinks to [50,50) and its digits read as zeros. The
  // Length field still says 24.
  packet.resize(16);
  ExpectLinesInOrder(
      OspfLayer(packet),
      {kTitle + "\t[34,50) L=3", "  Authentication Type  : 0x0000 ( 0 ) - None\t[48,50) #21",
       "  Authentication Value : 0x0000000000000000\t[50,50) #22", "count=23"});
  // A Hello cut there still shows its fixed lines, read as zeros at the frame's end.
  packet[1] = 1;
  ExpectLinesInOrder(OspfLayer(packet),
                     {"  Network Mask        : 0.0.0.0\t[50,50) #23",
                      "  Backup Designed Router : 0.0.0.0\t[50,50) #29", "count=30"});
  // One byte less and no header line appears: the title and the message have no range, and count
  // stays at 15 because no slot was taken.
  packet.resize(15);
  EXPECT_EQ(OspfLayer(packet), kTitle +
                                   "\t- L=3\n"
                                   "  [ Malformed OSPF packet. Remaining bytes don't fit an OSPF "
                                   "packet. Possibly due to bad decoding ]\t-\n"
                                   "count=15\n");
}

Bytes HelloBody(size_t neighbours) {
  // The 20 fixed bytes are mask, interval 10, options 0x42, priority 1, dead interval 40, then the
  // two designated routers. Each neighbour adds four bytes, and its last byte is its number, so a
  // test can tell which neighbour a line shows.
  Bytes body = {255, 255, 255, 0, 0, 10, 0x42, 1, 0, 0, 0, 40, 10, 0, 0, 1, 10, 0, 0, 2};
  for (size_t k = 0; k < neighbours; ++k) {
    body.insert(body.end(), {10, 1, 0, static_cast<uint8_t>(k + 1)});
  }
  return body;
}

TEST(OspfDecoder, HelloLinesAndNeighbours) {
  // Cutting at the first Network label drops the header lines that HeaderLines already checks. The
  // option bit lines carry no slot number, so seven fixed lines take 23 to 29 and the neighbour
  // takes 30.
  EXPECT_EQ(OspfLayer(OspfPacket(1, HelloBody(1)))
                .substr(OspfLayer(OspfPacket(1, HelloBody(1))).find("  Network")),
            "  Network Mask        : 255.255.255.0\t[58,62) #23\n"
            "  Hello Interval      : 0x000A ( 10 ) \t[62,64) #24\n"
            "  Optional capabilities : 0x42 ( 66 ) \t[64,65) #25\n"
            "    .1.. .... = Opaque - LSA's forwarded\t[64,65)\n"
            "    ..0. .... = No Demand of circuit bit\t[64,65)\n"
            "    ...0 .... = No External Attributes bit\t[64,65)\n"
            "    .... 0... = No NSSA capability\t[64,65)\n"
            "    .... .0.. = No Multicast capability\t[64,65)\n"
            "    .... ..1. = External routing capability\t[64,65)\n"
            "    .... ...0 = No Type of service routing capability\t[64,65)\n"
            "  Router Priority     : 0x01 ( 1 ) \t[65,66) #26\n"
            "  Router Dead Interval: 40 seconds \t[66,70) #27\n"
            "  Designed Router     : 10.0.0.1\t[70,74) #28\n"
            "  Backup Designed Router : 10.0.0.2\t[74,78) #29\n"
            "  Neighbor1            : 10.1.0.1\t[78,82) #30\n"
            "count=31\n");
  struct Case {
    int length;
    size_t carried;  // neighbours the frame holds
    int shown;
  };
  // The number shown is (length - 44) / 4, cut to 30 and to what the frame carries. Length 47
  // leaves 3 bytes and shows none; 48 shows one although two are carried; 168 would give 31 and
  // stops at 30; 65535 is bounded by the three neighbours present.
  const Case cases[] = {{44, 2, 0},    {47, 2, 0},    {48, 2, 1},
                        {168, 40, 30}, {264, 60, 30}, {65535, 3, 3}};
  for (const Case& c : cases) {
    const std::string layer = OspfLayer(OspfPacket(1, HelloBody(c.carried), c.length));
    int shown = 0;
    // Restarting one character past each match makes the search advance, so each neighbour line is
    // counted once.
    for (size_t at = layer.find("  Neighbor"); at != std::string::npos;
         at = layer.find("  Neighbor", at + 1)) {
      ++shown;
    }
    EXPECT_EQ(shown, c.shown) << c.length;
    // Slots 0 to 29 are taken before the list, so each neighbour shown raises the count by one.
    // This catches a slot used up by a neighbour that was not displayed.
    EXPECT_NE(layer.find("count=" + std::to_string(30 + c.shown)), std::string::npos) << layer;
    if (c.shown == 30) {
      EXPECT_NE(layer.find("  Neighbor30            : 10.1.0.30\t"), std::string::npos);
    }
  }
}

TEST(OspfDecoder, DatabaseDescriptionFlagsAndHeaders) {
  struct Case {
    uint8_t flags;
    std::vector<std::string> lines;
  };
  // 0x07 and 0x00 cover both wordings of the three low bits. 0xF8 sets just the five reserved
  // bits, which share one line.
  const Case cases[] = {
      {0x07,
       {"    00000... = Reserved\t[61,62)", "    .....1.. = Initial Bit\t[61,62)",
        "    ......1. = More Message\t[61,62)", "    .......1 = Master\t[61,62)"}},
      {0x00,
       {"    00000... = Reserved\t[61,62)", "    .....0.. = Not Initial Bit\t[61,62)",
        "    ......0. = The Last Message\t[61,62)", "    .......0 = Slave\t[61,62)"}},
      {0xF8, {"    11111... = Reserved\t[61,62)"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected = {"  Interface MTU : 0x05DC ( 1500 ) \t[58,60) #23",
                                         "  Options       : 0x02 ( 2 ) \t[60,61) #24",
                                         "  Flags         : 0x" + decode::HexText(c.flags, 2) +
                                             " ( " + std::to_string(c.flags) + " ) \t[61,62) #25"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    expected.push_back("  Sequence Num  : 0x00000100 ( 256 ) \t[62,66) #26");
    expected.push_back("count=27");
    // The eight-byte body has no LSA header after it, so the list is empty and the count ends at
    // 27.
    ExpectLinesInOrder(OspfLayer(OspfPacket(2, {0x05, 0xDC, 0x02, c.flags, 0, 0, 1, 0})), expected);
  }
  // Length 52: one LSA header, children 12 to 20.
  const Bytes oneHeader = Joined({{0x05, 0xDC, 0x02, 0, 0, 0, 1, 0}, LsaHeader(3600, 0x02, 1, 36)});
  const std::string layer = OspfLayer(OspfPacket(2, oneHeader));
  // The header sits at 66, after 24 bytes of OSPF header and 8 of fixed fields. It takes nine
  // slots, its own title plus eight fields, while the option bit line takes none: 27 + 9 = 36. Age
  // is printed in hex without a 0x prefix, so 3600 reads 0E10.
  ExpectLinesInOrder(
      layer,
      {"  --- LSA Header 1 ---\t[66,86) #27", "  Age           : 0E10 ( 3600 ) \t[66,68) #28",
       "  Options       : 0x02 ( 2 ) \t[68,69) #29",
       "    .... ..1. = External routing capability\t[68,69)",
       "  Type          : 0x01 ( 1 ) - Router Links\t[69,70) #30",
       "  LinkState ID  : 10.0.0.1\t[70,74) #31", "  Advertising Router : 2.2.2.2\t[74,78) #32",
       "  Sequence Num  : 0x80000001 ( 2147483649 ) \t[78,82) #33",
       "  Checksum      : 0x1234 ( 4660 ) \t[82,84) #34",
       "  Length        : 0x0024 ( 36 ) \t[84,86) #35", "count=36"});
}

TEST(OspfDecoder, RequestAndAcknowledgmentLists) {
  const std::string request = OspfLayer(OspfPacket(3, {0, 0, 0, 1, 10, 0, 0, 1, 2, 2, 2, 2}));
  ExpectLinesInOrder(request, {"  --- Link State Request Message 1 ---\t[58,70) #23",
                               "  Link State Type    : 0x00000001 ( 1 ) \t[58,62) #24",
                               "  Link State ID      : 10.0.0.1\t[62,66) #25",
                               "  Advertising Router : 2.2.2.2\t[66,70) #26", "count=27"});
  // A request entry needs 12 bytes. Eleven are one short, so no partial entry is shown and the
  // count stays at the 23 of the bare header.
  EXPECT_NE(OspfLayer(OspfPacket(3, Bytes(11, 0))).find("count=23"), std::string::npos);
  const std::string ack =
      OspfLayer(OspfPacket(5, Joined({LsaHeader(1, 0, 2, 32), LsaHeader(2, 0, 7, 20)})));
  // An acknowledgment carries headers without bodies, so the second one is expected at 78, 20
  // bytes on, although the first states a length of 32. Stepping by that length, as an update
  // does, would miss it.
  ExpectLinesInOrder(ack, {"  --- LSA Header 1 ---\t[58,78) #23",
                           "  Type          : 0x02 ( 2 ) - Network Links\t[61,62) #26",
                           "  --- LSA Header 2 ---\t[78,98) #32",
                           "  Type          : 0x07 ( 7 ) - \t[81,82) #35", "count=41"});
}

TEST(OspfDecoder, LinkStateUpdateBodies) {
  // Router LSA: flags 0x05, one link with two TOS entries, then a second link.
  const Bytes routerBody = {0x05, 0, 0, 2,    10, 0, 0,  1, 10, 0, 0,   2, 3, 2, 0, 10, 1, 0,
                            0,    5, 2, 0x01, 0,  0, 10, 0, 0,  9, 255, 0, 0, 0, 1, 0,  0, 20};
  // The length 56 is the 20-byte header plus the 36 bytes of routerBody, which puts the LSA at
  // [62,118).
  const Bytes router = Joined({LsaHeader(3600, 0x02, 1, 56), routerBody});
  const std::string layer = OspfLayer(OspfPacket(4, Joined({{0, 0, 0, 1}, router})));
  // A link has four lines and each TOS entry two more, so the links take 4 + 4 and 4 slots after
  // slot 34: 35 + 8 + 4 = 47. The second link starts at 106, behind two four-byte TOS entries. A
  // TOS metric is three bytes wide, so 01 00 00 reads as 65536.
  ExpectLinesInOrder(
      layer,
      {"  Number Of LSAs  : 0x00000001 ( 1 )\t[58,62) #23", "  --- LSA Header 1 ---\t[62,118) #24",
       "  Router Type Flag  : 0x05 ( 5 )\t[82,83) #33",
       "    .... .1.. = Endpoint of virtual link\t[82,83)",
       "    .... ..0. = Non AS boundary router\t[82,83)",
       "    .... ...1 = Area border router\t[82,83)",
       "  Number Of Links     : 0x0002 ( 2 ) \t[84,86) #34",
       "  Link ID          :10.0.0.1\t[86,90) #35", "  Link Data        :10.0.0.2\t[90,94) #36",
       "  Link Type        : 0x03 ( 3 )\t[94,95) #37",
       "  Number Of Tos : 2 , Metric : 10\t[95,98) #38", "  -- TOS #1\t[98,102) #39",
       "  Tos   = 1 , Metric : 5\t[98,102)", "  -- TOS #2\t[102,106)",
       "  Tos   = 2 , Metric : 65536\t[102,106)", "  Link ID          :10.0.0.9\t[106,110)",
       "  Number Of Tos : 0 , Metric : 20\t[115,118)", "count=47"});
  struct Case {
    const char* name;
    Bytes lsa;
    std::vector<std::string> lines;
  };
  // Each LSA starts at 62 and its body at 82, with slot 33 as the first body line. A network LSA
  // of 32 holds a mask and (32 - 24) / 4 = 2 routers; with length 23 the mask line still appears
  // but no router does. In the external case the byte 0x80 gives both the type, from its top bit,
  // and the TOS value 128.
  const Case cases[] = {
      {"network LSA of 32",
       Joined({LsaHeader(0, 0, 2, 32), {255, 255, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}}),
       {"  NetworkMask   : 255.255.0.0\t[82,86) #33", "  Attached Router   : 1.1.1.1\t[86,90) #34",
        "  Attached Router   : 2.2.2.2\t[90,94) #35", "count=36"}},
      {"network LSA of 23",
       Joined({LsaHeader(0, 0, 2, 23), {255, 255, 0, 0}}),
       {"  NetworkMask   : 255.255.0.0\t[82,86) #33", "count=34"}},
      {"summary",
       Joined({LsaHeader(0, 0, 3, 28), {255, 0, 0, 0, 0, 1, 0, 0}}),
       {"  Tos   = 0 , Metric : 65536\t[86,90) #34", "count=35"}},
      {"AS external",
       Joined({LsaHeader(0, 0, 5, 36), {0, 0, 0, 0, 0x80, 0, 0, 7, 1, 1, 1, 1, 0, 0, 0, 9}}),
       {"  Exteranl Router Type : 1\t[86,87) #34",
        "  Tos                  : 128 , Metric : 7\t[86,90) #35",
        "  Forwarding Address   : 1.1.1.1\t[90,94) #36",
        "  External Route Tag   : 0.0.0.9\t[94,98) #37", "count=38"}},
      {"router LSA without links",
       Joined({LsaHeader(0, 0, 1, 24), {0, 0, 0, 0}}),
       {"  --- LSA Header 1 ---\t[62,86) #24", "  Number Of Links     : 0x0000 ( 0 ) \t[84,86) #34",
        "count=35"}},
  };
  for (const Case& c : cases) {
    ExpectLinesInOrder(OspfLayer(OspfPacket(4, Joined({{0, 0, 0, 1}, c.lsa}))), c.lines);
  }
  // With a count of zero nothing may follow the count line, so the search text joins that line
  // directly to count=24.
  EXPECT_NE(OspfLayer(OspfPacket(4, {0, 0, 0, 0}))
                .find("  Number Of LSAs  : 0x00000000 ( 0 )\t[58,62) #23\ncount=24"),
            std::string::npos);
}

// An LSA of a type without body lines is passed by its length, so the LSA after it is read
// where it really starts.
TEST(OspfDecoder, UnknownLsaTypesAreSkippedByTheirLength) {
  // The 16 filler bytes would show up as odd values if they were read as a body or a header.
  // Instead the first LSA takes nine slots for its header and the next starts at 62 + 36 = 98.
  const Bytes nssa = Joined({LsaHeader(0, 0, 7, 36), Bytes(16, 0xEE)});
  const Bytes network = Joined({LsaHeader(0, 0, 2, 28), {255, 255, 255, 0, 9, 9, 9, 9}});
  const std::string layer = OspfLayer(OspfPacket(4, Joined({{0, 0, 0, 2}, nssa, network})));
  ExpectLinesInOrder(
      layer, {"  --- LSA Header 1 ---\t[62,98) #24", "  Type          : 0x07 ( 7 ) - \t[65,66) #27",
              "  --- LSA Header 2 ---\t[98,126) #33",
              "  Type          : 0x02 ( 2 ) - Network Links\t[101,102) #36",
              "  Attached Router   : 9.9.9.9\t[122,126)"});
  // A length below 20 still moves on by the header.
  const Bytes tiny = LsaHeader(0, 0, 9, 4);
  // Moving on by the stated 4 would read the second header at 66, inside the first. Its expected
  // start is 62 + 20 = 82.
  ExpectLinesInOrder(
      OspfLayer(OspfPacket(4, Joined({{0, 0, 0, 2}, tiny, network}))),
      {"  --- LSA Header 1 ---\t[62,82) #24", "  --- LSA Header 2 ---\t[82,110) #33"});
}

TEST(OspfDecoder, HostileCountsEndAtTheFrame) {
  // An update claiming 2^32 - 1 LSAs, and a router LSA claiming 65,535 links.
  const Bytes router = Joined({LsaHeader(0, 0, 1, 24), {0, 0, 0xFF, 0xFF}, Bytes(12, 0)});
  // The claimed counts cannot be met by the bytes in this frame, so the walks have to stop at its
  // end.
  const Bytes frame = Ipv4Frame(
      kOspf, OspfPacket(4, Joined({{0xFF, 0xFF, 0xFF, 0xFF}, router, LsaHeader(0, 0, 2, 0xFFFF)})));
  // This one model is decoded into again for the packets below, so the checks there also cover a
  // model that already held a frame.
  decode::DecodeModel model;
  decode::DecodeFrame(FrameText(frame), model);
  EXPECT_TRUE(ModelInvariantFaults(model).empty());
  // The limit of 120 is a ceiling and not an exact count. Following the claimed LSAs or links
  // would go far past it.
  EXPECT_LT(model.NodeCount(), 120);
  // A router link with 255 TOS entries in a short frame, and a Database Description of length
  // 65,535.
  const Bytes tos =
      Joined({LsaHeader(0, 0, 1, 24), {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0}});
  // The first packet claims 255 TOS entries, which would need 1020 bytes. The other two state
  // Length 65535 but carry a single LSA header each, so the list must end with the frame and not
  // with Length.
  for (const Bytes& packet :
       {OspfPacket(4, Joined({{0, 0, 0, 1}, tos})),
        OspfPacket(2, Joined({{0, 0, 0, 0, 0, 0, 0, 0}, LsaHeader(0, 0, 1, 20)}), 65535),
        OspfPacket(5, LsaHeader(0, 0, 1, 20), 65535)}) {
    decode::DecodeFrame(FrameText(Ipv4Frame(kOspf, packet)), model);
    EXPECT_TRUE(ModelInvariantFaults(model).empty());
    EXPECT_LT(model.NodeCount(), 120);
  }
}

}  // namespace
