// The row texts and routines behind the records: hex cells, addresses, templates, wizard rows.
#include "controls/convert_error.h"
#include "portsetup/capture_filter_rows.h"
#include "portsetup/capture_patterns.h"
#include "portsetup/capture_wizard_rows.h"
#include "tests/capturesetup/capture_setup_fixture.h"

#include <cstring>

namespace capturesetup_test {
namespace {

using portsetup::CaptureSetupFrame;
using portsetup::PatternRow;

// The first tests call the text converters directly, with no frame involved, and compare results
// or error texts exactly. The FilterRowsTest cases then set controls on the fixture's frame, call
// a template or wizard builder, and read back what it left there: the ticks and cell texts of the
// filter 1 rows and the index of the logic combo box. Options are ticked after the template is
// chosen, because choosing one clears them. Wizard cases reset the grid before building, so that
// the ticks counted belong to that build.
TEST(CaptureTexts, DottedIpToHexText) {
  EXPECT_EQ(portsetup::DottedIpToHexText("192.168.1.10"), "C0 A8 01 0A ");
  EXPECT_EQ(portsetup::DottedIpToHexText("0.0.0.0"), "00 00 00 00 ");
  EXPECT_EQ(portsetup::DottedIpToHexText("255.255.255.255"), "FF FF FF FF ");
}

TEST(CaptureTexts, DottedIpToHexTextRefusesWhatIsNoAddress) {
  // Each text breaks one thing, such as the number of parts, an empty part, a sign, a letter or a
  // part above 255. The error must quote the whole text, not the part that failed.
  for (const char* text :
       {"", "Any", "1.2.3", "1..3.4", "1.2.3.", "1.2.3.4.5", "1.2.3.256", "-1.2.3.4", "a.b.c.d"}) {
    SCOPED_TRACE(text);
    try {
      portsetup::DottedIpToHexText(text);
      ADD_FAILURE() << "accepted";
    } catch (const controls::EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid IP address");
    }
  }
}

TEST(CaptureTexts, StripHexBlanks) {
  EXPECT_EQ(portsetup::StripHexBlanks("AB CD EF "), "ABCDEF");
  EXPECT_EQ(portsetup::StripHexBlanks("AB CD EF"), "ABCDEF");
  // Stripping does not validate: a lone digit stays in the result, while UnpackHexCell refuses the
  // same text.
  EXPECT_EQ(portsetup::StripHexBlanks("AB CD E"), "ABCDE");
  EXPECT_EQ(portsetup::StripHexBlanks(""), "");
}

TEST(CaptureTexts, PortFromText) {
  EXPECT_EQ(portsetup::PortFromText("0"), 0);
  EXPECT_EQ(portsetup::PortFromText("80"), 80);
  EXPECT_EQ(portsetup::PortFromText("65535"), 65535);
  EXPECT_THROW(portsetup::PortFromText("65536"), controls::EConvertError);
  EXPECT_THROW(portsetup::PortFromText("-1"), controls::EConvertError);
  EXPECT_THROW(portsetup::PortFromText(""), controls::EConvertError);
}

struct CellCase {
  const char* cell;
  std::size_t width;
  // The number of expected bytes equals width in the accepted cases, since the whole output buffer
  // is compared.
  std::vector<uint8_t> bytes;  // empty: refused
  const char* message = "";
};

TEST(CaptureTexts, UnpackHexCell) {
  // Pairs are expected at every third character. "AB CD E" therefore fails on 'E' at index 6, and
  // "AB    00 00 " on the two blanks at index 3. "AB CD " ends after two pairs, which is reported
  // as too few rather than as a bad pair.
  const std::vector<CellCase> cases = {
      {"AB CD EF 01 02 03 ", 6, {0xAB, 0xCD, 0xEF, 0x01, 0x02, 0x03}},
      {"ab cd ef 01 02 03 ", 6, {0xAB, 0xCD, 0xEF, 0x01, 0x02, 0x03}},
      {"0A 0B 0C 0D 0E 0F ", 4, {0x0A, 0x0B, 0x0C, 0x0D}},  // later pairs ignored
      {"AB CD EF 12", 4, {0xAB, 0xCD, 0xEF, 0x12}},
      {"4G 00 00 00 ", 4, {}, "'4G' is not a valid hex pair"},
      {"AB CD E", 4, {}, "'E' is not a valid hex pair"},
      {"AB    00 00 ", 4, {}, "'  ' is not a valid hex pair"},
      {"AB CD ", 4, {}, "'AB CD ' has fewer than 4 hex pairs"},
      {"", 6, {}, "'' has fewer than 6 hex pairs"},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.cell);
    // The size of the buffer is the only way the width reaches UnpackHexCell. The 0x55 fill makes
    // a byte that was never written differ from the expected one.
    std::vector<uint8_t> bytes(c.width, 0x55);
    if (c.bytes.empty()) {
      try {
        portsetup::UnpackHexCell(c.cell, bytes);
        ADD_FAILURE() << "accepted";
      } catch (const controls::EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
      }
    } else {
      portsetup::UnpackHexCell(c.cell, bytes);
      EXPECT_EQ(bytes, c.bytes);
    }
  }
}

class FilterRowsTest : public CaptureSetupTest {
 protected:
  // Rows are numbered from 1 here, as on the screen, so row 6 is Rows[5]. Row 0 would wrap to a
  // huge index and must not be passed.
  const PatternRow& Row(int row) const { return f().AdvStringA1.Rows[std::size_t(row - 1)]; }
  // The cast drops const so that the const helpers Row and TickedRows can reach the frame through
  // the fixture's accessor.
  CaptureSetupFrame& f() const { return const_cast<FilterRowsTest*>(this)->frameA(); }
  int TickedRows() const {
    int n = 0;
    for (const PatternRow& r : f().AdvStringA1.Rows) n += r.Select;
    return n;
  }
  // Cells are compared as whole texts, so the trailing blank and the number of padding pairs count
  // too.
  void ExpectRow(int row, const char* len, const char* off, const char* value, const char* mask) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(Row(row).Select);
    EXPECT_EQ(Row(row).Length, len);
    EXPECT_EQ(Row(row).Offset, off);
    EXPECT_EQ(Row(row).Trigger, value);
    EXPECT_EQ(Row(row).Mask, mask);
  }
  // Call this after the template button is checked, since a template change unticks these five
  // boxes. Ports are ticked even where the template disables them.
  void TickAllOptions() {
    f().VMIPedtSIPA.Fields = {"1", "2", "3", "4"};
    f().VMIPedtDIPA.Fields = {"5", "6", "7", "8"};
    for (portsetup::CheckBox* box :
         {&f().chkVLANA, &f().chkSIPA, &f().chkDIPA, &f().chkTCPSrcPortA, &f().chkTCPDstPortA})
      box->SetChecked(true);
  }
};

TEST_F(FilterRowsTest, ResetRowsPackToZero) {
  portsetup::ResetPatternGrid(f(), 1);
  portsetup::ResetPatternGrid(f(), 2);
  Ravik_StartRxCapture_T record;
  // The non-zero fill means that zeros found in the filter fields must have been written by the
  // packing.
  std::memset(&record, 0xA5, sizeof record);
  record.Port = 1;
  portsetup::PackCapturePatterns(f(), record);
  Ravik_StartRxCapture_T want = record;
  want.Filter1 = {};
  want.Filter2 = {};
  want.EnableFilter1UDF = want.EnableFilter2UDF = 0;
  want.Filter1UDFLogic = want.Filter2UDFLogic = 0;
  EXPECT_TRUE(SameBytes(record, want));  // and nothing else of the record touched
}

// Six rows either way: with a VLAN tag there is no room left for the EtherType row.
TEST_F(FilterRowsTest, TcpWithAllFourOptions) {
  for (const bool vlan : {true, false}) {
    SCOPED_TRACE(vlan);
    // Checking the other template first makes the next line a real change. On the second pass A1
    // is already checked, and checking it again would run nothing.
    f().rbTemplateA2.SetChecked(true);
    f().rbTemplateA1.SetChecked(true);
    TickAllOptions();
    // TickAllOptions has just ticked the VLAN box, so this line has to follow it to decide the
    // case.
    f().chkVLANA.SetChecked(vlan);
    portsetup::ApplyTemplateFilter(f(), 1);
    EXPECT_EQ(TickedRows(), 6);
    if (vlan) {
      ExpectRow(1, "2", "12", "81 00 00 00 00 00 ", "FF FF 00 00 00 00 ");
      // The IPv4 protocol byte sits at 14 + 9 = 23 in an untagged frame; the four-byte VLAN tag
      // moves it to 27.
      ExpectRow(2, "1", "27", "06 00 00 00 00 00 ", "FF 00 00 00 00 00 ");
      // The destination port lies at 14 + 4 + 20 + 2 = 40: Ethernet header, tag, IP header without
      // options, source port.
      ExpectRow(6, "2", "40", "00 00 00 00 ", "FF FF 00 00 ");
    } else {
      ExpectRow(6, "2", "12", "08 00 00 00 ", "FF FF 00 00 ");
    }
    // For templates the expected index is one less than the number of ticked rows: six rows give 5
    // here, three give 2 in the ICMP case.
    EXPECT_EQ(f().cbLogicCtrlA1.ItemIndex(), 5);
  }
}

TEST_F(FilterRowsTest, IcmpWithVlan) {
  f().rbTemplateA3.SetChecked(true);
  f().chkVLANA.SetChecked(true);
  portsetup::ApplyTemplateFilter(f(), 1);
  EXPECT_EQ(TickedRows(), 3);
  ExpectRow(1, "2", "12", "81 00 00 00 00 00 ", "FF FF 00 00 00 00 ");
  // The tag pushes the EtherType from offset 12 to 16, and both rows fit because ICMP has no port
  // rows.
  ExpectRow(2, "2", "16", "08 00 00 00 00 00 ", "FF FF 00 00 00 00 ");
  ExpectRow(3, "1", "27", "01 00 00 00 ", "FF 00 00 00 ");
  EXPECT_EQ(f().cbLogicCtrlA1.ItemIndex(), 2);
}

// Ports on an IP template can come only from a stored record; they would make a seventh row.
TEST_F(FilterRowsTest, ATemplateNeedingMoreThanSixRowsIsRefused) {
  f().rbTemplateA3.SetChecked(true);
  // The seven rows would be VLAN, EtherType, protocol, two addresses and two ports.
  TickAllOptions();
  try {
    portsetup::ApplyTemplateFilter(f(), 1);
    ADD_FAILURE() << "seven rows accepted";
  } catch (const controls::EConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("Filter 1 has room for six rows only"), std::string::npos);
  }
}

TEST_F(FilterRowsTest, Layer2BothWaysAnyAnyTicksSixRowsWithZeroMasks) {
  f().AdvStringGridWizard.Pairs[0] = {"Any", "<--->", "Any"};
  f().AdvStringGridWizard.Pairs[1] = {};
  portsetup::ResetPatternGrid(f(), 1);
  EXPECT_EQ(portsetup::BuildLayer2WizardFilters(f()), 0);
  EXPECT_EQ(TickedRows(), 6);
  // A zero mask compares no bits, so these rows accept any address. The check looks for a digit
  // other than 0 once the blanks are gone.
  for (const PatternRow& r : f().AdvStringA1.Rows)
    EXPECT_EQ(portsetup::StripHexBlanks(r.Mask).find_first_not_of('0'), std::string::npos);
  // Wizard patterns do not follow the row count: six rows select index 8 here, not 5.
  EXPECT_EQ(f().cbLogicCtrlA1.ItemIndex(), 8);
}

TEST_F(FilterRowsTest, Layer3AnyAnyGivesOneEtherTypeRowWhateverTheDirection) {
  for (const char* direction : {"--->", "<---", "<--->", ""}) {
    SCOPED_TRACE(direction);
    f().AdvStringGridWizardL3.Pairs = {{{"Any", direction, "Any"}, {"Any", direction, "Any"}}};
    portsetup::ResetPatternGrid(f(), 1);
    portsetup::BuildLayer3WizardFilters(f());
    EXPECT_EQ(TickedRows(), 1);
    ExpectRow(1, "2", "12", "08 00 00 00 00 00 ", "FF FF 00 00 00 00 ");
    EXPECT_EQ(f().cbLogicCtrlA1.ItemIndex(), 0);
  }
}

TEST_F(FilterRowsTest, StationPairPatternLeavesRowsThreeAndSixCleared) {
  f().AdvStringGridWizardL3.Pairs = {{{"1.2.3.4", "<--->", "5.6.7.8"}, {"Any", "", "Any"}}};
  portsetup::ResetPatternGrid(f(), 1);
  portsetup::BuildLayer3WizardFilters(f());
  // Only the two unused rows are checked: they must be unticked, with length "0" and four zero
  // pairs.
  for (int row : {3, 6}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(Row(row).Select);
    EXPECT_EQ(Row(row).Length, "0");
    EXPECT_EQ(Row(row).Trigger, "00 00 00 00 ");
  }
  EXPECT_EQ(f().cbLogicCtrlA1.ItemIndex(), 6);
}

}  // namespace
}  // namespace capturesetup_test
