// The grid rebuild and the field highlight on the cases worked out by hand.
#include "tests/pkteditor/editor_fixture.h"

namespace pkteditortest {
namespace {

using namespace pkteditor;
using V = std::vector<uint8_t>;

// With a tag and two labels the type moves to 16, the labels to 18 and 22, the IP header to 26 and
// the TCP header to 46: 14 + 4 + 8 = 26, and 20 more.
TEST_F(EditorTest, TcpWithTagAndTwoLabelsByHand) {
  Model().MplsLabelCount = 2;
  Model().MplsLabelBytes[0] = {0x00, 0x01, 0x40, 0x10};
  // Bytes 00 02 51 20 hold label 0x00025 = 37 in the top 20 bits, then the bottom-of-stack bit,
  // then TTL 0x20; the text "37" set below is that same label.
  Model().MplsLabelBytes[1] = {0x00, 0x02, 0x51, 0x20};
  editor.controls.label_items = {"Label1", "Label2"};
  // The index counts from 0, so 1 chooses the second label, and the grid's label rows must take
  // their texts from it.
  editor.controls.label_index = 1;
  Model().MplsFieldText[MplsLabel][SlotTcp][1] = "37";
  Show(SlotTcp, true, true);
  EXPECT_EQ(editor.grid.RowCount(), 32);
  EXPECT_EQ(editor.grid.Cell(0, 7), "type");
  EXPECT_EQ(editor.grid.Cell(1, 7), "8847");
  EXPECT_EQ(editor.grid.Cell(1, 3), "8100");
  EXPECT_EQ(editor.grid.Cell(1, 8), "37");  // label 2's texts
  // The tag's last two bytes, 0x2005, are priority 1 and VLAN 5.
  EXPECT_EQ(Frame(SlotTcp, 12, 16), V({0x81, 0x00, 0x20, 0x05}));
  EXPECT_EQ(Frame(SlotTcp, 16, 18), V({0x88, 0x47}));
  EXPECT_EQ(Frame(SlotTcp, 18, 22), Bytes(Model().MplsLabelBytes[0]));
  EXPECT_EQ(Frame(SlotTcp, 22, 26), Bytes(Model().MplsLabelBytes[1]));
  EXPECT_EQ(Frame(SlotTcp, 26, 46), Bytes(Model().IpHeaderBytes[0]));
  EXPECT_EQ(Frame(SlotTcp, 46, 66), Bytes(Model().TcpHeaderBytes));
  // Ends are exclusive. The 20-bit label reaches into byte 24, so row 8 marks three bytes, and
  // rows 9 and 10 share byte 24 with it. Row 12 starts the IP header at 26 and row 23 the TCP
  // header at 46.
  const struct {
    int row;
    int first, end;
  } marks[] = {{8, 22, 25}, {9, 24, 25}, {10, 24, 25}, {11, 25, 26}, {12, 26, 27}, {23, 46, 48}};
  for (const auto& mark : marks) {
    Core().StringGrid1SelectCell(1, mark.row);
    EXPECT_EQ(editor.hex.SelStart(), mark.first) << mark.row;
    EXPECT_EQ(editor.hex.SelEnd(), mark.end) << mark.row;
  }
  EXPECT_EQ(editor.grid.height, 435);
}

// One label puts the IP header at 18, the UDP header at 38 and the RIP header at 46.
TEST_F(EditorTest, RipWithLabelsNoTag) {
  Show(SlotRip, false, true);
  EXPECT_EQ(editor.grid.RowCount(), 31);
  EXPECT_EQ(editor.grid.Cell(1, 3), "8847");
  EXPECT_EQ(Frame(SlotRip, 12, 14), V({0x88, 0x47}));
  EXPECT_EQ(editor.grid.Cell(0, 25), "Address Family Identifier");
  EXPECT_TRUE(editor.controls.route_controls_visible);
  // The UDP header, command 0 and version 1 whatever the texts say, no route entry.
  EXPECT_EQ(Frame(SlotRip, 38, 46), Bytes(Model().RipUdpHeaderBytes));
  EXPECT_EQ(Frame(SlotRip, 46, 48), V({0x00, 0x01}));
}

// Without tag or labels the entries start at 14 + 20 + 8 + 4 = 46 and take 20 bytes each, so two
// of them end at 86. The 0xEE put there shows that the rebuild stops at the count.
TEST_F(EditorTest, RipEntriesUpToTheCount) {
  Model().RipEntryCount = 2;
  FillFrom(Model().RipEntryBytes[0], 0x01);
  FillFrom(Model().RipEntryBytes[1], 0x21);
  Model().SlotLength[SlotRip] = 100;
  Model().SlotBytes[SlotRip][86] = 0xEE;
  Show(SlotRip, false, false);
  EXPECT_EQ(Frame(SlotRip, 46, 66), Bytes(Model().RipEntryBytes[0]));
  EXPECT_EQ(Frame(SlotRip, 66, 86), Bytes(Model().RipEntryBytes[1]));
  EXPECT_EQ(Model().SlotBytes[SlotRip][86], 0xEE);
}

// Showing an ARP frame with the label flag set clears the flag and hides the label box, so each
// pass makes the box visible again first.
TEST_F(EditorTest, ArpDropsTheLabels) {
  for (bool vlan : {false, true}) {
    editor.controls.mpls_box_visible = true;
    Model().LinkFieldText[LinkType][SlotArp] = "0806";
    Show(SlotArp, vlan, true);
    EXPECT_EQ(Model().MplsFlag, 0);
    EXPECT_FALSE(editor.controls.mpls_box_visible);
    EXPECT_FALSE(editor.controls.route_controls_visible);
    // Serves as both byte shift and row shift, as the tag adds four bytes to the frame and four
    // rows to the grid.
    const int v = vlan ? 4 : 0;
    EXPECT_EQ(editor.grid.RowCount(), vlan ? 17 : 13);
    EXPECT_EQ(editor.grid.Cell(1, 3 + v), "0806");
    EXPECT_EQ(Frame(SlotArp, 12 + v, 14 + v), V({0x08, 0x06}));
    EXPECT_EQ(Frame(SlotArp, 14 + v, 42 + v), Bytes(Model().ArpBytes));
  }
}

// After the tag the type stands at 16, and the 30 bytes of the body follow at 18.
TEST_F(EditorTest, IpxBodyAfterItsType) {
  Show(SlotIpx, true, false);
  EXPECT_EQ(Frame(SlotIpx, 16, 18), V({0x81, 0x37}));
  EXPECT_EQ(Frame(SlotIpx, 18, 48), Bytes(Model().IpxBytes));
}

// The headers end at 14 + 20 = 34. The rebuild must leave the payload after them alone, and the
// view must show it along with the headers.
TEST_F(EditorTest, Ipv4PlainLeavesTheRest) {
  auto& frame = Model().SlotBytes[SlotIpv4];
  for (int i = 34; i < 60; ++i) frame[i] = 0xCC;
  Show(SlotIpv4, false, false);
  EXPECT_EQ(editor.grid.RowCount(), 15);
  EXPECT_EQ(editor.grid.Cell(0, 0), "IPv4");
  EXPECT_EQ(Frame(SlotIpv4, 34, 60), V(26, 0xCC));
  EXPECT_EQ(Shown(), Frame(SlotIpv4, 0, 60));
}

// Adding a label shifts both headers by four bytes inside the slot's buffer, while the slot's
// length stays as it was. The TCP header then ends at 62, two bytes past what the view shows.
TEST_F(EditorTest, SecondLabelMovesTheHeadersInPlace) {
  Show(SlotTcp, false, true);
  EXPECT_EQ(Frame(SlotTcp, 18, 38), Bytes(Model().IpHeaderBytes[0]));
  EXPECT_EQ(Frame(SlotTcp, 38, 58), Bytes(Model().TcpHeaderBytes));
  Core().btnAddMClick();
  EXPECT_EQ(Frame(SlotTcp, 22, 42), Bytes(Model().IpHeaderBytes[0]));
  EXPECT_EQ(Frame(SlotTcp, 42, 62), Bytes(Model().TcpHeaderBytes));
  EXPECT_EQ(Model().SlotLength[SlotTcp], 60);
  ASSERT_EQ(editor.hex.DataSize(), 60u);
  // The TCP header now starts at 42, so the view's byte 58 is header byte 16, the first of its
  // checksum.
  EXPECT_EQ(Shown()[58], Model().TcpHeaderBytes[16]);
  // Removing it moves them back; the bytes after the new end keep what they held.
  Core().btnRemoveMClick();
  EXPECT_EQ(Frame(SlotTcp, 38, 58), Bytes(Model().TcpHeaderBytes));
  // (the checksum of the header there was for two labels; the header's own is recomputed)
  EXPECT_EQ(Frame(SlotTcp, 60, 62),
            V(Model().TcpHeaderBytes.begin() + 18, Model().TcpHeaderBytes.end()));
}

// The custom slot has no field rows to rebuild: rows, cell writes, marks and repaints must stay as
// the TCP frame left them. The selected row is still recorded.
TEST_F(EditorTest, CustomSlotChangesNothing) {
  Show(SlotTcp, false, false);
  const int rows = editor.grid.RowCount();
  const int writes = editor.grid.writes;
  editor.hex.SetSelStart(5);
  Model().Slot = SlotCustom;
  Core().cbMPLSChange();
  Core().StringGrid1SelectCell(1, 3);
  EXPECT_EQ(editor.grid.RowCount(), rows);
  EXPECT_EQ(editor.grid.writes, writes);
  EXPECT_EQ(editor.hex.SelStart(), 5);  // not reloaded, nothing marked
  EXPECT_EQ(editor.controls.repaints, 0);
  EXPECT_EQ(Model().SelectedRow, 3);
}

// Start and end are checked one by one against the 40 bytes, and a bound outside leaves the old
// one standing. The last selection therefore gives start 38 with the end of 6 kept from the first.
TEST_F(EditorTest, FieldPastAShortFrameKeepsOutOfRangeBounds) {
  Model().SlotLength[SlotTcp] = 40;
  Show(SlotTcp, false, false);
  Core().StringGrid1SelectCell(1, 1);   // MAC Dest: 0-6
  Core().StringGrid1SelectCell(1, 18);  // ack: 42-46, both bounds past 40
  EXPECT_EQ(editor.hex.SelStart(), 0);
  EXPECT_EQ(editor.hex.SelEnd(), 6);
  Core().StringGrid1SelectCell(1, 17);  // seq: 38-42, start inside, end past
  EXPECT_EQ(editor.hex.SelStart(), 38);
  EXPECT_EQ(editor.hex.SelEnd(), 6);
}

// Column 0, the top row and a row far below the grid count as selections too. The address is cut
// to "12" before each one, so the padding to twelve digits can only come from that selection.
TEST_F(EditorTest, EverySelectionRemembersTheRowRepaintsAndRunsExit) {
  Show(SlotUdp, false, false);
  for (const auto& [col, row] : std::vector<std::pair<int, int>>{{0, 5}, {1, 0}, {1, 40}, {1, 2}}) {
    Model().MacDestText()[SlotUdp] = "12";
    const int repaints = editor.controls.repaints;
    Core().StringGrid1SelectCell(col, row);
    EXPECT_EQ(Model().SelectedRow, row);
    EXPECT_EQ(Model().SelectedCol, col);
    EXPECT_EQ(Model().SlotSelectedRow[SlotUdp], row);
    EXPECT_EQ(editor.controls.repaints, repaints + 1);  // a mark shows without another event
    EXPECT_EQ(Model().MacDestText()[SlotUdp], "120000000000");  // the exit handler ran
  }
}

// The other slot gets its own destination address, so a rebuild that wrote into the wrong frame
// would show up as a difference.
TEST_F(EditorTest, OtherSlotsKeepTheirFrames) {
  Show(SlotTcp, false, false);
  const V tcp = Frame(SlotTcp, 0, 60);
  Model().MacDestBytes[SlotUdp].fill(0x11);
  Show(SlotUdp, false, false);
  EXPECT_EQ(Frame(SlotTcp, 0, 60), tcp);
  Show(SlotTcp, false, false);
  EXPECT_EQ(Shown(), tcp);
}

// The type follows the flag and not the count: it stays 8847 although the IP header comes right
// behind it at 14.
TEST_F(EditorTest, LabelCountZeroWritesNoLabel) {
  Model().MplsLabelCount = 0;
  Show(SlotUdp, false, true);
  EXPECT_EQ(Frame(SlotUdp, 12, 14), V({0x88, 0x47}));
  EXPECT_EQ(Frame(SlotUdp, 14, 34), Bytes(Model().IpHeaderBytes[3]));
}

}  // namespace
}  // namespace pkteditortest

namespace pkteditortest {
namespace {

using namespace pkteditor;

// Lengths are clamped to the buffer for the view: 5000 shows 2032 bytes and -3 shows none. The
// mark in byte 2031, the last one, proves the view reaches the end of the buffer.
TEST_F(EditorTest, FramesOfUpTo2032BytesAreShownWhole) {
  static_assert(std::tuple_size_v<decltype(EditorModel::ChecksumWork)> == 2032);
  static_assert(std::tuple_size_v<decltype(EditorModel::SlotBytes)::value_type> == 2032);
  static_assert(sizeof(EditorModel::MplsWorkLabel) == 4, "a 20-bit label needs 32 bits");
  for (const auto& [length, shown] : std::vector<std::pair<int32_t, uint32_t>>{
           {2028, 2028}, {2032, 2032}, {5000, 2032}, {-3, 0}}) {
    Model().SlotLength[SlotUdp] = length;
    Model().SlotBytes[SlotUdp][2031] = 0x5A;
    Show(SlotUdp, true, true);
    ASSERT_EQ(editor.hex.DataSize(), shown) << length;
    if (shown == 2032) {
      EXPECT_EQ(Shown()[2031], 0x5A);
    }
  }
}

// With index -1 the rows fall back to entry 0. Its metric is the last four bytes of the 20, so the
// mark starts at 46 + 16 = 62, which the length of 100 keeps inside the frame.
TEST_F(EditorTest, RouteEntryRowsShowEntryZeroWhileNoneIsChosen) {
  Model().RipEntryText[RipMetric][0] = "00000010";
  Model().RipEntryText[RipMetric][1] = "00000011";
  editor.controls.route_entry_index = -1;
  Model().SlotLength[SlotRip] = 100;
  Show(SlotRip, false, false);
  EXPECT_EQ(editor.grid.Cell(1, 26), "00000010");
  Core().StringGrid1SelectCell(1, 26);
  EXPECT_EQ(editor.hex.SelStart(), 62);
}

}  // namespace
}  // namespace pkteditortest

namespace pkteditortest {
namespace {

using namespace pkteditor;

// A new model starts on the TCP slot with everything else empty. The accessor names must reach the
// same storage as the arrays, so a write through one is read back through the other, and where no
// value is written the addresses are compared.
TEST(EditorModelTest, NewModelIsEmptyUntilTheOwnerFillsIt) {
  const auto model = std::make_unique<EditorModel>();
  EXPECT_EQ(model->Slot, SlotTcp);
  EXPECT_EQ(model->VlanFlag + model->MplsFlag + model->MplsLabelCount + model->RipEntryCount, 0);
  for (int s = 0; s < kFieldSlots; ++s) {
    EXPECT_EQ(model->SlotLength[s], 0);
    for (const auto& field : model->LinkFieldText) EXPECT_TRUE(field[s].empty());
  }
  for (const auto& text : model->UpperFieldText) EXPECT_TRUE(text.empty());
  // The control's names are the same members.
  model->MacDestText()[2] = "AB";
  model->TcpFieldText()[5] = "000010";
  model->RipVersionText() = "2";
  EXPECT_EQ(model->LinkFieldText[LinkMacDest][2], "AB");
  EXPECT_EQ(model->UpperFieldText[5], "000010");
  EXPECT_EQ(model->UpperFieldText[28], "2");
  EXPECT_EQ(&model->IgmpHeaderBytes(), &model->IgmpBytes);
  EXPECT_EQ(&model->MplsEditLabel(), &model->MplsWorkLabel);
}

// Label bytes are shared by the slots, but a slot's frame takes them up only when it is rebuilt:
// the UDP frame still holds zeros until it is shown.
TEST_F(EditorTest, OneLabelStackForEverySlot) {
  Show(SlotTcp, false, true);
  Model().MplsLabelBytes[0] = {0x12, 0x34, 0x51, 0x40};
  EXPECT_EQ(Frame(SlotUdp, 14, 18), std::vector<uint8_t>(4, 0));
  Show(SlotUdp, false, true);
  EXPECT_EQ(Frame(SlotUdp, 14, 18), std::vector<uint8_t>({0x12, 0x34, 0x51, 0x40}));
}

}  // namespace
}  // namespace pkteditortest
