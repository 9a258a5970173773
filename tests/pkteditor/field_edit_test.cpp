// The field edit: each row kind's form, limit and bytes, the dotted addresses, flag digits,
// forced and checksum rows, and what a conversion error leaves.
#include "tests/pkteditor/editor_fixture.h"

#include "util/internet_checksum.h"

#include <optional>
#include <string>

namespace pkteditortest {
namespace {

using pkteditor::SlotArp;
using pkteditor::SlotIpv4;
using pkteditor::SlotIpx;
using pkteditor::SlotRip;
using pkteditor::SlotTcp;
using pkteditor::SlotUdp;

// An editor whose texts, cells and images agree with its frame: the frame the layout builds,
// decoded once.
class FieldEditTest : public EditorTest {
 protected:
  // Builds a 60-byte frame for the slot, with a VLAN tag or one MPLS label if asked. The flags
  // also decide what a row number means: row 4 is the label with MPLS, the priority with a tag and
  // the IP version in a plain IP frame.
  void Load(int32_t slot, bool vlan = false, bool mpls = false) {
    LoadCase(slot, vlan, mpls ? 1 : 0, 60);
  }
  // Goes through the fixture's typing path, so the edit handler runs. Tests that want a changed
  // cell without an edit call SetCell on the grid instead.
  void Type(int row, const std::string& text) { TypeCell(row, text); }
  // Values sit in grid column 1. Row numbers here count from 1, as they do in Type.
  std::string Cell(int row) const { return editor.grid.Cell(1, row); }
};

struct EditCase {
  const char* name;
  int32_t slot;
  bool vlan;
  bool mpls;
  // Valid only together with slot, vlan and mpls, since a tag or label inserts rows and moves the
  // ones below it.
  int row;
  const char* typed;
  const char* cell;  // what the cell shows after the edit
  // Counted from the start of the whole frame, so a tag or label shifts it. 14 is the first byte
  // after the two MAC addresses and the EtherType.
  int at;            // frame bytes compared
  // Its size sets how many bytes are compared. Bytes outside that range are not checked against a
  // literal, only against the hex view.
  std::vector<uint8_t> bytes;
  // Left out of most rows, which makes zero the expectation: an edit that unexpectedly raises a
  // box fails its case even if the cell and bytes are right.
  std::size_t warnings = 0;
};

class RowForms : public FieldEditTest, public ::testing::WithParamInterface<EditCase> {};

// Each case loads a new frame before its single edit, so neighbouring bits in the expected bytes
// come from the loaded defaults. A change to those defaults can break cases whose own field still
// works.
TEST_P(RowForms, CellAndBytes) {
  const EditCase& c = GetParam();
  Load(c.slot, c.vlan, c.mpls);
  Type(c.row, c.typed);
  EXPECT_EQ(Cell(c.row), c.cell);
  // The range is half open: at 14 with two expected bytes, bytes 14 and 15 are compared.
  EXPECT_EQ(Frame(c.slot, c.at, c.at + static_cast<int>(c.bytes.size())), c.bytes);
  EXPECT_EQ(boxes.shown().size(), c.warnings);
  // The hex view shows the frame as assembled.
  EXPECT_EQ(Shown(), Frame(c.slot, 0, 60));
}

// Packed fields show their neighbours too. VID 5000 is cut to 4095 (0xFFF) and the kept priority 1
// gives 2F FF; label 1000 is 0x003E8, and its last digit shares a byte with the bottom-of-stack
// bit, giving 00 3E 81. Empty input depends on the row: a MAC, label or sequence number becomes
// zero, while the TTL and the IP addresses keep their bytes. For sequence numbers, length counts
// as well as value: eleven characters give the limit even though "00000000001" is only 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowForms,
    ::testing::Values(
        EditCase{"mac_thirteen_digits",
                 SlotTcp,
                 false,
                 false,
                 1,
                 "1234567890ABC",
                 "FFFFFFFFFFFF",
                 0,
                 {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        // An odd digit count: the frame holds the text as leaving the cell pads it ("ABC000000000").
        EditCase{
            "mac_lower_case", SlotTcp, false, false, 1, "abc", "abc", 0, {0xAB, 0xC0, 0, 0, 0, 0}},
        EditCase{"mac_one_digit", SlotTcp, false, false, 1, "E", "E", 0, {0xE0, 0, 0, 0, 0, 0}},
        EditCase{"mac_five_digits",
                 SlotTcp,
                 false,
                 false,
                 2,
                 "12345",
                 "12345",
                 6,
                 {0x12, 0x34, 0x50, 0, 0, 0}},
        EditCase{"ipx_host_odd",
                 pkteditor::SlotIpx,
                 false,
                 false,
                 9,
                 "ABCDE",
                 "ABCDE",
                 24,
                 {0xAB, 0xCD, 0xE0, 0, 0, 0}},
        EditCase{"mac_empty", SlotTcp, false, false, 2, "", "", 6, {0, 0, 0, 0, 0, 0}},
        EditCase{"vid_above_limit", SlotTcp, true, false, 6, "5000", "4095", 14, {0x2F, 0xFF}},
        EditCase{"pri_packs_its_bits", SlotTcp, true, false, 4, "5", "5", 14, {0xA0, 0x05}},
        EditCase{"label_twenty_bits",
                 SlotTcp,
                 false,
                 true,
                 4,
                 "1048576",
                 "1048575",
                 14,
                 {0xFF, 0xFF, 0xF1, 0x00}},
        EditCase{
            "label_value", SlotTcp, false, true, 4, "1000", "1000", 14, {0x00, 0x3E, 0x81, 0x00}},
        EditCase{
            "label_empty_counts_zero", SlotTcp, false, true, 4, "", "", 14, {0x00, 0x00, 0x01}},
        EditCase{"mpls_ttl", SlotTcp, false, true, 7, "300", "255", 17, {0xFF}},
        EditCase{"ip_ver_above_limit", SlotTcp, false, false, 4, "16", "15", 14, {0xF0}},
        EditCase{"ip_len_empty_counts_zero", SlotTcp, false, false, 5, "", "", 14, {0x40}},
        EditCase{"tot_above_limit", SlotTcp, false, false, 7, "70000", "65535", 16, {0xFF, 0xFF}},
        EditCase{"ttl_empty_keeps_byte", SlotTcp, false, false, 10, "", "", 22, {0x48}},
        EditCase{"prot_forced_in_tcp", SlotTcp, false, false, 11, "9", "6", 23, {6}},
        EditCase{"prot_typed_in_ipv4", SlotIpv4, false, false, 11, "9", "9", 23, {9}},
        EditCase{"address_dot", SlotTcp, false, false, 13, ".", "0.0.0.0", 26, {0, 0, 0, 0}},
        EditCase{"address_piece_above_255",
                 SlotTcp,
                 false,
                 false,
                 13,
                 "1.2.3.256",
                 "1.2.3.256",
                 26,
                 {1, 2, 3, 0xFF}},
        EditCase{"address_five_pieces",
                 SlotTcp,
                 false,
                 false,
                 14,
                 "1.2.3.4.5",
                 "0.0.0.0",
                 30,
                 {0, 0, 0, 0},
                 1},
        EditCase{"address_long_piece",
                 SlotTcp,
                 false,
                 false,
                 13,
                 "1.2.3.4567",
                 "0.0.0.0",
                 26,
                 {1, 2, 3, 0},
                 1},
        EditCase{"address_too_long",
                 SlotTcp,
                 false,
                 false,
                 13,
                 "1.2.3.4.........",
                 "0.0.0.0",
                 26,
                 {0, 0, 0, 0},
                 1},
        EditCase{"address_without_dot", SlotTcp, false, false, 13, "10", "10", 26, {10, 0, 0, 0}},
        EditCase{"address_double_dot", SlotTcp, false, false, 13, "1..2", "1..2", 26, {1, 2, 0, 0}},
        EditCase{"address_empty_keeps_bytes",
                 SlotTcp,
                 false,
                 false,
                 13,
                 "",
                 "",
                 26,
                 {0x4C, 0x4D, 0x4E, 0x4F}},
        EditCase{"seq_above_limit",
                 SlotTcp,
                 false,
                 false,
                 17,
                 "4294967296",
                 "4294967295",
                 38,
                 {0xFF, 0xFF, 0xFF, 0xFF}},
        EditCase{"seq_eleven_characters",
                 SlotTcp,
                 false,
                 false,
                 17,
                 "00000000001",
                 "4294967295",
                 38,
                 {0xFF, 0xFF, 0xFF, 0xFF}},
        EditCase{"seq_five_digits",
                 SlotTcp,
                 false,
                 false,
                 17,
                 "99999",
                 "99999",
                 38,
                 {0x00, 0x01, 0x86, 0x9F}},
        EditCase{"seq_empty", SlotTcp, false, false, 18, "", "", 42, {0, 0, 0, 0}},
        EditCase{"hlen_five", SlotTcp, false, false, 19, "5", "5", 46, {0x50}},
        EditCase{"hlen_empty", SlotTcp, false, false, 19, "", "", 46, {0x00}},
        EditCase{"opts_six_digits", SlotTcp, false, false, 20, "010010", "010010", 47, {0x12}},
        // Four digits: the frame holds the flags as leaving the cell pads them ("010000").
        EditCase{"opts_four_digits_padded", SlotTcp, false, false, 20, "0100", "0100", 47, {0x10}},
        EditCase{"opts_seven_digits", SlotTcp, false, false, 20, "0000000", "111111", 47, {0x3F}},
        EditCase{"igmp_type", pkteditor::SlotIgmp, false, false, 16, "3", "3", 34, {0xA3}},
        EditCase{"udp_len", SlotUdp, false, false, 17, "26", "26", 38, {0x00, 0x1A}},
        EditCase{"rip_dst_forced", SlotRip, false, false, 16, "53", "520", 36, {0x02, 0x08}},
        EditCase{"rip_address_needs_after_third_dot",
                 SlotRip,
                 false,
                 false,
                 23,
                 "1.2.3.",
                 "1.2.3.",
                 50,
                 {0, 0, 0, 0}},
        EditCase{"rip_address_double_dot",
                 SlotRip,
                 false,
                 false,
                 23,
                 "1..2.3.4",
                 "1..2.3.4",
                 50,
                 {0, 0, 0, 0}},
        EditCase{"rip_address_three_dots",
                 SlotRip,
                 false,
                 false,
                 23,
                 "...",
                 "0.0.0.0",
                 50,
                 {0, 0, 0, 0}},
        EditCase{"rip_address",
                 SlotRip,
                 false,
                 false,
                 24,
                 "255.255.0.7",
                 "255.255.0.7",
                 54,
                 {255, 255, 0, 7}},
        EditCase{"rip_metric", SlotRip, false, false, 26, "1f", "1f", 62, {0x1F, 0, 0, 0}},
        EditCase{"rip_command_frame_only", SlotRip, false, false, 19, "2", "2", 42, {2, 1, 0, 0}},
        EditCase{
            "arp_protocol_type_ipv4", SlotArp, false, false, 5, "0806", "0800", 16, {0x08, 0x00}},
        EditCase{"arp_hard_forced", SlotArp, true, false, 8, "7", "1", 18, {0x00, 0x01}},
        EditCase{"arp_sender_address",
                 SlotArp,
                 false,
                 false,
                 10,
                 "10.0.0.1",
                 "10.0.0.1",
                 28,
                 {10, 0, 0, 1}},
        EditCase{"ipx_checksum_forced", SlotIpx, false, false, 4, "12", "FFFF", 14, {0xFF, 0xFF}},
        EditCase{"ipx_host",
                 SlotIpx,
                 false,
                 false,
                 9,
                 "0011223344556",
                 "FFFFFFFFFFFF",
                 24,
                 {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(FieldEditTest, TextsKeepTheirStoredForm) {
  Load(SlotTcp);
  Type(1, "abc");
  EXPECT_EQ(Model().LinkFieldText[pkteditor::LinkMacDest][SlotTcp], "ABC");
  Type(13, "1.2.3.256");
  EXPECT_EQ(Model().IpFieldText[pkteditor::IpSource][SlotTcp], "1.2.3.255");
  // Pieces read before the overlong one are kept and the rest becomes 0, so the model agrees with
  // the frame bytes and not with the cell, which is reset to 0.0.0.0.
  Type(13, "1.2.3.4567");
  EXPECT_EQ(Model().IpFieldText[pkteditor::IpSource][SlotTcp], "1.2.3.0");
  // The empty first piece stays empty and the three absent ones are filled with ".0", hence the
  // leading dot. The frame keeps its old address in this case.
  Type(13, "");
  EXPECT_EQ(Model().IpFieldText[pkteditor::IpSource][SlotTcp], ".0.0.0");
  Type(13, "10");
  EXPECT_EQ(Model().IpFieldText[pkteditor::IpSource][SlotTcp], "10.0.0.0");
  // Unlike an address, an emptied TTL is stored as it is, with no zero filled in.
  Type(10, "");
  EXPECT_EQ(Model().IpFieldText[pkteditor::IpTtl][SlotTcp], "");
  // The overlong piece "4567" raised the first box; the 256 before it is limited without a
  // warning. The text is matched letter for letter, so its spelling is part of the expectation.
  EXPECT_EQ(boxes.shown().front().text, "IP formart should be XXX.XXX.XXX.XXX");
  EXPECT_EQ(boxes.shown().front().title, "Warnings- Incorrect format");
  EXPECT_EQ(boxes.shown().front().icon, platform::Icon::Warning);
}

// A forced row shows its fixed text; the protocol row stores it as its text too, while the RIP
// destination port leaves its text entry as it was.
TEST_F(FieldEditTest, ForcedRowsStoreTheirTextOnlyWhereTheyAre) {
  // Each half plants a text that no edit would produce, so the later check can tell a stored value
  // from an untouched one: "99" must turn into "6", and "777" must survive.
  Load(SlotTcp);
  Model().IpFieldText[pkteditor::IpProt][SlotTcp] = "99";
  Type(11, "9");
  EXPECT_EQ(Model().IpFieldText[pkteditor::IpProt][SlotTcp], "6");
  Load(SlotRip);
  Model().RipUdpFieldText()[1] = "777";
  Type(16, "53");
  // The forced port still reaches the cell and the frame: 520 is 0x0208, sent as 02 08. Only the
  // model's text entry is left out.
  EXPECT_EQ(Cell(16), "520");
  EXPECT_EQ(Frame(SlotRip, 36, 38), (std::vector<uint8_t>{0x02, 0x08}));
  EXPECT_EQ(Model().RipUdpFieldText()[1], "777");
}

// Whatever is typed in a checksum row is discarded and the computed value takes its place, so even
// "zz", which is no number, raises no concern about conversion here.
TEST_F(FieldEditTest, ChecksumCellShowsTheComputedValueAtOnce) {
  Load(SlotTcp);
  Type(12, "zz");
  // The 20-byte IPv4 header of an untagged frame covers bytes 14 to 33, and its checksum is at
  // offsets 10 and 11 within it.
  std::vector<uint8_t> ip = Frame(SlotTcp, 14, 34);
  std::vector<uint8_t> unsummed = ip;
  // The checksum is defined over the header with its own field set to zero. Summing the header
  // with the stored value in place would not reproduce it.
  unsummed[10] = unsummed[11] = 0;
  const uint16_t expected = internet_checksum::InternetChecksum(unsummed.data(), 20);
  // The helper returns the sum with the first wire byte in the low half, so a result of 0x3412
  // appears in the frame as 12 34.
  EXPECT_EQ(ip[10], expected & 0xFF);
  EXPECT_EQ(ip[11], expected >> 8);
  // Four hex digits and the terminating null. The digits follow frame order, which is why the two
  // bytes are printed singly and not as one number.
  char text[5];
  std::snprintf(text, sizeof text, "%02X%02X", ip[10], ip[11]);
  EXPECT_EQ(Cell(12), text);
  EXPECT_EQ(Model().IpFieldText[pkteditor::IpCsum][SlotTcp], text);
  Type(22, "1");
  // The TCP checksum is compared with the model's text instead of being summed again; the second
  // check then rules out that both merely hold the typed "1".
  EXPECT_EQ(Cell(22), Model().UpperFieldText[pkteditor::kTcpTexts + 7]);
  EXPECT_NE(Cell(22), "1");
}

// Fields that share bytes are assembled from the grid cells of the whole group, not from the
// model. An edit to the label therefore also picks up what the other MPLS cells hold at that
// moment.
TEST_F(FieldEditTest, SistersComeFromTheirCells) {
  Load(SlotTcp, false, true);
  // SetCell changes the cell without running the edit, so the 3 can reach the frame only through
  // the label edit that follows.
  editor.grid.SetCell(1, 5, "3");  // Experimental Use, not yet entered
  Type(4, "");
  // The third byte holds the label's low four bits, three experimental bits and the
  // bottom-of-stack bit: 0, 3 shifted left by one, and 1 make 0x07.
  EXPECT_EQ(Frame(SlotTcp, 14, 17), (std::vector<uint8_t>{0x00, 0x00, 0x07}));
  // An emptied sister is no number: the edit stops there.
  editor.grid.SetCell(1, 6, "");
  Type(4, "2");
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(Frame(SlotTcp, 14, 17), (std::vector<uint8_t>{0x00, 0x00, 0x07}));
  // The label's own text is stored before the sister cells are converted, so after the error the
  // model already has "2" while the frame still has the old label. Code that reads both must
  // expect this difference.
  EXPECT_EQ(Model().MplsFieldText[pkteditor::MplsLabel][SlotTcp][0], "2");
}

// Here the edited cell itself fails to convert, and the failure comes before anything is stored:
// frame, hex view and model text all stay. Compare the emptied sister above, where the label text
// was already saved.
TEST_F(FieldEditTest, ConversionErrorLeavesFrameAndView) {
  Load(SlotTcp);
  // The snapshots are taken after loading and before the edit, and the frame and the hex view are
  // kept apart so that a change to either one is caught.
  const std::vector<uint8_t> before = Frame(SlotTcp, 0, 60);
  const std::vector<uint8_t> shown = Shown();
  const std::string tos = Model().IpFieldText[pkteditor::IpTos][SlotTcp];
  Type(6, "1x");
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(Frame(SlotTcp, 0, 60), before);
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(Model().IpFieldText[pkteditor::IpTos][SlotTcp], tos);
  // The next edit that passes catches up.
  Type(6, "7");
  // Byte 15 is the second byte of the IPv4 header, the type of service. Its new value shows that
  // the earlier error left no state that blocks later edits.
  EXPECT_EQ(Frame(SlotTcp, 15, 16), std::vector<uint8_t>{7});
}

// Two slots run the same steps because they differ in one point: an edit of some other row
// restores 08 00 in the IPv4 layout but leaves a foreign EtherType alone in the TCP layout.
TEST_F(FieldEditTest, EtherTypeRewrittenOnlyByTheIpv4LayoutOrItsRow) {
  for (const int32_t slot : {SlotTcp, SlotIpv4}) {
    Load(slot);
    // Written straight into the frame, past the grid and the model's texts, so that a rewrite by
    // the next edit can be seen.
    Model().SlotBytes[slot][12] = 0x12;
    Model().SlotBytes[slot][13] = 0x34;
    // Row 6 is the type of service here, a field that has nothing to do with the EtherType.
    Type(6, "1");
    const std::vector<uint8_t> expected =
        slot == SlotIpv4 ? std::vector<uint8_t>{0x08, 0x00} : std::vector<uint8_t>{0x12, 0x34};
    EXPECT_EQ(Frame(slot, 12, 14), expected) << slot;
    // Editing the EtherType row itself puts 08 00 back in both slots, whatever was typed; the "1"
    // is not used.
    Type(3, "1");
    EXPECT_EQ(Frame(slot, 12, 14), (std::vector<uint8_t>{0x08, 0x00})) << slot;
  }
}

// Reapplying row 1 with an unchanged cell assembles the frame again from the model's header
// images, so a change made directly to an image shows up in bytes well outside the edited MAC
// address.
TEST_F(FieldEditTest, RowOneReappliedRebuildsTheFrameFromTheModel) {
  Load(SlotTcp);
  Type(1, "FFFFFFFFFFFF");
  Model().TcpHeaderBytes[0] = 0x99;  // as the control writes its images
  // Calls the handler for column 1, row 1 directly, without typing. The MAC address must come out
  // unchanged while the altered TCP image is copied in.
  Core().StringGrid1SetEditText(1, 1);
  EXPECT_EQ(Frame(SlotTcp, 0, 6), std::vector<uint8_t>(6, 0xFF));
  // The TCP header starts at byte 34 of an untagged frame, after 14 link bytes and 20 IPv4 bytes.
  EXPECT_EQ(Frame(SlotTcp, 34, 35), std::vector<uint8_t>{0x99});
  EXPECT_EQ(Shown(), Frame(SlotTcp, 0, 60));
}

// In UDP over IPv4 a checksum field of zero means that no checksum was computed, so a sum that
// really comes to zero has to be sent as FF FF.
TEST_F(FieldEditTest, ZeroUdpChecksumIsSentAsAllOnes) {
  for (const int32_t slot : {SlotUdp, SlotRip}) {
    Load(slot);
    // Fixes the source port first, so that the checksum read next already covers it and the later
    // edit with the same "1" changes nothing but the sum.
    Type(15, "1");
    // The checksum word put into the payload makes the sum all ones: the computed checksum is 0.
    const std::vector<uint8_t> checksum = Frame(slot, 40, 42);
    // Bytes 58 and 59 lie 24 bytes into the datagram, an even offset, so they are summed as one
    // whole word. Adding the complement of a sum to that sum gives FFFF, whose complement is 0.
    Model().SlotBytes[slot][58] = checksum[0];
    Model().SlotBytes[slot][59] = checksum[1];
    // The payload was changed behind the editor's back; retyping the same port is what makes it
    // compute the checksum again.
    Type(15, "1");
    EXPECT_EQ(Frame(slot, 40, 42), (std::vector<uint8_t>{0xFF, 0xFF})) << slot;
    EXPECT_EQ(Cell(18), "FFFF");
  }
}

TEST_F(FieldEditTest, ChecksumNeverReadsPastTheBuffer) {
  Load(SlotTcp);
  // Covers a negative length, an empty frame, one that ends inside the IPv4 header, and two large
  // ones. The length is set in the model after loading, so the edit meets it unprepared.
  for (const int32_t length : {-5, 0, 20, 2032, 5000}) {
    Model().SlotLength[SlotTcp] = length;
    Type(15, "80");
    // Port 80 is 0x0050, so the high byte, which comes first in the header, is 0 for each length.
    EXPECT_EQ(Model().TcpHeaderBytes[0], 0);
  }
}

// The slot is switched after the TCP layout has been loaded, so the grid still has rows to type
// into. The comparison takes in the bytes of the other slots too, not just the loaded one.
TEST_F(FieldEditTest, CustomSlotChangesNothing) {
  Load(SlotTcp);
  Model().Slot = pkteditor::SlotCustom;
  const auto before = Model().SlotBytes;
  Type(1, "12");
  EXPECT_EQ(Model().SlotBytes, before);
}

}  // namespace
}  // namespace pkteditortest
