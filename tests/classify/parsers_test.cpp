// The parser units on their own, at the offsets and frame ends that matter to them.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "classify/parsers.h"
#include "tests/classify/frame_builder.h"

namespace {

using testframes::Frame;
using Codes = std::array<int, 5>;

// The order here is the order of every expected Codes list below: frame format, network type,
// upper protocol, VLAN, MPLS.
Codes CodesOf(const PacketType_T& t) {
  return {t.FrameFormat, t.NetworkType, t.UpperProtocol, t.VlanTagged, t.MplsLabelled};
}

struct Outcome {
  bool verdict;
  Codes codes;
};

// The frame is copied to a buffer of exactly its size so a read past the end is caught.
Outcome RunOn(Parser parser, const std::vector<uint8_t>& bytes, int32_t offset,
              PacketType_T start = {}) {
  std::vector<uint8_t> exact(bytes);
  exact.shrink_to_fit();
  // A test presets fields through start to tell a field the parser clears from one it leaves
  // alone.
  PacketType_T type = start;
  const bool verdict =
      RunParsers(parser, exact.data(), type, offset, static_cast<int32_t>(exact.size()));
  return {verdict, CodesOf(type)};
}

TEST(ParseLlc, SapsAtOrPastTheEndMatchNothing) {
  const std::vector<uint8_t> bytes = {0xAA, 0xAA};
  // Offset 2 equals the size, so it is the first one past the data; 3 and 1000 lie beyond it.
  for (int32_t offset : {2, 3, 1000}) {
    const Outcome run = RunOn(ParseLlc, bytes, offset);
    EXPECT_TRUE(run.verdict) << offset;
    EXPECT_EQ(run.codes, (Codes{4, 0, 0, 0, 0})) << offset;
  }
  // DSAP 0xAA with the SSAP past the end is no SNAP header.
  EXPECT_EQ(RunOn(ParseLlc, bytes, 1).codes, (Codes{4, 0, 0, 0, 0}));
  // DSAP 0xE0 alone still names IPX.
  EXPECT_EQ(RunOn(ParseLlc, {0xE0}, 0).codes, (Codes{3, 3, 0, 0, 0}));
}

TEST(ParseLlc, IpHeaderFollowsTheControlByte) {
  // The LLC header takes three bytes, so the IPv4 header starts at offset 3. Protocol 17 with
  // destination port 520 then gives upper code 5.
  const auto bytes = Frame().Llc(0x06, 0x06).Ipv4(17).Ports(1, 520).bytes();
  const Outcome run = RunOn(ParseLlc, bytes, 0);
  EXPECT_TRUE(run.verdict);
  EXPECT_EQ(run.codes, (Codes{4, 1, 5, 0, 0}));
}

TEST(ParseMpls, NoBottomEntryLeavesNetworkTypeAlone) {
  PacketType_T start{};
  start.NetworkType = 7;
  // Two entries take 8 bytes, and 0 to 3 more never make a third. The filler 0x01 has the
  // bottom-of-stack bit set where a third byte would carry it, so a parser that took a cut entry
  // for a whole one would stop there and go on.
  for (size_t extra : {0u, 1u, 2u, 3u}) {
    auto bytes = Frame().Mpls(false).Mpls(false).Fill(extra, 0x01).bytes();
    const Outcome run = RunOn(ParseMpls, bytes, 0, start);
    EXPECT_FALSE(run.verdict) << extra;
    EXPECT_EQ(run.codes[1], 7) << extra;
  }
}

TEST(ParseMpls, WalksToTheBottomEntry) {
  // Three entries put the IPv4 header at offset 12; destination port 21 gives upper code 8.
  const auto bytes = Frame().Mpls(false).Mpls(false).Mpls(true).Ipv4(6).Ports(1, 21).bytes();
  const Outcome run = RunOn(ParseMpls, bytes, 0);
  EXPECT_TRUE(run.verdict);
  EXPECT_EQ(run.codes, (Codes{0, 1, 8, 0, 0}));
}

TEST(ParseIp, HeaderLengthZeroPutsTransportOnTheIpHeader) {
  // IHL 0: the TCP ports are read from the IPv4 header's first bytes (00 00 = port 0).
  auto bytes = Frame().Ipv4(6).bytes();
  // 0x40 keeps version 4 and sets the header length to 0. Upper code 1 is TCP without a port that
  // has its own code.
  bytes[0] = 0x40;
  EXPECT_EQ(RunOn(ParseIp, bytes, 0).codes, (Codes{0, 0, 1, 0, 0}));
}

TEST(ParseIp, NeedsTenBytes) {
  // The protocol number is the tenth byte of an IPv4 header, so nine bytes end just before it. The
  // preset 3 must come back as 0: the field is cleared even though the parse fails.
  const auto nine = std::vector<uint8_t>(9, 0x45);
  PacketType_T start{};
  start.UpperProtocol = 3;
  const Outcome run = RunOn(ParseIp, nine, 0, start);
  EXPECT_FALSE(run.verdict);
  EXPECT_EQ(run.codes[2], 0);
}

TEST(ParseIp, HeaderLengthPastTheEndFailsInTransport) {
  const auto bytes = Frame().Ipv4(17).bytes();  // IHL 5, no UDP header
  const Outcome run = RunOn(ParseIp, bytes, 0);
  EXPECT_FALSE(run.verdict);
  // Code 9 stays although the verdict is false: UDP is recorded before its missing header is
  // noticed.
  EXPECT_EQ(run.codes[2], 9);
}

TEST(ParseVlan, NeedsFourBytes) {
  PacketType_T start{};
  start.NetworkType = 1;
  // A tag is two bytes of tag control and two of inner type, and here the type is cut in half. The
  // preset network type is cleared all the same.
  const Outcome run = RunOn(ParseVlan, {0x00, 0x64, 0x08}, 0, start);
  EXPECT_FALSE(run.verdict);
  EXPECT_EQ(run.codes[1], 0);
}

TEST(ParseVlan, SecondTagIsAnotherType) {
  // An inner 0x8100 is not followed as a further tag. VlanTagged stays 0 because ParseVlan does
  // not set it; in the SNAP test below it is set on the way in.
  const Outcome run = RunOn(ParseVlan, Frame().Vlan(0x8100).Vlan(0x0800).bytes(), 0);
  EXPECT_TRUE(run.verdict);
  EXPECT_EQ(run.codes, (Codes{0, 0, 0, 0, 0}));
}

TEST(ParseSnap, VlanInsideSnap) {
  // The SNAP header takes 5 bytes and the tag 4, so IPv4 starts at offset 9. FrameFormat stays 0
  // when parsing starts at ParseSnap.
  const Outcome run = RunOn(ParseSnap, Frame().Snap(0x8100).Vlan(0x0800).Ipv4(1).bytes(), 0);
  EXPECT_TRUE(run.verdict);
  EXPECT_EQ(run.codes, (Codes{0, 1, 2, 1, 0}));
}

TEST(Parsers, NegativeOffsetReadsNothing) {
  const std::vector<uint8_t> bytes(64, 0x45);
  for (Parser parser : {ParseIp, ParseTcp, ParseUdp, ParseVlan, ParseSnap, ParseMpls}) {
    EXPECT_FALSE(RunOn(parser, bytes, -1).verdict);
  }
  // ParseLlc treats a negative offset like one past the end: the format becomes 4 and nothing else
  // is set.
  EXPECT_EQ(RunOn(ParseLlc, bytes, -1).codes, (Codes{4, 0, 0, 0, 0}));
}

TEST(Parsers, StubsReadNothing) {
  PacketType_T type{};
  // With a null buffer of size 0, a single read would crash, so a true verdict shows that the data
  // is not touched.
  EXPECT_TRUE(RunParsers(ParseArp, nullptr, type, 0, 0));
  EXPECT_TRUE(RunParsers(ParseIpx, nullptr, type, 0, 0));
  EXPECT_TRUE(AnalyseIpx(nullptr, 1, 2, 0));
  EXPECT_EQ(CodesOf(type), (Codes{0, 0, 0, 0, 0}));
}

}  // namespace
