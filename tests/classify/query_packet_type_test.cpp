// QueryPacketType and AnalysisPacket through the shared library, one row per kind of frame.
#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "classify/pktinfo.h"
#include "tests/classify/frame_builder.h"

namespace {

using testframes::Frame;
using Codes = std::array<int, 5>;  // FrameFormat, NetworkType, UpperProtocol, VLAN, MPLS

// Gives the fields in the column order of kCases, so a record compares with a row in one step.
Codes CodesOf(const PacketType_T& t) {
  return {t.FrameFormat, t.NetworkType, t.UpperProtocol, t.VlanTagged, t.MplsLabelled};
}

struct Case {
  const char* name;
  Frame frame;
  // The record starts zeroed, so a 0 here can also mean that the parsers never reached the field.
  Codes codes;
  // False means that the frame ended before a header that was needed. The codes found up to that
  // point are still expected in the record.
  bool result;
};

// GoogleTest finds this overload through the argument's type and prints the row's name on failure
// instead of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The Ethernet header is 14 bytes and the plain IPv4 header 20, so whatever a row adds next starts
// at offset 34.
Frame Ipv4Frame(uint8_t protocol) { return Frame().Ethernet(0x0800).Ipv4(protocol); }
// Padding to 60 bytes, the least an Ethernet frame holds without its checksum, keeps the transport
// header whole, so these rows depend on the ports alone.
Frame Tcp(uint16_t source, uint16_t destination) {
  return Ipv4Frame(6).Ports(source, destination).PadTo(60);
}
// Source port 1024 has no code of its own, so the destination decides the upper code.
Frame Udp(uint16_t destination) { return Ipv4Frame(17).Ports(1024, destination).PadTo(60); }

// The two bytes after the addresses choose the branch. Above 1500 they are a type and give format
// 1; 1500 (0x05DC) and below are a length, and the next two bytes decide: FFFF gives 5, E0E0 gives
// 3, AAAA gives 2 and other pairs 4. Destination ports name the upper protocol, so port 80 as
// destination gives 7 but as source just 1. Behind options the header length counts: 6 words are
// 24 bytes, which moves the ports to offset 38. The 23-byte row leaves 9 bytes of IPv4, one short
// of the protocol number.
const Case kCases[] = {
    {"fifteen_bytes_not_classified", Frame().Ethernet(0x0800).U8(0x45), {0, 0, 0, 0, 0}, false},
    {"sixteen_byte_ipv4_too_short_for_header",
     Frame().Ethernet(0x0800).U16(0x4500),
     {1, 1, 0, 0, 0},
     false},
    {"ipv4_23_bytes", Frame().Ethernet(0x0800).Fill(9, 0x45), {1, 1, 0, 0, 0}, false},
    {"tcp_to_http", Tcp(1025, 80), {1, 1, 7, 0, 0}, true},
    {"tcp_from_http", Tcp(80, 1025), {1, 1, 1, 0, 0}, true},
    {"tcp_to_ftp", Tcp(1025, 21), {1, 1, 8, 0, 0}, true},
    {"tcp_to_smtp", Tcp(1025, 25), {1, 1, 1, 0, 0}, true},
    {"tcp_header_of_3_bytes", Ipv4Frame(6).U16(1025).U8(0), {1, 1, 1, 0, 0}, false},
    {"tcp_behind_options",
     Frame().Ethernet(0x0800).Ipv4(6, 6).Ports(1025, 80).PadTo(60),
     {1, 1, 7, 0, 0},
     true},
    {"udp_to_dhcp_server", Udp(67), {1, 1, 6, 0, 0}, true},
    {"udp_to_dhcp_client", Udp(68), {1, 1, 9, 0, 0}, true},
    {"udp_to_rip", Udp(520), {1, 1, 5, 0, 0}, true},
    {"udp_header_of_3_bytes", Ipv4Frame(17).U16(1025).U8(2), {1, 1, 9, 0, 0}, false},
    {"icmp", Ipv4Frame(1).PadTo(60), {1, 1, 2, 0, 0}, true},
    {"igmp", Ipv4Frame(2).PadTo(60), {1, 1, 3, 0, 0}, true},
    {"ospf", Ipv4Frame(89).PadTo(60), {1, 1, 4, 0, 0}, true},
    {"esp", Ipv4Frame(50).PadTo(60), {1, 1, 0, 0, 0}, true},
    {"type_1501", Frame().Ethernet(0x05DD).PadTo(60), {1, 0, 0, 0, 0}, true},
    {"length_1500", Frame().Ethernet(0x05DC).Llc(0x42, 0x42).PadTo(60), {4, 0, 0, 0, 0}, true},
    {"arp", Frame().Ethernet(0x0806).PadTo(60), {1, 4, 0, 0, 0}, true},
    {"ipx_type", Frame().Ethernet(0x8137).PadTo(60), {1, 3, 0, 0, 0}, true},
    {"ipv6", Frame().Ethernet(0x86DD).PadTo(60), {1, 2, 0, 0, 0}, true},
    {"pause", Frame().Ethernet(0x8808).PadTo(60), {1, 5, 0, 0, 0}, true},
    {"other_type", Frame().Ethernet(0x9000).PadTo(60), {1, 0, 0, 0, 0}, true},
    {"vlan_icmp", Frame().Ethernet(0x8100).Vlan(0x0800).Ipv4(1).PadTo(64), {1, 1, 2, 1, 0}, true},
    {"vlan_tcp_to_http",
     Frame().Ethernet(0x8100).Vlan(0x0800).Ipv4(6).Ports(1, 80).PadTo(64),
     {1, 1, 7, 1, 0},
     true},
    {"vlan_ipv6", Frame().Ethernet(0x8100).Vlan(0x86DD).PadTo(64), {1, 0, 0, 1, 0}, true},
    {"vlan_arp", Frame().Ethernet(0x8100).Vlan(0x0806).PadTo(64), {1, 4, 0, 1, 0}, true},
    {"vlan_ipx", Frame().Ethernet(0x8100).Vlan(0x8137).PadTo(64), {1, 3, 0, 1, 0}, true},
    {"vlan_llc_ipx",
     Frame().Ethernet(0x8100).Vlan(100).Llc(0xE0, 0xE0).PadTo(64),
     {3, 3, 0, 1, 0},
     true},
    {"vlan_mpls_rip",
     Frame().Ethernet(0x8100).Vlan(0x8847).Mpls(true).Ipv4(17).Ports(520, 520).PadTo(64),
     {1, 1, 5, 1, 1},
     true},
    {"vlan_tag_cut", Frame().Ethernet(0x8100).U16(0x0064).U8(0x08), {1, 0, 0, 1, 0}, false},
    {"mpls_two_labels_rip",
     Frame().Ethernet(0x8847).Mpls(false).Mpls(true).Ipv4(17).Ports(520, 520).PadTo(64),
     {1, 1, 5, 0, 1},
     true},
    {"mpls_multicast_http",
     Frame().Ethernet(0x8848).Mpls(true).Ipv4(6).Ports(9, 80).PadTo(64),
     {1, 1, 7, 0, 1},
     true},
    {"mpls_without_bottom",
     Frame().Ethernet(0x8847).Mpls(false).Mpls(false).Mpls(false).U8(1),
     {1, 0, 0, 0, 1},
     false},
    {"mpls_ipv4_cut", Frame().Ethernet(0x8847).Mpls(true).Fill(5, 0x45), {1, 1, 0, 0, 1}, false},
    {"raw_8023", Frame().Ethernet(0x0040).U16(0xFFFF), {5, 3, 0, 0, 0}, true},
    {"raw_8023_anything_after",
     Frame().Ethernet(0x0040).U16(0xFFFF).Fill(44, 0xAA),
     {5, 3, 0, 0, 0},
     true},
    {"llc_ipx", Frame().Ethernet(0x0040).Llc(0xE0, 0xE0).PadTo(60), {3, 3, 0, 0, 0}, true},
    {"llc_spanning_tree",
     Frame().Ethernet(0x0026).Llc(0x42, 0x42).PadTo(60),
     {4, 0, 0, 0, 0},
     true},
    {"llc_ip",
     Frame().Ethernet(0x0040).Llc(0x06, 0x06).Ipv4(6).Ports(1, 80).PadTo(60),
     {4, 1, 7, 0, 0},
     true},
    {"llc_ip_cut", Frame().Ethernet(0x0040).Llc(0x06, 0x06).Fill(4, 0x45), {4, 1, 0, 0, 0}, false},
    {"snap_ip",
     Frame().Ethernet(0x0040).Llc(0xAA, 0xAA).Snap(0x0800).Ipv4(17).Ports(1, 67),
     {2, 1, 6, 0, 0},
     true},
    {"snap_arp",
     Frame().Ethernet(0x0040).Llc(0xAA, 0xAA).Snap(0x0806).PadTo(60),
     {2, 4, 0, 0, 0},
     true},
    {"snap_vlan_ip",
     Frame().Ethernet(0x0040).Llc(0xAA, 0xAA).Snap(0x8100).Vlan(0x0800).Ipv4(2).PadTo(64),
     {2, 1, 3, 1, 0},
     true},
    {"snap_mpls_ip",
     Frame().Ethernet(0x0040).Llc(0xAA, 0xAA).Snap(0x8847).Mpls(true).Ipv4(89).PadTo(64),
     {2, 1, 4, 0, 1},
     true},
    {"snap_appletalk",
     Frame().Ethernet(0x0040).Llc(0xAA, 0xAA).Snap(0x809B).PadTo(60),
     {2, 0, 0, 0, 0},
     true},
    {"snap_header_cut", Frame().Ethernet(0x0040).Llc(0xAA, 0xAA).U16(0), {2, 0, 0, 0, 0}, false},
};

class ClassifyFrame : public testing::TestWithParam<Case> {};

TEST_P(ClassifyFrame, GivesCodesAndResult) {
  const Case& c = GetParam();
  // Zeroed for each row, because QueryPacketType may leave fields as they were; see
  // LeavesFieldsUntouchedWhenTooShort.
  PacketType_T type{};
  EXPECT_EQ(QueryPacketType(c.frame.Text(), &type), c.result);
  EXPECT_EQ(CodesOf(type), c.codes);
}

// The row names become part of the test names, so each must be unique and made of letters, digits
// and underscores, or GoogleTest rejects the suite.
INSTANTIATE_TEST_SUITE_P(Frames, ClassifyFrame, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(QueryPacketType, SixtyByteHttpFrameIsTheDocumentedExample) {
  const Frame frame = Tcp(1025, 80);
  // Fixes the size first, so that a change in the helper's padding shows here and not as a
  // puzzling code below.
  ASSERT_EQ(frame.bytes().size(), 60u);
  PacketType_T type{};
  EXPECT_TRUE(QueryPacketType(frame.Text(), &type));
  EXPECT_EQ(CodesOf(type), (Codes{1, 1, 7, 0, 0}));
}

TEST(QueryPacketType, BlanksDoNotMatter) {
  std::string compact;
  for (char c : Tcp(1025, 21).Text()) {
    // Text() puts blanks between the byte pairs; without them the same digits must give the same
    // codes, here 8 for destination port 21.
    if (c != ' ') compact.push_back(c);
  }
  PacketType_T type{};
  EXPECT_TRUE(QueryPacketType(compact, &type));
  EXPECT_EQ(CodesOf(type), (Codes{1, 1, 8, 0, 0}));
}

TEST(QueryPacketType, LowerCaseDigitsAreNotHexDigits) {
  // "aa" decodes to 0xCA, so this is no SNAP header but an LLC frame with DSAP 0xCA.
  const std::string text = Frame().Ethernet(0x0040).Text() + "aa aa 03 00 00 00 08 00";
  // In upper case the same bytes would be a SNAP header carrying IPv4, giving format 2 and network
  // type 1. The result is still true, since an LLC frame with an unknown DSAP needs no further
  // bytes.
  PacketType_T type{};
  EXPECT_TRUE(QueryPacketType(text, &type));
  EXPECT_EQ(CodesOf(type), (Codes{4, 0, 0, 0, 0}));
}

TEST(QueryPacketType, LeavesFieldsUntouchedWhenTooShort) {
  // 9 is a marker that the parsers do not produce. The 14 bytes are below the minimum of 16, so
  // FrameFormat is reset and the other four fields keep their marker.
  PacketType_T type{9, 9, 9, 9, 9};
  EXPECT_FALSE(QueryPacketType(Frame().Ethernet(0x0800).Text(), &type));
  EXPECT_EQ(CodesOf(type), (Codes{0, 9, 9, 9, 9}));
}

TEST(QueryPacketType, NestedTagsThousandsDeepRunOnSmallStack) {
  // Tag -> LLC -> SNAP -> tag ... 12 bytes a round, ending in IPv4/TCP to port 80.
  Frame frame;
  frame.Ethernet(0x8100);
  // Each round has three layers, so a parser that called the next one directly would end up 30,000
  // calls deep. 100 is not above 1500, so after the tag it reads as a length and leads to LLC. The
  // frame is a little over 120,000 bytes, within the limit checked in the next test.
  for (int i = 0; i < 10000; ++i) frame.Vlan(100).Llc(0xAA, 0xAA).Snap(0x8100);
  frame.Vlan(0x0800).Ipv4(6).Ports(1, 80);
  PacketType_T type{};
  EXPECT_TRUE(QueryPacketType(frame.Text(), &type));
  // The format is 2, not the 1 of the outer Ethernet type, because the SNAP layers inside
  // overwrite it.
  EXPECT_EQ(CodesOf(type), (Codes{2, 1, 7, 1, 0}));
}

TEST(QueryPacketType, RefusesTextTooLongForItsBuffer) {
  const std::string longest(255'998, '0');  // an even count of digits: 127,999 bytes
  PacketType_T type{};
  // Blanks aside, the header gives 28 digits, the shortened run 255,970 and the last "0" one more:
  // 255,999 digits, still accepted. Type 0x9000 needs no further parsing, so the result depends on
  // the length alone.
  EXPECT_TRUE(QueryPacketType(Frame().Ethernet(0x9000).Text() + longest.substr(28) + "0", &type));
  EXPECT_EQ(type.FrameFormat, 1);

  PacketType_T refused{};
  // Here the 28 header digits come on top of the full run, 256,026 in all. The text is refused and
  // the record stays zero.
  EXPECT_FALSE(QueryPacketType(Frame().Ethernet(0x9000).Text() + longest, &refused));
  EXPECT_EQ(CodesOf(refused), (Codes{0, 0, 0, 0, 0}));
}

TEST(QueryPacketType, NullRecordIsRefused) {
  // The frame itself is a good one, so the null record is the one reason for the false result.
  EXPECT_FALSE(QueryPacketType(Tcp(1, 80).Text(), nullptr));
}

TEST(AnalysisPacket, NeedsSixteenBytes) {
  // 14 bytes of header and one more make 15, one below the minimum.
  EXPECT_FALSE(AnalysisPacket(Frame().Ethernet(0x0040).U8(0xFF).Text(), 0, 0));
  EXPECT_FALSE(AnalysisPacket("", 7, 9));
  EXPECT_TRUE(AnalysisPacket(Frame().Ethernet(0x0040).U16(0xFFFF).Text(), 0, 0));
  // The two numbers do not affect the verdict, neither here nor with the empty text above.
  EXPECT_TRUE(AnalysisPacket(Frame().Ethernet(0x0040).U16(0xFFFF).Text(), -1, 123456));
  EXPECT_TRUE(AnalysisPacket(Tcp(1, 80).Text(), 0, 0));
  // At 16 bytes the LLC header is cut after its SSAP, and that is still enough.
  EXPECT_TRUE(AnalysisPacket(Frame().Ethernet(0x0040).U16(0xE0E0).Text(), 0, 0));
}

}  // namespace
