// The packet editor control headless: start-up state and queries, the eight templates and
// their builds in the four tag cases, the toggles, and the frame loader.
#include "controls/hex_pattern.h"
#include "pkteditor/custom_editor_memory.h"
#include "tests/pkteditor/frame_checksums.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace pkteditor;

// Reads two adjacent digits at a time, so "08 00" gives 0x08 and 0x00. Blanks may stand only
// between pairs. A lone digit at the end is dropped, because the loop needs i + 1 inside the text,
// and a pair that holds no number makes std::stoi throw.
std::vector<uint8_t> Bytes(const std::string& hex) {
  std::vector<uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return out;
}

std::string FrameText(const std::vector<uint8_t>& bytes) {
  return controls::PatternToHexText(bytes.data(), bytes.size());
}

std::vector<uint8_t> Zeros(std::size_t n) { return std::vector<uint8_t>(n, 0); }

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class CustomEditorTest : public ::testing::Test {
 protected:
  CustomEditorTest() {
    // The host's order: start-up, every layout once, Custom last.
    control().FormCreate();
    // SlotRip is not in this list, so the tests that show the RIP template call its default
    // themselves. Without CustomClick at the end, the tests that expect a hidden grid and hex_left
    // 0 would start from the IPv4 layout.
    for (int32_t slot : {SlotArp, SlotTcp, SlotUdp, SlotIpx, SlotIcmp, SlotIgmp, SlotIpv4})
      control().Default(slot);
    control().CustomClick();
  }
  CustomEditorCore& control() { return h.control; }
  EditorModel& model() { return *h.editor.model; }
  // Copies the hex view, which ends at the slot's length; header bytes that reach further have to
  // be read from SlotBytes.
  std::vector<uint8_t> Shown() const {
    const auto& hex = h.editor.hex;
    return std::vector<uint8_t>(hex.Data(), hex.Data() + hex.DataSize());
  }
  Text Cell(int col, int row) const { return h.editor.grid.Cell(col, row); }
  RowColour Colour(int row) const { return h.face.colours[static_cast<std::size_t>(row)]; }

  HeadlessCustomEditor h;
};

const std::vector<uint8_t> kBroadcast = Bytes("FF FF FF FF FF FF 00 00 00 00 00 00");
// Version 4 with five header words, total length 0x002E = 46 (60 bytes less the 14 of the Ethernet
// header) and TTL 0x40 = 64. Protocol, checksum and addresses follow at each use.
const std::vector<uint8_t> kIpHead = Bytes("45 00 00 2E 00 00 00 00 40");

struct TemplateCase {
  int32_t slot;
  const char* title;
  int rows;
  std::vector<uint8_t> frame;  // the first 60 bytes
};

class TemplateTest : public CustomEditorTest, public ::testing::WithParamInterface<TemplateCase> {};

// The fixture leaves the grid hidden, so Default also has to bring it back and move the hex view
// aside. Rows are plain because neither tag nor label rows are on.
TEST_P(TemplateTest, DefaultFrameIsByteExactAtLength60) {
  const TemplateCase& c = GetParam();
  control().Default(c.slot);
  EXPECT_EQ(model().Slot, c.slot);
  EXPECT_EQ(Shown(), c.frame);
  EXPECT_EQ(h.editor.grid.RowCount(), c.rows);
  EXPECT_EQ(Cell(0, 0), c.title);
  for (int row = 0; row < c.rows; ++row) EXPECT_EQ(Colour(row), RowColour::Window) << row;
  EXPECT_TRUE(h.face.grid_visible);
  EXPECT_EQ(h.face.hex_left, 215);
}

// The checksums can be worked out by hand. ICMP's IP header sums to 4500 + 002E + 4001 = 852F,
// whose complement is 7AD0. TCP adds 0006 and 001A (the 26 bytes behind the IP header) to 503F,
// which gives 505F and so AFA0. RIP's ports, two lengths, protocol and version sum to 064E, which
// gives F9B1.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TemplateTest,
    ::testing::Values(
        TemplateCase{SlotIcmp, "ICMP", 20,
                     Cat({kBroadcast, Bytes("08 00"), kIpHead, Bytes("01 7A D0"), Zeros(8),
                          Bytes("00 00 FF FF 00 00 00 00"), Zeros(18)})},
        TemplateCase{SlotIgmp, "IGMP", 20,
                     Cat({kBroadcast, Bytes("08 00"), kIpHead, Bytes("02 7A CF"), Zeros(8),
                          Bytes("11 00 EE FF 00 00 00 00"), Zeros(18)})},
        TemplateCase{SlotIpv4, "IPv4", 15,
                     Cat({kBroadcast, Bytes("08 00"), kIpHead, Bytes("FF 79 D2"), Zeros(34)})},
        TemplateCase{SlotTcp, "TCP", 24,
                     Cat({kBroadcast, Bytes("08 00"), kIpHead, Bytes("06 7A CB"), Zeros(8),
                          Zeros(12), Bytes("50 3F 00 00 AF A0 00 00"), Zeros(6)})},
        TemplateCase{SlotUdp, "UDP", 19,
                     Cat({kBroadcast, Bytes("08 00"), kIpHead, Bytes("11 7A C0"), Zeros(8),
                          Bytes("00 00 00 00 00 00 FF EE"), Zeros(18)})},
        TemplateCase{
            SlotRip, "RIP", 27,
            Cat({Bytes("01 80 C2 00 00 01 00 00 00 00 00 5A 08 00"), kIpHead, Bytes("11 7A C0"),
                 Zeros(8), Bytes("04 00 02 08 00 1A F9 B1 00 01"), Zeros(16)})},
        // The protocol type is IPv4's 08 00.
        TemplateCase{SlotArp, "ARP", 13,
                     Cat({kBroadcast, Bytes("08 06 00 01 08 00 06 04 00 01"), Zeros(38)})},
        TemplateCase{SlotIpx, "IPX", 14, Cat({kBroadcast, Bytes("81 37 FF FF 00 2E"), Zeros(42)})}),
    [](const ::testing::TestParamInfo<TemplateCase>& param) {
      return std::string(param.param.title);
    });

// Each cell shows its text in the row's own notation: 1024 and 26 are decimal, 0806 is hex, and
// 111111 is binary for the flags byte 3F. The RIP source address keeps its lower-case a.
TEST_F(CustomEditorTest, TemplateTextsAreKeptAsTheyStand) {
  control().defaultRIPClick();
  EXPECT_EQ(Cell(1, 2), "00000000005a");
  EXPECT_EQ(Cell(0, 15), "src");
  EXPECT_EQ(Cell(1, 15), "1024");
  EXPECT_EQ(Cell(1, 17), "26");
  control().defaultUDPClick();
  EXPECT_EQ(Cell(1, 17), "0");
  // The template's checksum text is the frame's once built: its length field says 0.
  EXPECT_EQ(Cell(1, 18), "FFEE");
  control().defaultARPClick();
  EXPECT_EQ(Cell(1, 3), "0806");
  EXPECT_EQ(Cell(0, 5), "type");
  EXPECT_EQ(Cell(1, 5), "0800");
  control().defaultTCPClick();
  EXPECT_EQ(Cell(1, 20), "111111");
  EXPECT_EQ(Cell(1, 22), "AFA0");
}

// rows counts the title row; the tag and the labels add four rows each. green_from is the first
// label row: 4 without the tag, 8 with it, and 0 where no labels are placed, as in ARP with mpls
// set.
struct CaseRows {
  int32_t slot;
  bool vlan;
  bool mpls;
  int rows;
  int green_from;  // 0: none
};

class CaseRowsTest : public CustomEditorTest, public ::testing::WithParamInterface<CaseRows> {};

TEST_P(CaseRowsTest, RowCountsAndColours) {
  const CaseRows& c = GetParam();
  control().Default(c.slot);
  if (c.vlan) control().VLANClick();
  if (c.mpls) control().MPLSClick();
  EXPECT_EQ(h.editor.grid.RowCount(), c.rows);
  for (int row = 0; row < c.rows; ++row) {
    RowColour want = RowColour::Window;
    // The tag's four rows push the type row from 3 to 7, and the label rows begin behind it. IPv4
    // with both has rows 3 to 6 in InfoBk, 7 in Window and 8 to 11 in MoneyGreen.
    if (c.vlan && row >= 3 && row <= 6) want = RowColour::InfoBk;
    if (c.green_from && row >= c.green_from && row < c.green_from + 4) want = RowColour::MoneyGreen;
    EXPECT_EQ(Colour(row), want) << "row " << row;
  }
  // The build and the frame's own rebuild agree on rows and bytes.
  const std::vector<uint8_t> built = Shown();
  std::vector<Text> cells;
  for (int row = 0; row < c.rows; ++row) cells.push_back(Cell(1, row));
  // View and grid are copied before this call because it fills them again in place; a text or byte
  // that came out differently would show only against the copies.
  h.editor.core.cbMPLSChange();
  EXPECT_EQ(Shown(), built);
  for (int row = 0; row < c.rows; ++row)
    EXPECT_EQ(Cell(1, row), cells[static_cast<std::size_t>(row)]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaseRowsTest,
    ::testing::Values(CaseRows{SlotIpv4, false, false, 15, 0},
                      CaseRows{SlotIpv4, true, false, 19, 0},
                      CaseRows{SlotIpv4, false, true, 19, 4}, CaseRows{SlotIpv4, true, true, 23, 8},
                      CaseRows{SlotIcmp, true, true, 28, 8}, CaseRows{SlotIgmp, false, true, 24, 4},
                      CaseRows{SlotTcp, false, false, 24, 0}, CaseRows{SlotTcp, true, true, 32, 8},
                      CaseRows{SlotUdp, true, false, 23, 0}, CaseRows{SlotUdp, false, true, 23, 4},
                      CaseRows{SlotRip, true, false, 31, 0}, CaseRows{SlotRip, true, true, 35, 8},
                      CaseRows{SlotArp, true, false, 17, 0}, CaseRows{SlotArp, false, true, 13, 0},
                      CaseRows{SlotIpx, true, false, 18, 0},
                      CaseRows{SlotIpx, false, false, 14, 0}));

TEST_F(CustomEditorTest, IcmpWithTheTagMovesTheHeadersAndKeepsTheLength) {
  control().defaultICMPClick();
  control().VLANClick();
  // The tag goes between the source address and the type, so what follows moves by four bytes and
  // the zero tail shrinks from 18 to 14. The IP header moves unchanged, with the template's total
  // length 00 2E and checksum 7A D0.
  const std::vector<uint8_t> want =
      Cat({kBroadcast, Bytes("81 00 00 00 08 00"), kIpHead, Bytes("01 7A D0"), Zeros(8),
           Bytes("00 00 FF FF 00 00 00 00"), Zeros(14)});
  EXPECT_EQ(Shown(), want);
  control().VLANClick();
  EXPECT_EQ(h.editor.grid.RowCount(), 20);
  EXPECT_EQ(Shown().size(), 60u);
}

TEST_F(CustomEditorTest, EveryBuildClearsTheBufferBehindTheHeaders) {
  control().defaultICMPClick();
  // Byte 50 lies behind the ICMP header, which ends at 14 + 20 + 8 = 42, or at 46 with the tag. No
  // field is written there, so only a build that clears the buffer removes the 5A.
  model().SlotBytes[SlotIcmp][50] = 0x5A;
  control().VLANClick();
  control().VLANClick();
  EXPECT_EQ(model().SlotBytes[SlotIcmp][50], 0);
}

TEST_F(CustomEditorTest, TcpWithTagAndSixLabels) {
  control().defaultTCPClick();
  control().VLANClick();
  control().MPLSClick();
  // The count is set in the model directly, so TCPIPClick is needed to build the frame with it.
  // The grid stays at 32 rows because it shows the four rows of one label, however many there are.
  model().MplsLabelCount = 6;
  control().TCPIPClick();
  EXPECT_EQ(h.editor.grid.RowCount(), 32);
  // The tag moves the type to 16, the labels take bytes 18 to 41, and the IP header starts at 42
  // and the TCP header at 62. Its header length byte at 74 lies past the 60 bytes shown, so the
  // slot is read and not the view.
  const auto& frame = model().SlotBytes[SlotTcp];
  EXPECT_EQ(frame[16], 0x88);
  EXPECT_EQ(frame[17], 0x47);
  EXPECT_EQ(frame[20], 0x01);  // each label's bottom-of-stack bit as stored
  EXPECT_EQ(frame[42], 0x45);
  EXPECT_EQ(frame[62 + 12], 0x50);
  EXPECT_EQ(Shown().size(), 60u);
}

TEST_F(CustomEditorTest, ArpAndIpxPlaceNoLabelsAndKeepTheFlag) {
  control().defaultTCPClick();
  control().MPLSClick();
  ASSERT_TRUE(h.editor.controls.mpls_box_visible);
  // ARP hides the label box and puts its type right behind the addresses, but the flag has to
  // survive, so that an IP layout chosen later has its labels again.
  control().ARPClick();
  EXPECT_TRUE(control().MPLSTag());
  EXPECT_FALSE(h.editor.controls.mpls_box_visible);
  EXPECT_EQ(Shown()[12], 0x08);
  EXPECT_EQ(Shown()[13], 0x06);
  control().MPLSClick();  // changes no flag in ARP
  EXPECT_TRUE(control().MPLSTag());
  control().VLANClick();
  EXPECT_EQ(Shown()[16], 0x08);
  EXPECT_EQ(Shown()[17], 0x06);
  EXPECT_EQ(h.editor.grid.RowCount(), 17);
}

TEST_F(CustomEditorTest, IpxKeepsTheLabelRowColours) {
  control().defaultTCPClick();
  control().MPLSClick();
  ASSERT_EQ(Colour(7), RowColour::MoneyGreen);
  // TCP's labels colour rows 4 to 7. IPX has no label rows, yet row 7 keeps its colour after the
  // switch, so a change that repaints the whole grid would fail here.
  control().IPXClick();
  EXPECT_EQ(Colour(7), RowColour::MoneyGreen);
  EXPECT_EQ(Colour(3), RowColour::Window);
}

// Turning on the tag alone brings a length of 100 back to 60, which is why the length is set again
// before the labels are added. With both on it ends at 100, in the slot and in the view.
TEST_F(CustomEditorTest, RipLengthFollowsTheTags) {
  control().defaultRIPClick();
  control().SetLength2(100);
  control().VLANClick();
  EXPECT_EQ(model().SlotLength[SlotRip], 60);
  control().SetLength2(100);
  control().MPLSClick();
  EXPECT_EQ(model().SlotLength[SlotRip], 100);
  EXPECT_EQ(Shown().size(), 100u);
  EXPECT_TRUE(h.editor.controls.route_controls_visible);
}

TEST_F(CustomEditorTest, SharedLabelStackReachesOtherSlots) {
  control().defaultTCPClick();
  control().MPLSClick();
  // The label stack is one array for all layouts, so a label written while TCP is shown turns up
  // at bytes 14 to 17 of the ICMP frame. A default click puts the whole stack back to 00 00 01 00.
  model().MplsLabelBytes[0] = {0x12, 0x34, 0x51, 0x40};
  control().ICMPIPClick();
  EXPECT_EQ(Shown()[14], 0x12);
  EXPECT_EQ(Shown()[17], 0x40);
  control().defaultUDPClick();
  for (const auto& label : model().MplsLabelBytes)
    EXPECT_EQ(label, (std::array<uint8_t, 4>{0, 0, 1, 0}));
}

// hex_moves counts how often the hex view was placed anew. IPX moves it once to make room for the
// grid; IPv4 then finds the grid already there and moves nothing, hence moves + 1 at the end.
TEST_F(CustomEditorTest, DefaultAfterCustomShowsTheGridAgain) {
  EXPECT_FALSE(h.face.grid_visible);
  EXPECT_EQ(h.face.hex_left, 0);
  const int moves = h.face.hex_moves;
  control().CustomClick();
  EXPECT_EQ(h.face.hex_moves, moves);  // the second call moves nothing
  EXPECT_EQ(Shown(), Zeros(60));
  control().defaultIPXClick();
  EXPECT_TRUE(h.face.grid_visible);
  EXPECT_EQ(h.face.hex_left, 215);
  control().defaultIPClick();
  EXPECT_EQ(h.face.hex_moves, moves + 1);
}

// Length, tag flag and data link flag are changed first so that FormCreate has something to reset.
// RIP's length is the exception: it keeps the 1500, while the other slots return to 60.
TEST_F(CustomEditorTest, FormCreateState) {
  control().SetLength2(1500);
  model().VlanFlag = 1;
  model().DataLinkFlags()[3] = 1;
  control().FormCreate();
  for (int slot = 0; slot < kFieldSlots; ++slot)
    EXPECT_EQ(model().SlotLength[slot], slot == SlotRip ? 1500 : 60);
  EXPECT_EQ(model().VlanFlag, 0);
  EXPECT_EQ(model().MplsLabelCount, 1);
  EXPECT_EQ(model().ToolBarShown, 1);
  EXPECT_EQ(control().GetDataLinkLayerType(), 0);
  EXPECT_EQ(h.face.column_width[0], 71);
  EXPECT_EQ(h.face.column_width[1], 142);
  EXPECT_FALSE(h.face.show_selection);
}

// The call is made in Custom, yet RIP and TCP both get the new length, so SetLength2 reaches slots
// other than the selected one. 5000 is cut to 2032 and -4 becomes 0; defaultTCPClick does not put
// the length back to 60.
TEST_F(CustomEditorTest, SetLength2ClampsToTheFrameBuffer) {
  control().SetLength2(5000);
  EXPECT_EQ(model().SlotLength[SlotRip], 2032);
  control().defaultTCPClick();
  EXPECT_EQ(Shown().size(), 2032u);
  control().SetLength2(-4);
  EXPECT_EQ(model().SlotLength[SlotTcp], 0);
}

// The offset is 14, plus 4 for the tag, plus 4 for each label: the tag and two labels give 14 + 4
// + 8 = 26. IPX counts the tag but not the labels and gets 18. ip is the return value, which is
// true for ARP and IPX as well and false for Custom.
struct OffsetCase {
  int32_t slot;
  bool vlan;
  bool mpls;
  int labels;
  long offset;
  bool ip;
};

class OffsetTest : public CustomEditorTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(OffsetTest, IpHeaderOffset) {
  const OffsetCase& c = GetParam();
  model().Slot = c.slot;
  model().VlanFlag = c.vlan;
  model().MplsFlag = c.mpls;
  model().MplsLabelCount = c.labels;
  // Starting from -1 shows that the offset is written even when the answer is false: Custom sets
  // it to 0.
  long offset = -1;
  EXPECT_EQ(control().GetIPHeaderOffset(&offset), c.ip);
  EXPECT_EQ(offset, c.offset);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffsetTest,
                         ::testing::Values(OffsetCase{SlotTcp, false, false, 1, 14, true},
                                           OffsetCase{SlotTcp, true, false, 1, 18, true},
                                           OffsetCase{SlotTcp, true, true, 2, 26, true},
                                           OffsetCase{SlotUdp, false, true, 0, 14, true},
                                           OffsetCase{SlotArp, false, false, 1, 14, true},
                                           OffsetCase{SlotIpx, true, true, 2, 18, true},
                                           OffsetCase{SlotCustom, true, true, 2, 0, false}));

TEST_F(CustomEditorTest, TagAndDataLinkQueries) {
  struct Tags {
    uint8_t vlan, mpls, code;
  };
  for (const Tags t : {Tags{1, 0, 0}, Tags{0, 1, 1}, Tags{1, 1, 2}, Tags{0, 0, kNoTagType}}) {
    model().VlanFlag = t.vlan;
    model().MplsFlag = t.mpls;
    EXPECT_EQ(control().GetTagType(), t.code);
    EXPECT_EQ(control().VLANTag(), t.vlan != 0);
  }
  // The data link choices exclude each other, so flag 4 must be down again once SNAP is chosen
  // after raw 802.3.
  control().N8023RawClick();
  EXPECT_EQ(control().GetDataLinkLayerType(), 4);
  control().EtherNetSNAPClick();
  EXPECT_EQ(control().GetDataLinkLayerType(), 1);
  EXPECT_EQ(model().DataLinkFlags()[4], 0);
  control().N80221byteClick();
  EXPECT_EQ(control().GetDataLinkLayerType(), 2);
  control().N80222bytesClick();
  EXPECT_EQ(control().GetDataLinkLayerType(), 3);
}

TEST_F(CustomEditorTest, BarTogglesRestoreTheFrame) {
  control().ToolBarClick();  // counted as shown, so this hides the hidden bar
  // Hiding the bar takes 29 off the height and moves the hex view up to 0. The second click must
  // give back exactly 609 and 31, or the layout would drift with each pair of clicks.
  EXPECT_EQ(h.face.frame_height, 609 - 29);
  EXPECT_EQ(h.face.hex_top, 0);
  control().ToolBarClick();
  EXPECT_EQ(h.face.frame_height, 609);
  EXPECT_EQ(h.face.hex_top, 31);
  EXPECT_EQ(h.face.grid_top, 31);
  control().StatusbarClick();
  EXPECT_FALSE(h.face.status_bar_visible);
  control().StatusbarClick();
  EXPECT_EQ(h.face.frame_height, 609);
}

TEST_F(CustomEditorTest, ResetClick) {
  h.editor.controls.route_entry_index = 3;
  control().ResetClick();  // Custom: the model only
  EXPECT_EQ(model().Slot, SlotCustom);
  EXPECT_EQ(h.editor.controls.route_entry_index, 0);
  control().defaultUDPClick();
  // Text and flag are changed without a build. The reset has to undo both and show the result:
  // with the tag left on, the grid would have 23 rows and not 19.
  model().UdpFieldText()[0] = "77";
  model().VlanFlag = 1;
  control().ResetClick();
  EXPECT_EQ(model().UdpFieldText()[0], "0");
  EXPECT_EQ(model().VlanFlag, 0);
  EXPECT_EQ(h.editor.grid.RowCount(), 19);
}

// The frame loader.

struct LoadCase {
  const char* name;
  std::vector<uint8_t> frame;
  // What SyncData returns. It does not tell the slot by itself: RIP and plain IPv4 both give 7.
  int result;
  int32_t slot;
  int rows;
  uint8_t vlan;
  uint8_t mpls;
  int label_count;
  std::vector<std::pair<int, const char*>> cells;  // grid row, value text
};

const std::vector<uint8_t> kTcpTemplate =
    Cat({kBroadcast, Bytes("08 00"), kIpHead, Bytes("06 7A CB"), Zeros(8), Zeros(12),
         Bytes("50 3F 00 00 AF A0 00 00"), Zeros(6)});

std::vector<uint8_t> Ip(uint8_t prot, std::vector<uint8_t> upper, const char* type = "08 00") {
  return Cat({kBroadcast,
              Bytes(type),
              kIpHead,
              {prot, 0x00, 0x00},
              Bytes("0A 00 00 01 0A 00 00 02"),
              upper});
}

class LoadTest : public CustomEditorTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, DetectsAndShows) {
  const LoadCase& c = GetParam();
  EXPECT_EQ(control().SyncData(FrameText(c.frame)), c.result);
  EXPECT_EQ(model().Slot, c.slot);
  EXPECT_EQ(model().VlanFlag, c.vlan);
  EXPECT_EQ(model().MplsFlag, c.mpls);
  EXPECT_EQ(model().MplsLabelCount, c.label_count);
  // The view shows the frame as loaded but for the checksums, which the decode puts right in
  // the view and the slot alike.
  const int labels = c.mpls ? 4 * c.label_count : 0;
  // The checksum fields move with the tag and the labels, so the helper is told how many bytes
  // each takes: a tag 4, two labels 8.
  EXPECT_EQ(checksumtest::WithoutChecksums(Shown(), c.slot, 4 * c.vlan, labels),
            checksumtest::WithoutChecksums(c.frame, c.slot, 4 * c.vlan, labels));
  if (c.slot != SlotCustom) {
    EXPECT_EQ(Shown(), std::vector<uint8_t>(model().SlotBytes[c.slot].begin(),
                                            model().SlotBytes[c.slot].begin() + c.frame.size()));
  }
  EXPECT_EQ(h.face.grid_visible, c.slot != SlotCustom);
  if (c.slot != SlotCustom) {
    EXPECT_EQ(h.editor.grid.RowCount(), c.rows);
  }
  for (const auto& [row, text] : c.cells) EXPECT_EQ(Cell(1, row), text) << "row " << row;
}

// Puts the labels between the type 88 47 and the IP header at 14. With an empty list the IP header
// follows the MPLS type directly.
std::vector<uint8_t> Labelled(std::vector<uint8_t> labels, uint8_t prot,
                              std::vector<uint8_t> upper) {
  std::vector<uint8_t> frame = Ip(prot, upper, "88 47");
  frame.insert(frame.begin() + 14, labels.begin(), labels.end());
  return frame;
}

// Destination port 520 (02 08) makes a frame RIP; as source port it leaves UDP. In the tagged ARP,
// 60 0A splits into priority 3, a zero bit and id 10. The label bytes 01 23 41 40 hold 0x01234 =
// 4660, then 0, the bottom bit 1 and TTL 64. The 15-byte frame ends right after 45 and still
// counts as IPv4, with its absent total length shown as 0. A tagged frame of unknown type goes to
// Custom but sets the tag flag.
INSTANTIATE_TEST_SUITE_P(
    Frames, LoadTest,
    ::testing::Values(
        LoadCase{"MatrixDefault",
                 Cat({Bytes("FF FF FF FF FF FF 00 80 0C 01 02 03 00 00"), Zeros(46)}),
                 8,
                 SlotCustom,
                 0,
                 0,
                 0,
                 1,
                 {}},
        LoadCase{"TcpTemplate",
                 kTcpTemplate,
                 0,
                 SlotTcp,
                 24,
                 0,
                 0,
                 1,
                 {{1, "FFFFFFFFFFFF"}, {3, "0800"}, {11, "6"}, {20, "111111"}, {22, "AFA0"}}},
        LoadCase{"TcpSequenceTopBit",
                 Ip(6, Cat({Bytes("00 50 01 BB 80 00 00 00"), Zeros(12)})),
                 0,
                 SlotTcp,
                 24,
                 0,
                 0,
                 1,
                 {{15, "80"}, {16, "443"}, {17, "2147483648"}, {13, "10.0.0.1"}}},
        LoadCase{"Icmp",
                 Ip(1, Bytes("08 00 F7 FF 00 01 00 02")),
                 1,
                 SlotIcmp,
                 20,
                 0,
                 0,
                 1,
                 {{15, "8"}, {19, "2"}}},
        LoadCase{"Igmp",
                 Ip(2, Bytes("16 00 00 00 E0 00 00 01")),
                 2,
                 SlotIgmp,
                 20,
                 0,
                 0,
                 1,
                 {{19, "224.0.0.1"}}},
        LoadCase{"RipToPort520",
                 Ip(17, Cat({Bytes("02 08 02 08 00 1A 00 00 02 02"), Zeros(6)})),
                 7,
                 SlotRip,
                 27,
                 0,
                 0,
                 1,
                 {{19, "2"}, {20, "2"}}},
        LoadCase{"UdpFromPort520",
                 Ip(17, Bytes("02 08 00 35 00 08 00 00")),
                 3,
                 SlotUdp,
                 19,
                 0,
                 0,
                 1,
                 {{16, "53"}}},
        LoadCase{"OtherProtocol", Ip(89, Zeros(8)), 7, SlotIpv4, 15, 0, 0, 1, {{11, "89"}}},
        LoadCase{"TaggedUnknown",
                 Cat({kBroadcast, Bytes("81 00 20 05 88 B5"), Zeros(10)}),
                 8,
                 SlotCustom,
                 0,
                 1,
                 0,
                 1,
                 {}},
        LoadCase{"MplsWithoutLabel",
                 Labelled({}, 6, Zeros(20)),
                 0,
                 SlotTcp,
                 28,
                 0,
                 1,
                 0,
                 {{3, "8847"}, {4, ""}}},
        // The walk goes on past a bottom-of-stack bit; 20-bit labels.
        LoadCase{"TwoLabels",
                 Labelled(Bytes("01 23 41 40 00 01 01 3F"), 17, Bytes("00 01 00 02 00 08 00 00")),
                 3,
                 SlotUdp,
                 23,
                 0,
                 1,
                 2,
                 {{4, "4660"}, {5, "0"}, {6, "1"}, {7, "64"}, {19, "1"}, {20, "2"}}},
        LoadCase{"ArpTagged",
                 Cat({kBroadcast, Bytes("81 00 60 0A 08 06 00 01 08 00 06 04 00 02"), Zeros(20)}),
                 5,
                 SlotArp,
                 17,
                 1,
                 0,
                 1,
                 {{4, "3"}, {6, "10"}, {7, "0806"}}},
        LoadCase{"Ipx",
                 Cat({kBroadcast, Bytes("81 37 FF FF 00 2E 00 11"), Zeros(22)}),
                 6,
                 SlotIpx,
                 14,
                 0,
                 0,
                 1,
                 {{4, "FFFF"}, {5, "46"}, {7, "17"}}},
        LoadCase{"ShortFrame",
                 Bytes("FF FF FF FF FF FF 00 00 00 00 00 00 08 00 45"),
                 7,
                 SlotIpv4,
                 15,
                 0,
                 0,
                 1,
                 {{4, "4"}, {7, "0"}}}),
    [](const ::testing::TestParamInfo<LoadCase>& param) { return std::string(param.param.name); });

TEST_F(CustomEditorTest, LoadingLabelsKeepsTheLoadedFrame) {
  // The template comes first so that its label 00 00 01 00 is there to be replaced. If showing the
  // layout filled in the template again, the loaded label would be lost.
  control().defaultTCPClick();
  const std::vector<uint8_t> frame =
      Labelled(Bytes("00 01 41 40"), 6, Cat({Bytes("04 00 00 50"), Zeros(16)}));
  EXPECT_EQ(control().SyncData(FrameText(frame)), 0);
  EXPECT_EQ(checksumtest::WithoutChecksums(Shown(), SlotTcp, 0, 4),
            checksumtest::WithoutChecksums(frame, SlotTcp, 0, 4));
  EXPECT_EQ(model().MplsLabelBytes[0], (std::array<uint8_t, 4>{0x00, 0x01, 0x41, 0x40}));
  // 00 01 41 40 holds the 20-bit label 0x00014 = 20. The four label rows move the IP source from
  // row 13 to 17 and the TCP source port from 15 to 19.
  EXPECT_EQ(Cell(1, 4), "20");
  EXPECT_EQ(Cell(1, 17), "10.0.0.1");
  EXPECT_EQ(Cell(1, 19), "1024");
  EXPECT_EQ(Colour(5), RowColour::MoneyGreen);
}

TEST_F(CustomEditorTest, LoadingSixLabelsReadsTheIpHeaderAt38) {
  std::vector<uint8_t> labels;
  // None of these labels has its bottom-of-stack bit set, as the third byte is 00, and the loader
  // still finds all six and the IP header behind them, at 14 + 6 * 4.
  for (int i = 0; i < 6; ++i) labels.insert(labels.end(), {0x00, 0x01, 0x00, 0x10});
  std::vector<uint8_t> frame = Labelled(labels, 1, Zeros(8));
  EXPECT_EQ(control().SyncData(FrameText(frame)), 1);
  EXPECT_EQ(model().MplsLabelCount, 6);
  EXPECT_EQ(h.editor.controls.label_items.size(), 6u);
  EXPECT_EQ(h.editor.controls.label_count_text, "6");
  long offset = 0;
  control().GetIPHeaderOffset(&offset);
  EXPECT_EQ(offset, 38);
}

TEST_F(CustomEditorTest, ArpAfterMplsKeepsTheFlag) {
  // Loading treats the flag as the ARP click does: it outlives a frame that has no labels.
  control().SyncData(FrameText(Labelled(Bytes("00 01 01 40"), 6, Zeros(20))));
  control().SyncData(
      FrameText(Cat({kBroadcast, Bytes("08 06 00 01 08 00 06 04 00 01"), Zeros(20)})));
  EXPECT_TRUE(control().MPLSTag());
}

TEST_F(CustomEditorTest, LongFramesAreLoadedUpTo2032Bytes) {
  // The type 12 34 belongs to no layout, so the frame goes to Custom. 2100 bytes are 68 more than
  // are kept, which makes byte 2031 the last one.
  std::vector<uint8_t> frame = Cat(
      {Bytes("FF FF FF FF FF FF 00 00 00 00 00 00 12 34"), std::vector<uint8_t>(2100 - 14, 0xA5)});
  EXPECT_EQ(control().SyncData(FrameText(frame)), 8);
  EXPECT_EQ(Shown().size(), 2032u);
  EXPECT_EQ(model().SlotBytes[SlotCustom][2031], 0xA5);
  // A shorter frame after a long one must be shown at its own length, with nothing left over from
  // the first.
  frame.resize(2028);
  control().SyncData(FrameText(frame));
  EXPECT_EQ(Shown(), frame);
}

TEST_F(CustomEditorTest, TextWithoutTheLastBlank) {
  std::string text = FrameText(Cat({kBroadcast, Bytes("12 34"), std::vector<uint8_t>(46, 0x77)}));
  // Without its blank the last byte is not read: the length still counts 60 bytes, but byte 59 is
  // 00 and not 77.
  text.pop_back();
  control().SyncData(text);
  EXPECT_EQ(Shown().size(), 60u);
  EXPECT_EQ(model().SlotBytes[SlotCustom][58], 0x77);
  EXPECT_EQ(model().SlotBytes[SlotCustom][59], 0x00);
}

TEST_F(CustomEditorTest, LowerCaseAndStrayCharacters) {
  // The pair 0g is read as 00 and keeps its place, so the bytes behind it do not shift.
  control().SyncData("ff ff ff ff ff ff 0g 00 00 00 00 00 12 34 ");
  EXPECT_EQ(Shown(), Bytes("FF FF FF FF FF FF 00 00 00 00 00 00 12 34"));
}

}  // namespace
