// The MPLS label stack handlers: add, remove, the automatic bottom-of-stack bit.
#include "tests/pkteditor/editor_fixture.h"

namespace pkteditortest {
namespace {

using namespace pkteditor;
using Texts = std::vector<std::string>;

// Every test starts from the untagged TCP layout with MPLS on and one label in the stack, so n
// calls of AddLabels leave n + 1 labels.
class LabelStackTest : public EditorTest {
 protected:
  LabelStackTest() { Show(SlotTcp, false, true); }

  // The bottom-of-stack bit is the lowest bit of a label's third byte, below the three
  // experimental bits; the mask keeps those out of the comparison. The count may pass the stack's
  // end, which lets a test look at spare entries too.
  std::vector<int> BottomBits(int count) {
    std::vector<int> bits;
    for (int i = 0; i < count; ++i) bits.push_back(Model().MplsLabelBytes[i][2] & 1);
    return bits;
  }
  // The text side of the same bit. The model keeps it per slot, and only the TCP slot's texts are
  // read here.
  std::vector<std::string> BottomTexts(int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(Model().MplsFieldText[MplsBos][SlotTcp][i]);
    return texts;
  }
  void AddLabels(int n) {
    for (int i = 0; i < n; ++i) Core().btnAddMClick();
  }
};

// One label plus five makes six, the limit. The refused Add must leave count, list and bytes
// alone.
TEST_F(LabelStackTest, SeventhLabelIsRefused) {
  AddLabels(5);
  ASSERT_EQ(Model().MplsLabelCount, 6);
  const auto bytes = Model().MplsLabelBytes;
  // Drops earlier boxes, so the single box expected below belongs to the refused Add.
  boxes.clear();
  editor.grid.SetCell(1, 1, "stale");
  Core().btnAddMClick();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Only up to 6 MPLS Labels are supported.");
  EXPECT_EQ(boxes.shown()[0].title, "Warning");
  EXPECT_EQ(boxes.shown()[0].icon, platform::Icon::Warning);
  EXPECT_EQ(boxes.shown()[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(Model().MplsLabelCount, 6);
  EXPECT_EQ(editor.controls.label_items.size(), 6u);
  EXPECT_EQ(editor.controls.label_count_text, "6");
  EXPECT_EQ(Model().MplsLabelBytes, bytes);
  EXPECT_EQ(editor.grid.Cell(1, 1), Model().MacDestText()[SlotTcp]);  // rebuilt all the same
}

// The bit moves from the first label to the new last one, in bytes and texts alike, while the
// chosen label stays the first.
TEST_F(LabelStackTest, AddWithTheBoxTicked) {
  Core().btnAddMClick();
  EXPECT_EQ(BottomBits(2), std::vector<int>({0, 1}));
  EXPECT_EQ(BottomTexts(2), Texts({"0", "1"}));
  EXPECT_EQ(editor.controls.label_items, Texts({"Label1", "Label2"}));
  EXPECT_EQ(editor.controls.label_index, 0);
  EXPECT_TRUE(editor.controls.remove_enabled);
  EXPECT_EQ(editor.controls.label_count_text, "2");
  // Two labels of four bytes after the 14-byte link header put the IPv4 header at 14 + 8 = 22, up
  // to 42.
  EXPECT_EQ(Frame(SlotTcp, 22, 42), Bytes(Model().IpHeaderBytes[0]));
}

// Without the tick, Add keeps the bits of the labels already there and clears those of the new
// entry and the spare ones after it. Ticking again then clears every bit in the stack but the last
// label's.
TEST_F(LabelStackTest, AddWithTheBoxNotTickedAndTickingItAgain) {
  editor.SetAutoBottomOfStack(false);
  Core().btnAddMClick();
  // Two labels with bits 0 and 1, another label and its experimental bits to watch.
  Model().MplsLabelBytes[0][2] = 0x04;
  // 0x0B is experimental 5 with the bottom bit set. The unticked Add keeps it; the later tick
  // turns it into 0x0A, which still holds experimental 5.
  Model().MplsLabelBytes[1][2] = 0x0B;
  Model().MplsLabelBytes[2][2] = 0x03;
  // Entry 5 lies past the three labels in use, so its cleared bit shows that spare entries are
  // reset too.
  Model().MplsLabelBytes[5][2] = 0x01;
  Core().btnAddMClick();
  EXPECT_EQ(BottomBits(6), std::vector<int>({0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(Model().MplsLabelBytes[2][2], 0x02);
  editor.SetAutoBottomOfStack(true);
  EXPECT_EQ(BottomBits(3), std::vector<int>({0, 0, 1}));
  EXPECT_EQ(Model().MplsLabelBytes[0][2], 0x04);
  EXPECT_EQ(Model().MplsLabelBytes[1][2], 0x0A);
  EXPECT_EQ(Model().MplsLabelBytes[2][2], 0x03);
  EXPECT_EQ(BottomTexts(3), Texts({"0", "0", "1"}));
}

// Both bytes already carry the right bottom bit (0x0C: experimental 6, bit 0; 0x07: experimental
// 3, bit 1), so the round trip must change nothing.
TEST_F(LabelStackTest, UntickAndTickKeepsTheStack) {
  Core().btnAddMClick();
  Model().MplsLabelBytes[0][2] = 0x0C;
  Model().MplsLabelBytes[1][2] = 0x07;
  const int writes = editor.grid.writes;
  editor.SetAutoBottomOfStack(false);
  EXPECT_GT(editor.grid.writes, writes);  // untick rebuilds too
  editor.SetAutoBottomOfStack(true);
  EXPECT_EQ(Model().MplsLabelBytes[0][2], 0x0C);
  EXPECT_EQ(Model().MplsLabelBytes[1][2], 0x07);
}

// The last label is the one removed, so the choice falls back from index 2 to 1 and the bottom bit
// passes to the second label.
TEST_F(LabelStackTest, RemoveTheThirdLabel) {
  AddLabels(2);
  editor.controls.label_index = 2;
  // Label 0x12345, experimental 3, bottom bit 0, TTL 120: every field differs from its reset
  // value, so a field left over would show.
  Model().MplsLabelBytes[2] = {0x12, 0x34, 0x56, 0x78};
  Model().MplsFieldText[MplsTtl][SlotTcp][2] = "120";
  Core().btnRemoveMClick();
  EXPECT_EQ(Model().MplsLabelCount, 2);
  EXPECT_EQ(editor.controls.label_items, Texts({"Label1", "Label2"}));
  EXPECT_EQ(editor.controls.label_index, 1);
  EXPECT_EQ(BottomBits(2), std::vector<int>({0, 1}));
  // A freed entry goes back to label 0, experimental 0, bottom bit 1 and TTL 0, and its four texts
  // follow.
  EXPECT_EQ(Model().MplsLabelBytes[2], (std::array<uint8_t, 4>{0x00, 0x00, 0x01, 0x00}));
  EXPECT_EQ(Model().MplsFieldText[MplsLabel][SlotTcp][2], "0");
  EXPECT_EQ(Model().MplsFieldText[MplsExp][SlotTcp][2], "0");
  EXPECT_EQ(Model().MplsFieldText[MplsBos][SlotTcp][2], "1");
  EXPECT_EQ(Model().MplsFieldText[MplsTtl][SlotTcp][2], "0");
  EXPECT_EQ(editor.controls.label_count_text, "2");
  EXPECT_TRUE(editor.controls.remove_enabled);
  // One label is left after this, and the last label cannot be removed, so the button goes off.
  Core().btnRemoveMClick();
  EXPECT_FALSE(editor.controls.remove_enabled);
  EXPECT_EQ(Model().MplsLabelCount, 1);
}

// The handler is called directly, whatever the button's state. The count must not drop below 1,
// yet the entry after the only label is still reset.
TEST_F(LabelStackTest, RemoveWithOneLabelResetsTheSpareEntry) {
  Model().MplsLabelBytes[1] = {9, 9, 9, 9};
  Core().btnRemoveMClick();
  EXPECT_EQ(Model().MplsLabelCount, 1);
  EXPECT_EQ(Model().MplsLabelBytes[1], (std::array<uint8_t, 4>{0x00, 0x00, 0x01, 0x00}));
  EXPECT_EQ(editor.controls.label_items, Texts({"Label1"}));
}

// Label bytes are shared by all slots but texts are not: Add writes "0" for the first label in the
// TCP slot, and the UDP slot's "1" must survive.
TEST_F(LabelStackTest, OtherSlotsTextsStay) {
  Model().MplsFieldText[MplsBos][SlotUdp][0] = "1";
  Core().btnAddMClick();
  EXPECT_EQ(Model().MplsFieldText[MplsBos][SlotUdp][0], "1");
  EXPECT_EQ(Model().MplsFieldText[MplsBos][SlotTcp][0], "0");
}

// After a frame with the MPLS type and no label the count is 0 and the list may or may not
// hold "Label1": Add makes one label, "Label1" is there once, and no entry before 0 is read.
TEST_F(LabelStackTest, AddAfterNoLabel) {
  // The second pass runs on what the first left behind, so count and list are both set anew.
  for (bool list_holds_label1 : {true, false}) {
    SCOPED_TRACE(list_holds_label1);
    Model().MplsLabelCount = 0;
    editor.controls.label_items = list_holds_label1 ? Texts{"Label1"} : Texts{};
    Core().btnAddMClick();
    EXPECT_EQ(Model().MplsLabelCount, 1);
    EXPECT_EQ(editor.controls.label_items, Texts({"Label1"}));
    EXPECT_FALSE(editor.controls.remove_enabled);
    EXPECT_EQ(editor.controls.label_count_text, "1");
    EXPECT_EQ(Model().MplsLabelBytes[0][2] & 1, 1);
  }
}

// With a count of 0 the last label would be entry -1; the tick must fall back to entry 0. Its byte
// is cleared after the untick, so the 1 can only come from the tick.
TEST_F(LabelStackTest, TickWithNoLabelMarksEntryZero) {
  editor.SetAutoBottomOfStack(false);
  Model().MplsLabelCount = 0;
  Model().MplsLabelBytes[0][2] = 0;
  editor.SetAutoBottomOfStack(true);
  EXPECT_EQ(Model().MplsLabelBytes[0][2], 1);
  EXPECT_EQ(Model().MplsFieldText[MplsBos][SlotTcp][0], "1");
}

}  // namespace
}  // namespace pkteditortest
