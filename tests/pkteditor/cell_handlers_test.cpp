// The exit handler (completing the texts) and the key filter's edge cases.
#include "tests/pkteditor/editor_fixture.h"

#include "controls/convert_error.h"
#include "pkteditor/dotted_address.h"

namespace pkteditortest {
namespace {

using namespace pkteditor;

// Missing parts become 0, and a part above 255 keeps its low byte: 300 - 256 = 44. Two dots in a
// row act as one, so 1..2.3 reads like 1.2.3, while the three dots of 1...4 leave one empty part,
// read as 0.
TEST(DottedAddress, CompletionExamples) {
  struct Case {
    std::string typed;
    std::string text;
    std::array<uint8_t, 4> octets;
  };
  const Case cases[] = {
      {"10", "10.0.0.0", {10, 0, 0, 0}},
      {".5", "0.5.0.0", {0, 5, 0, 0}},
      {"1..2.3", "1.2.3.0", {1, 2, 3, 0}},
      {"300.1.1.1", "44.1.1.1", {44, 1, 1, 1}},
      {".", "0.0.0.0", {0, 0, 0, 0}},
      {"10.1", "10.1.0.0", {10, 1, 0, 0}},
      {"1...4", "1.0.4.0", {1, 0, 4, 0}},
      // Longer than 15 characters: completed over the whole text.
      {"0000000000001..2", "1.2.0.0", {1, 2, 0, 0}},
      {"192.168.000000000001..", "192.168.1.0", {192, 168, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const CompletedAddress completed = CompleteDottedAddress(c.typed);
    EXPECT_EQ(completed.text, c.text);
    EXPECT_EQ(completed.octets, c.octets);
  }
}

// A dot alone completes to zeros in the test above, but an empty text, or a dot after the third
// part with nothing behind it, is an error.
TEST(DottedAddress, PartsThatAreNoNumbersFail) {
  for (const char* typed : {"1.2.3.", "", "a.b", "1.2.3.4.5", "1.2.x"})
    EXPECT_THROW(CompleteDottedAddress(typed), controls::EConvertError) << typed;
}

TEST_F(EditorTest, MacTextsArePaddedAndFullOnesLeftAlone) {
  Show(SlotTcp, false, false);
  Model().MacDestText()[SlotTcp] = "12AB";
  Model().MacSrcText()[SlotTcp] = "FFFFFFFFFFFF";
  // A text the model does not hold, so the check below can tell whether the handler wrote this
  // cell.
  editor.grid.SetCell(1, 2, "typed");
  Core().StringGrid1Exit();
  EXPECT_EQ(Model().MacDestText()[SlotTcp], "12AB00000000");
  EXPECT_EQ(editor.grid.Cell(1, 1), "12AB00000000");
  EXPECT_EQ(editor.grid.Cell(1, 2), "typed");  // full: its cell is not rewritten
}

TEST_F(EditorTest, TcpFlagsDigitsGiveTheFlagsByte) {
  Show(SlotTcp, false, true);
  const int opts_row = 4 + 4 + 16;  // b + 20
  // Stops the test if the layout's rows have moved, before a wrong cell is checked.
  ASSERT_EQ(editor.grid.Cell(0, opts_row), "opts");
  // Zeros are added on the right: 11 becomes 110000, which is 0x30 in binary and goes to byte 13
  // of the TCP header, where the flags are.
  Model().UpperFieldText[kTcpTexts + 5] = "11";
  Core().StringGrid1Exit();
  EXPECT_EQ(Model().UpperFieldText[kTcpTexts + 5], "110000");
  EXPECT_EQ(editor.grid.Cell(1, opts_row), "110000");
  EXPECT_EQ(Model().TcpHeaderBytes[13], 0x30);
  Model().UpperFieldText[kTcpTexts + 5] = "111111";
  // Differs from the 0x3F that 111111 stands for, so a recomputed byte would show.
  Model().TcpHeaderBytes[13] = 0x02;
  Core().StringGrid1Exit();
  EXPECT_EQ(Model().TcpHeaderBytes[13], 0x02);  // full: not recomputed
}

TEST_F(EditorTest, AddressRowsAreShownAgain) {
  struct Case {
    int32_t slot;
    bool vlan;
    bool mpls;
    // The grid row and the model text shown there, held by pointer so that the loop can set it
    // after the layout is up.
    std::vector<std::pair<int, std::string*>> rows;
  };
  EditorModel& m = Model();
  const Case cases[] = {
      {SlotUdp, false, true, {{17, &m.IpFieldText[IpSource][3]}, {18, &m.IpFieldText[IpDest][3]}}},
      {SlotIpv4, true, false, {{17, &m.IpFieldText[IpSource][5]}, {18, &m.IpFieldText[IpDest][5]}}},
      {SlotIgmp, false, false, {{19, &m.UpperFieldText[kIgmpTexts + 4]}}},
      {SlotArp, true, false, {{14, &m.ArpFieldText[6]}, {16, &m.ArpFieldText[8]}}},
  };
  for (const Case& c : cases) {
    Show(c.slot, c.vlan, c.mpls);
    for (const auto& [row, text] : c.rows) {
      *text = "1.2";  // kept as it stands: only the route entries are completed
      editor.grid.SetCell(1, row, "stale");
      Core().StringGrid1Exit();
      EXPECT_EQ(editor.grid.Cell(1, row), "1.2") << c.slot << " row " << row;
    }
  }
}

TEST_F(EditorTest, ArpAndIpxHexTextsArePadded) {
  Show(SlotIpx, true, false);
  const int rows[] = {12, 13, 14, 15, 16, 17};  // V + 8 to V + 13
  // Counted in hex digits, two to a byte, so the fields take 4, 6 and 2 bytes, twice over. A 1 in
  // a field of width 4 becomes 1000.
  const int widths[] = {8, 12, 4, 8, 12, 4};
  for (int i = 0; i < 6; ++i) Model().IpxFieldText[4 + i] = "1";
  Core().StringGrid1Exit();
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(editor.grid.Cell(1, rows[i]), "1" + std::string(widths[i] - 1, '0'));
  Show(SlotArp, false, false);
  Model().ArpFieldText[5] = "A";
  Model().ArpFieldText[7] = "B";
  Core().StringGrid1Exit();
  EXPECT_EQ(editor.grid.Cell(1, 9), "A00000000000");
  EXPECT_EQ(editor.grid.Cell(1, 11), "B00000000000");
}

class RouteEntryTest : public EditorTest {
 protected:
  // The exit handler also completes entries that are not on show, and an empty address would raise
  // a conversion error. So the entries get full texts first, before Show lays out the grid.
  RouteEntryTest() {
    for (int e = 0; e < kRipEntries; ++e) {
      Model().RipEntryText[RipFamily][e] = "0002";
      Model().RipEntryText[RipTag][e] = "0000";
      Model().RipEntryText[RipAddress][e] = "0.0.0.0";
      Model().RipEntryText[RipMask][e] = "0.0.0.0";
      Model().RipEntryText[RipNextHop][e] = "0.0.0.0";
      Model().RipEntryText[RipMetric][e] = "00000001";
    }
    Show(SlotRip, false, false);
  }
  static constexpr int kFamilyRow = 21;  // b + 21 .. b + 26
};

TEST_F(RouteEntryTest, AddressIsCompletedIntoItsBytes) {
  Model().RipEntryText[RipAddress][0] = "10.1";
  Model().RipEntryText[RipNextHop][7] = "300";
  Core().StringGrid1Exit();
  EXPECT_EQ(Model().RipEntryText[RipAddress][0], "10.1.0.0");
  EXPECT_EQ(editor.grid.Cell(1, kFamilyRow + 2), "10.1.0.0");
  // The address fills bytes 4 to 7 of the 20-byte entry. The family bytes stay 0 although their
  // text says 0002, because a full text is not converted again.
  EXPECT_EQ(Bytes(Model().RipEntryBytes[0]),
            std::vector<uint8_t>({0, 0, 0, 0, 10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Model().RipEntryText[RipNextHop][7], "44.0.0.0");
  EXPECT_EQ(Model().RipEntryBytes[7][12], 44);
}

TEST_F(RouteEntryTest, RowsShowTheEntryOnShow) {
  editor.controls.route_entry_index = 3;
  // Completed on the right like the other hex texts, so 2 becomes 2000, not 0002.
  Model().RipEntryText[RipFamily][3] = "2";
  Model().RipEntryText[RipMetric][9] = "F";
  Core().cbMPLSChange();
  editor.grid.SetCell(1, kFamilyRow + 5, "metric of 3");
  Core().StringGrid1Exit();
  EXPECT_EQ(editor.grid.Cell(1, kFamilyRow), "2000");
  EXPECT_EQ(Model().RipEntryText[RipMetric][9], "F0000000");
  // Entry 9 is not shown: its padded text does not take the row of entry 3.
  EXPECT_EQ(editor.grid.Cell(1, kFamilyRow + 5), "metric of 3");
}

// The handler takes one field through the entries before it goes on to the next field: address 2
// is completed, address 5 fails, and both address 6 and the metric of entry 0 are left as typed.
TEST_F(RouteEntryTest, ConversionErrorIsShownAndEarlierTextsKeepTheirForm) {
  Model().MacDestText()[SlotRip] = "1";
  Model().RipEntryText[RipFamily][4] = "1";
  Model().RipEntryText[RipAddress][2] = "10";
  Model().RipEntryText[RipAddress][5] = "1.2.3.";
  Model().RipEntryText[RipAddress][6] = "7";
  Model().RipEntryText[RipMetric][0] = "1";
  // Drops any box from the setup, so the count is that of the handler alone.
  boxes.clear();
  EXPECT_NO_THROW(Core().StringGrid1Exit());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Error");
  EXPECT_EQ(Model().MacDestText()[SlotRip], "100000000000");
  EXPECT_EQ(Model().RipEntryText[RipFamily][4], "1000");
  EXPECT_EQ(Model().RipEntryText[RipAddress][2], "10.0.0.0");
  EXPECT_EQ(Model().RipEntryText[RipAddress][6], "7");  // after the failing one: skipped
  EXPECT_EQ(Model().RipEntryText[RipMetric][0], "1");
}

TEST_F(EditorTest, KeysOfTheEdgeCases) {
  Show(SlotTcp, false, true);
  struct Case {
    int row;
    char key;
    char passed;
  };
  const Case cases[] = {
      {1, 'a', 'A'},  {1, 'g', '\0'}, {1, '\b', '\b'}, {1, '7', '7'},
      {4, '9', '9'},  {4, '7', '7'},  {4, 'a', '\0'},  // "Label": decimal 20-bit labels
      {6, '0', '0'},  {6, '1', '1'},  {6, '2', '\0'},  // "Bottom of Stack"
      {16, 'z', 'z'}, {16, '%', '%'},                  // IPv4 "csum": any key
      {26, 'q', 'q'},                                  // TCP "csum"
  };
  for (const Case& c : cases) {
    // The filter goes by the selected row kept in the model, so the grid need not be touched. A
    // refused key comes back as '\0', and a hex letter in upper case.
    Model().SlotSelectedRow[SlotTcp] = c.row;
    char key = c.key;
    Core().StringGrid1KeyPress(key);
    EXPECT_EQ(key, c.passed) << "row " << c.row << " key " << c.key;
  }
}

TEST_F(EditorTest, FilterFollowsTheRowLastSelectedInTheLayout) {
  Show(SlotTcp, false, false);
  Core().StringGrid1SelectCell(1, 1);  // TCP: MAC Dest, hex
  Show(SlotIpv4, false, false);
  // The selected row is kept for each layout, so row 12 here leaves the TCP layout at row 1.
  Core().StringGrid1SelectCell(1, 12);  // IPv4: csum, any key
  Show(SlotTcp, false, false);
  char key = 'x';
  Core().StringGrid1KeyPress(key);
  EXPECT_EQ(key, '\0');  // still the MAC row of the TCP layout
  Show(SlotIpv4, false, false);
  key = 'x';
  Core().StringGrid1KeyPress(key);
  EXPECT_EQ(key, 'x');
  // The custom layout lets through the same x that the MAC row refused.
  Model().Slot = SlotCustom;
  key = 'x';
  Core().StringGrid1KeyPress(key);
  EXPECT_EQ(key, 'x');
}

}  // namespace
}  // namespace pkteditortest
