// The hex decode: rows from the view's bytes, forced bytes and checksums into the frame and the
// view alike, the label and the route entry at the selection start or the typed byte, and the
// mended RIP and tag decodes.
#include "tests/pkteditor/editor_fixture.h"
#include "tests/pkteditor/frame_checksums.h"

#include <random>

namespace pkteditortest {
namespace {

using pkteditor::SlotRip;
using pkteditor::SlotTcp;

class HexDecodeTest : public EditorTest {
 protected:
  // Random bytes typed into the view of the layout.
  std::vector<uint8_t> Typed(int32_t slot, bool vlan, bool mpls, std::size_t size = 60,
                             uint32_t seed = 35) {
    Show(slot, vlan, mpls);
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
    editor.hex.EditBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
  }
  std::string Cell(int row) const { return editor.grid.Cell(1, row); }
};

TEST_F(HexDecodeTest, TcpFrameRowsForcedBytesAndChecksums) {
  const std::vector<uint8_t> typed = Typed(SlotTcp, false, false);
  editor.grid.SetCell(1, 3, "type cell");
  editor.grid.SetCell(1, 11, "prot cell");
  Core().HexMemo1Change();
  char mac[13];
  std::snprintf(mac, sizeof mac, "%02X%02X%02X%02X%02X%02X", typed[0], typed[1], typed[2], typed[3],
                typed[4], typed[5]);
  EXPECT_EQ(Cell(1), mac);
  EXPECT_EQ(Model().LinkFieldText[pkteditor::LinkMacDest][SlotTcp], mac);
  EXPECT_EQ(Cell(4), std::to_string(typed[14] >> 4));
  EXPECT_EQ(Cell(7), std::to_string(typed[16] * 256 + typed[17]));
  EXPECT_EQ(Cell(17), std::to_string(uint32_t{typed[38]} << 24 | uint32_t{typed[39]} << 16 |
                                     typed[40] << 8 | typed[41]));
  std::string flags;
  for (int bit = 5; bit >= 0; --bit) flags += (typed[47] >> bit & 1) ? '1' : '0';
  EXPECT_EQ(Cell(20), flags);
  EXPECT_EQ(Cell(3), "type cell");
  EXPECT_EQ(Cell(11), "prot cell");
  EXPECT_EQ(Frame(SlotTcp, 12, 14), (std::vector<uint8_t>{0x08, 0x00}));
  EXPECT_EQ(Frame(SlotTcp, 23, 24), std::vector<uint8_t>{6});
  // One frame: the view shows the forced EtherType and protocol and the new checksums too.
  EXPECT_EQ(Shown(), Frame(SlotTcp, 0, 60));
  EXPECT_EQ(checksumtest::WithoutChecksums(Shown(), SlotTcp, 0, 0)[23], 6);
  EXPECT_EQ(Bytes(Model().TcpHeaderBytes), Frame(SlotTcp, 34, 54));
  EXPECT_EQ(Bytes(Model().IpHeaderBytes[0]), Frame(SlotTcp, 14, 34));
  char checksum[5];
  std::snprintf(checksum, sizeof checksum, "%02X%02X", Model().SlotBytes[0][50],
                Model().SlotBytes[0][51]);
  EXPECT_EQ(Cell(22), checksum);
}

TEST_F(HexDecodeTest, LabelAtTheSelectionStart) {
  Show(SlotTcp, false, true);
  Core().btnAddMClick();
  Core().btnAddMClick();
  const std::vector<uint8_t> typed = Typed(SlotTcp, false, true);
  // Outside the stack: the label chosen stays, its rows show its bytes, the shifts still
  // count three labels, and every label's texts follow the bytes the model takes.
  editor.hex.SetSelStart(30);
  editor.grid.SetCell(1, 4, "stale");
  Core().HexMemo1Change();
  EXPECT_EQ(editor.controls.label_index, 0);
  EXPECT_EQ(Cell(4), std::to_string((typed[14] << 12) | (typed[15] << 4) | (typed[16] >> 4)));
  for (int label = 0; label < 3; ++label) {
    EXPECT_EQ(Bytes(Model().MplsLabelBytes[label]), Frame(SlotTcp, 14 + 4 * label, 18 + 4 * label));
    EXPECT_EQ(Model().MplsFieldText[pkteditor::MplsTtl][SlotTcp][label],
              std::to_string(typed[17 + 4 * label]));
  }
  EXPECT_EQ(Model().MplsByteLabels, 3);
  EXPECT_EQ(Cell(8), std::to_string(typed[26] >> 4));  // IPv4 "ver" after three labels
  // The third byte of label 2.
  editor.hex.SetSelStart(14 + 8 + 2);
  Core().HexMemo1Change();
  EXPECT_EQ(editor.controls.label_index, 2);
  EXPECT_EQ(Cell(4), std::to_string((typed[22] << 12) | (typed[23] << 4) | (typed[24] >> 4)));
  EXPECT_EQ(Cell(5), std::to_string((typed[24] >> 1) & 7));
  EXPECT_EQ(Cell(6), std::to_string(typed[24] & 1));
  EXPECT_EQ(Cell(7), std::to_string(typed[25]));
  // Twenty-bit labels: nothing of the label is cleared.
  EXPECT_EQ(Frame(SlotTcp, 22, 26), std::vector<uint8_t>(typed.begin() + 22, typed.begin() + 26));
  EXPECT_EQ(Bytes(Model().MplsLabelBytes[2]), Frame(SlotTcp, 22, 26));
  EXPECT_EQ(Model().MplsFieldText[pkteditor::MplsTtl][SlotTcp][2], std::to_string(typed[25]));
}

TEST_F(HexDecodeTest, TagNumbersFollowTheDecodedTag) {
  Show(SlotTcp, true, false);
  std::vector<uint8_t> frame(60, 0);
  frame[14] = 0xA3;  // pri 5, cfi 0, VLAN 1000
  frame[15] = 0xE8;
  editor.hex.EditBuffer(frame.data(), 60);
  Core().HexMemo1Change();
  EXPECT_EQ(Model().VlanPri[SlotTcp], 5);
  EXPECT_EQ(Model().VlanCfi[SlotTcp], 0);
  EXPECT_EQ(Model().VlanVid[SlotTcp], 1000);
  EXPECT_EQ(Frame(SlotTcp, 12, 14), (std::vector<uint8_t>{0x81, 0x00}));
  // A "pri" edit keeps VLAN 1000.
  editor.grid.SetCell(1, 4, "2");
  Core().StringGrid1SetEditText(1, 4);
  EXPECT_EQ(Frame(SlotTcp, 14, 16), (std::vector<uint8_t>{0x43, 0xE8}));
}

TEST_F(HexDecodeTest, RipDecodesLikeUdpAndTheNextEditKeepsIt) {
  Model().SlotLength[SlotRip] = 86;
  std::vector<uint8_t> typed = Typed(SlotRip, false, false, 86);
  typed[44] = typed[45] = 0;  // the two bytes after command and version, which every edit zeroes
  editor.hex.EditBuffer(typed.data(), 86);
  Core().HexMemo1Change();
  EXPECT_EQ(Cell(7), std::to_string(typed[16] * 256 + typed[17]));  // "tot", not forced to 46
  EXPECT_EQ(Frame(SlotRip, 16, 18), std::vector<uint8_t>(typed.begin() + 16, typed.begin() + 18));
  EXPECT_EQ(Cell(15), std::to_string(typed[34] * 256 + typed[35]));
  EXPECT_EQ(Cell(17), std::to_string(typed[38] * 256 + typed[39]));
  EXPECT_EQ(Bytes(Model().RipUdpHeaderBytes), Frame(SlotRip, 34, 42));
  // The destination port is RIP's, as the field edit forces it.
  EXPECT_EQ(Frame(SlotRip, 36, 38), (std::vector<uint8_t>{0x02, 0x08}));
  const std::vector<uint8_t> decoded = Frame(SlotRip, 0, 86);
  // The next field edit rebuilds the same frame, UDP header and checksum included.
  editor.grid.SetCell(1, 6, Cell(6));
  Core().StringGrid1SetEditText(1, 6);
  EXPECT_EQ(Frame(SlotRip, 0, 86), decoded);
}

// The route entry under the selection start, for every case of the RIP layout; outside the
// 25 entries the chosen entry stays.
struct RouteSelection {
  bool vlan;
  int labels;
  int offset;  // the selection start past the first entry's first byte
  int chosen;  // the entry chosen afterwards (chosen before: 7)
};

class RouteEntryDecodeTest : public HexDecodeTest,
                             public ::testing::WithParamInterface<RouteSelection> {};

TEST_P(RouteEntryDecodeTest, RowsShowTheEntryAtTheSelectionStart) {
  const RouteSelection c = GetParam();
  constexpr int kLength = 600;
  LoadCase(SlotRip, c.vlan, c.labels, kLength);
  const std::vector<uint8_t> typed = Typed(SlotRip, c.vlan, c.labels > 0, kLength);
  const int o = (c.vlan ? 4 : 0) + 4 * c.labels;
  editor.controls.route_entry_index = 7;
  editor.hex.SetSelStart(pkteditor::kRipFirstEntry + o + c.offset);
  Core().HexMemo1Change();
  EXPECT_EQ(editor.controls.route_entry_index, c.chosen);
  const int at = pkteditor::kRipFirstEntry + o + pkteditor::kRipEntryBytes * c.chosen;
  auto hex = [&](int from, int count) {
    std::string text;
    char pair[3];
    for (int i = from; i < from + count; ++i) {
      std::snprintf(pair, sizeof pair, "%02X", typed[static_cast<std::size_t>(i)]);
      text += pair;
    }
    return text;
  };
  auto dotted = [&](int from) {
    const auto byte = [&](int i) {
      return std::to_string(typed[static_cast<std::size_t>(from + i)]);
    };
    return byte(0) + "." + byte(1) + "." + byte(2) + "." + byte(3);
  };
  const std::vector<std::string> expected = {hex(at, 2),     hex(at + 2, 2),  dotted(at + 4),
                                             dotted(at + 8), dotted(at + 12), hex(at + 16, 4)};
  const int first_row = 21 + (c.vlan ? 4 : 0) + (c.labels ? 4 : 0);
  for (int field = 0; field < 6; ++field) {
    EXPECT_EQ(Cell(first_row + field), expected[static_cast<std::size_t>(field)]) << field;
    EXPECT_EQ(Model().RipEntryText[field][c.chosen], expected[static_cast<std::size_t>(field)])
        << field;
  }
  EXPECT_EQ(Bytes(Model().RipEntryBytes[c.chosen]),
            Frame(SlotRip, at, at + pkteditor::kRipEntryBytes));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RouteEntryDecodeTest,
    ::testing::Values(RouteSelection{false, 0, 0, 0}, RouteSelection{false, 0, 69, 3},
                      RouteSelection{true, 0, 499, 24}, RouteSelection{false, 2, 20, 1},
                      RouteSelection{true, 6, 259, 12}, RouteSelection{false, 0, -1, 7},
                      RouteSelection{true, 2, 500, 7}));

TEST_F(HexDecodeTest, TwiceGivesTheSameAsOnce) {
  for (int32_t slot = 0; slot < pkteditor::kFieldSlots; ++slot) {
    Typed(slot, true, pkteditor::IsIpSlot(slot), 120, static_cast<uint32_t>(slot));
    Model().SlotLength[slot] = 120;
    Core().HexMemo1Change();
    const auto bytes = Model().SlotBytes[slot];
    const auto texts = Model().UpperFieldText;
    std::vector<std::string> cells;
    for (int row = 0; row < editor.grid.RowCount(); ++row) cells.push_back(Cell(row));
    Core().HexMemo1Change();
    EXPECT_EQ(Model().SlotBytes[slot], bytes) << slot;
    EXPECT_EQ(Model().UpperFieldText, texts) << slot;
    for (int row = 0; row < editor.grid.RowCount(); ++row)
      EXPECT_EQ(Cell(row), cells[static_cast<std::size_t>(row)]);
  }
}

TEST_F(HexDecodeTest, ShortFramesAndCustomSlotStayInTheBuffer) {
  Typed(SlotTcp, true, true, 10);
  Model().SlotLength[SlotTcp] = 10;
  const auto earlier = Model().SlotBytes[SlotTcp];
  Core().HexMemo1Change();  // fields past the frame come from the buffer's earlier bytes
  EXPECT_EQ(Model().TcpHeaderBytes[0], earlier[42]);
  Model().Slot = pkteditor::SlotCustom;
  const auto before = Model().SlotBytes;
  Core().HexMemo1Change();
  EXPECT_EQ(Model().SlotBytes, before);
  // More than a buffer holds: the first 2032 bytes.
  Model().Slot = SlotTcp;
  std::vector<uint8_t> big(3000, 0x77);
  editor.hex.EditBuffer(big.data(), 3000);
  Core().HexMemo1Change();
  EXPECT_EQ(Model().SlotBytes[SlotTcp][2031], 0x77);
}

}  // namespace
}  // namespace pkteditortest
