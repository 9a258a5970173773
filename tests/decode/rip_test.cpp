// The RIP decoder: its size test, the entry loop bounded by the frame, both entry layouts, the
// count slot, and a full 25-entry response that runs past the 40 FieldNodes slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/core/decode_lookup.h"
#include "decode/core/decoders.h"
#include "decode/core/layer_builder.h"
#include "tests/decode/layer_cases.h"
#include "tests/decode/name_lines.h"

namespace {

using namespace decodetest;

const std::string kTitle = "RIP ( Routing Information Protocol )";

// Puts the four header bytes (command, version, two zeros) before the entries, joined without any
// padding. With 20-byte entries the message is 4 + 20n bytes long, so one entry gives 24 bytes,
// the shortest message the decoder accepts in these tests.
Bytes Rip(uint8_t command, uint8_t version, const std::vector<Bytes>& entries) {
  Bytes message = {command, version, 0, 0};
  for (const Bytes& entry : entries) message.insert(message.end(), entry.begin(), entry.end());
  return message;
}

// Both entries are 20 bytes: family (2), reserved or route tag (2), then four 4-byte values ending
// in the metric. The expected ranges depend on these widths.
const Bytes kV1Entry = {0, 2, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10};
const Bytes kV2Entry = {0,   2, 0x12, 0x34, 192, 168, 1,    0,    255,  255,
                        255, 0, 192,  168,  1,   254, 0xFF, 0xFF, 0xFF, 0xFF};

// The ranges hold only for the first entry of a message at offset 34: the header ends at 38, and
// the metric takes the last four bytes, [54,58).
const std::vector<std::string> kV1EntryLines = {
    "    Address Family        : 0x0002 ( 2 ) \t[38,40)",
    "    Reserved              : 0x0000 ( 0 ) \t[40,42)",
    "    IPv4 Address          : 10.0.0.0\t[42,46)",
    "    Reserved              : 0x00000000\t[46,50)",
    "    Reserved              : 0x00000000\t[50,54)",
    "    Metric                : 0x00000010 ( 16 ) \t[54,58)"};

// Position counts from 0. A node with too few children gives kNoNode, since the walk stops as soon
// as the siblings run out.
decode::NodeId ChildAt(const decode::DecodeModel& model, decode::NodeId node, int32_t position) {
  decode::NodeId child = model.FirstChild(node);
  for (int32_t i = 0; i < position && child != decode::kNoNode; ++i)
    child = model.NextSibling(child);
  return child;
}

// The title covers only the four header bytes, [34,38), and the entries lie after it. The final
// count is the first field number plus the three header lines and the entries: 4 + 3 = 7 without
// entries, 8 with one. Versions 0 and 3 show no entries even though their messages carry whole
// ones. 23 bytes is one short of a header and one entry, so the title then has no range and the
// count stays 4.
TEST(Rip, EntriesAtTheEdges) {
  const std::vector<std::string> v1Header = {
      kTitle + "\t[34,38) L=3", "  Command               : 0x01 ( 1 ) Request\t[34,35) #4",
      "  Version               : 0x01 ( 1 ) \t[35,36) #5",
      "  Reserved              : 0x0000 ( 0 ) \t[36,38) #6", "  RIPv1 entry 0\t[38,58) #7"};
  Bytes withTail = Rip(1, 1, {kV1Entry});
  // The tail is one byte short of a second 20-byte entry, so the loop must stop after entry 0 and
  // the expected lines are the same as without the tail.
  withTail.resize(withTail.size() + 19, 0x77);
  ExpectLayerCases({
      {"one version-1 entry", decode::DecodeRIP, Rip(1, 1, {kV1Entry}),
       Joined<std::string>({v1Header, kV1EntryLines, {"count=8"}})},
      {"19 bytes after the entry are not shown", decode::DecodeRIP, withTail,
       Joined<std::string>({v1Header, kV1EntryLines, {"count=8"}})},
      {"one version-2 entry; the metric is unsigned",
       decode::DecodeRIP,
       Rip(2, 2, {kV2Entry}),
       {kTitle + "\t[34,38) L=3", "  Command               : 0x02 ( 2 ) Response\t[34,35) #4",
        "  Version               : 0x02 ( 2 ) \t[35,36) #5",
        "  Reserved              : 0x0000 ( 0 ) \t[36,38) #6", "  RIPv2 entry 0\t[38,58) #7",
        "    Address Family        : 0x0002 ( 2 ) \t[38,40)",
        "    Route tag             : 0x1234 ( 4660 ) \t[40,42)",
        "    IPv4 Address          : 192.168.1.0\t[42,46)",
        "    Subnet mask           : 255.255.255.0\t[46,50)",
        "    Next hop              : 192.168.1.254\t[50,54)",
        "    Metric                : 0xFFFFFFFF ( 4294967295 ) \t[54,58)", "count=8"}},
      {"version 0: the header lines only; the count is F + 3",
       decode::DecodeRIP,
       Rip(0, 0, {kV1Entry, kV1Entry}),
       {kTitle + "\t[34,38) L=3", "  Command               : 0x00 ( 0 ) Not defined\t[34,35) #4",
        "  Version               : 0x00 ( 0 ) \t[35,36) #5",
        "  Reserved              : 0x0000 ( 0 ) \t[36,38) #6", "count=7"}},
      {"version 3: the header lines only",
       decode::DecodeRIP,
       Rip(12, 3, {kV2Entry}),
       {kTitle + "\t[34,38) L=3", "  Command               : 0x0C ( 12 ) Not defined\t[34,35) #4",
        "  Version               : 0x03 ( 3 ) \t[35,36) #5",
        "  Reserved              : 0x0000 ( 0 ) \t[36,38) #6", "count=7"}},
      {"23 bytes: the malformed line beside the title, no count",
       decode::DecodeRIP,
       Bytes(23, 1),
       {kTitle + "\t- L=3",
        "[ Malformed RIP packet. Remaining bytes don't fit an RIP packet. Possibly due to bad "
        "decoding ]\t-",
        "count=4"}},
  });
}

TEST(Rip, SecondEntryAndCommandNames) {
  const std::vector<std::string> lines =
      DirectDecode().Lines(decode::DecodeRIP, Rip(11, 2, {kV2Entry, kV2Entry}));
  // One title, three header lines, two entries of seven lines each and the count make 19. The
  // assertion stops the test here if lines are missing, before the fixed indexes below are used.
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[1], "  Command               : 0x0B ( 11 ) Update Acknowledge\t[34,35) #4");
  // Entry 1 starts at 34 + 4 + 20 = 58. It takes field number 8, right after entry 0, because the
  // six lines inside an entry take no number.
  EXPECT_EQ(lines[11], "  RIPv2 entry 1\t[58,78) #8");
  EXPECT_EQ(lines[17], "    Metric                : 0xFFFFFFFF ( 4294967295 ) \t[74,78)");
  EXPECT_EQ(lines.back(), "count=9");
  ExpectNameLines({
      {"RipCommandName",
       decode::DecodeRIP,
       Rip(0, 1, {kV1Entry}),
       0,
       2,
       1,
       "  Command               : 0x",
       " ) ",
       {{1, "Request"},
        {2, "Response"},
        {3, "Trace On"},
        {4, "Trace Off"},
        {5, "Reserved"},
        {6, "Triggered request"},
        {7, "Triggered response"},
        {8, "Triggered acknowledgement"},
        {9, "Update Request"},
        {10, "Update Response"},
        {11, "Update Acknowledge"},
        {0, "Not defined"},
        {12, "Not defined"},
        {255, "Not defined"}}},
      {"RipCommandName on RIPng",
       decode::DecodeRIPng,
       Bytes(24, 0),
       0,
       2,
       1,
       "  Command          : 0x",
       " ) ",
       {{2, "Response"}, {11, "Update Acknowledge"}, {0, "Not defined"}, {12, "Not defined"}}},
  });
}

// Ethernet, IPv4 and UDP take FieldNodes 0 to 18 in a real decode; RIP starts at 19 there.
TEST(Rip, FullResponsePassesTheFieldSlots) {
  constexpr uint64_t kOffset = 42;
  constexpr int32_t kFirstField = 19;
  decode::DecodeModel model;
  std::vector<uint8_t>& bytes = model.FrameBytes();
  bytes.assign(kOffset, 0);
  // 25 entries make 4 + 25 * 20 = 504 bytes, so the message fills the frame from 42 to 546.
  const Bytes message = Rip(2, 2, std::vector<Bytes>(25, kV2Entry));
  bytes.insert(bytes.end(), message.begin(), message.end());
  const decode::FrameReader frame(bytes);
  decode::DecodeState state;
  model.AddTopLevel("FRAME");
  decode::LayerBuilder below(decode::DecodeCall{frame, model, state, 0, 1, 0, 0}, "BELOW");
  // Takes field slots 0 to 18, so that the RIP layer's first field lands on slot 19 as kFirstField
  // says. Changing one without the other breaks the slot checks at the end.
  for (uint64_t i = 0; i < kFirstField; ++i) below.AddField("f", {i, i + 1});
  below.SetLayerEnd(kOffset);
  decode::DecodeRIP(decode::DecodeCall{frame, model, state, kOffset, 2, kFirstField, 0});
  for (const std::string& fault : ModelInvariantFaults(model)) ADD_FAILURE() << fault;

  // Top-level nodes count from 0: FRAME, BELOW, then the RIP title.
  const decode::NodeId title = model.TopLevel(2);
  ASSERT_EQ(model.ChildCount(title), 28);  // three header lines and every entry
  // The count goes on past the 40 slots: 19 + 28 = 47.
  EXPECT_EQ(model.Count(), kFirstField + 28);
  for (int32_t i = 0; i < 25; ++i) {
    const decode::NodeId entry = ChildAt(model, title, 3 + i);
    EXPECT_EQ(model.Text(entry), "RIPv2 entry " + std::to_string(i));
    EXPECT_EQ(model.ChildCount(entry), 6);
    // Entry 0 starts at 46 and entry 24 at 526; the sixth line of that last entry must end at 546,
    // the end of the frame.
    const uint64_t start = kOffset + 4 + 20 * static_cast<uint64_t>(i);
    EXPECT_EQ(decode::RangeOfLine(model, entry).start, start);
    EXPECT_EQ(decode::RangeOfLine(model, ChildAt(model, entry, 5)).end, start + 20);
  }
  // Entries 0 to 17 fill the slots up to 39; the rest are in the tree but have no slot.
  EXPECT_EQ(model.FieldNode(39), ChildAt(model, title, 3 + 17));
  // Entry 17 has slot 19 + 3 + 17 = 39, the last one, and its first byte, 386, still leads to its
  // line. Byte 406 starts entry 18, which has no slot, so the lookup finds no line although the
  // entry is in the tree.
  EXPECT_EQ(decode::LineOfByte(model, kOffset + 4 + 20 * 17), ChildAt(model, title, 3 + 17));
  EXPECT_EQ(decode::LineOfByte(model, kOffset + 4 + 20 * 18), decode::kNoNode);
}

}  // namespace
