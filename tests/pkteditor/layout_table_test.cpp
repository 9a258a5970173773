// The layout table against the row tables of the field layouts: row counts, titles, names,
// every row's highlight range in every case, and every row's key filter.
#include "tests/pkteditor/editor_fixture.h"

#include "pkteditor/field_layout.h"

#include <string>

namespace pkteditortest {
namespace {

using namespace pkteditor;

// One grid row: its name and the first and last byte it marks, both inclusive, in a frame without
// tag or labels. The shift code says what moves that range.
struct Expected {
  std::string name;
  int first;
  int last;
  char shift;  // '-' none, 'V' tag, 'K' label, 'L' headers, 'E' route entry
};

// The rows every layout starts with. Tag and labels come after these twelve bytes, so they never
// move.
const std::vector<Expected> kLink = {{"MAC Dest", 0, 5, '-'}, {"MAC Src", 6, 11, '-'}};
// The tag pushes other fields back but is itself fixed. "pri" (3 bits), "cfi" (1 bit) and "Vid"
// (12 bits) share byte 14, hence the overlapping ranges.
const std::vector<Expected> kTag = {
    {"tpid", 12, 13, '-'}, {"pri", 14, 14, '-'}, {"cfi", 14, 14, '-'}, {"Vid", 14, 15, '-'}};
// A tag takes over bytes 12 and 13, so the type then sits at 16 and 17.
const std::vector<Expected> kType = {{"type", 12, 13, 'V'}};
// Positions of the first label; a later one adds four bytes per label before it. Byte 16 is marked
// by three rows, as it holds the label's low four bits, the experimental bits and the bottom bit.
const std::vector<Expected> kMpls = {{"Label", 14, 16, 'K'},
                                     {"Experimental Use", 16, 16, 'K'},
                                     {"Bottom of Stack", 16, 16, 'K'},
                                     {"TTL", 17, 17, 'K'}};
// Shared by every layout that carries IPv4. "ver" and "len" are the two halves of byte 14, and the
// header ends at byte 33, so the upper protocol starts at 34.
const std::vector<Expected> kIp = {
    {"ver", 14, 14, 'L'},  {"len", 14, 14, 'L'},      {"ToS", 15, 15, 'L'},   {"tot", 16, 17, 'L'},
    {"ID", 18, 19, 'L'},   {"frag", 20, 21, 'L'},     {"TTL", 22, 22, 'L'},   {"prot", 23, 23, 'L'},
    {"csum", 24, 25, 'L'}, {"SourceIP", 26, 29, 'L'}, {"DestIP", 30, 33, 'L'}};
// Indexed by slot, in the order of the titles in RowCountsAndTitles. ARP and IPX start right
// behind the type, so only the tag moves them. The last list is empty because plain IPv4 adds
// nothing to the shared rows.
const std::vector<std::vector<Expected>> kOwn = {
    {{"src", 34, 35, 'L'},
     {"dst", 36, 37, 'L'},
     {"seq", 38, 41, 'L'},
     {"ack", 42, 45, 'L'},
     {"hlen", 46, 46, 'L'},
     {"opts", 47, 47, 'L'},
     {"wind", 48, 49, 'L'},
     {"csum", 50, 51, 'L'},
     {"urgent", 52, 53, 'L'}},
    {{"type", 34, 34, 'L'},
     {"code", 35, 35, 'L'},
     {"csum", 36, 37, 'L'},
     {"ID", 38, 39, 'L'},
     {"seq", 40, 41, 'L'}},
    {{"ver", 34, 34, 'L'},
     {"type", 34, 34, 'L'},
     {"rsvd", 35, 35, 'L'},
     {"csum", 36, 37, 'L'},
     {"GroupAddr", 38, 41, 'L'}},
    {{"src", 34, 35, 'L'}, {"dst", 36, 37, 'L'}, {"len", 38, 39, 'L'}, {"csum", 40, 41, 'L'}},
    {{"src", 34, 35, 'L'},
     {"dst", 36, 37, 'L'},
     {"len", 38, 39, 'L'},
     {"csum", 40, 41, 'L'},
     {"command", 42, 42, 'L'},
     {"ver", 43, 43, 'L'},
     {"Address Family Identifier", 46, 47, 'E'},
     {"Route Tag", 48, 49, 'E'},
     {"IP Address", 50, 53, 'E'},
     {"Subnet Mask", 54, 57, 'E'},
     {"Next Hop", 58, 61, 'E'},
     {"Metric", 62, 65, 'E'}},
    {{"hard", 14, 15, 'V'},
     {"type", 16, 17, 'V'},
     {"hlen", 18, 18, 'V'},
     {"plen", 19, 19, 'V'},
     {"op", 20, 21, 'V'},
     {"MAC src", 22, 27, 'V'},
     {"SourceIP", 28, 31, 'V'},
     {"MAC Dest", 32, 37, 'V'},
     {"DestIP", 38, 41, 'V'}},
    {{"csum", 14, 15, 'V'},
     {"len", 16, 17, 'V'},
     {"hop", 18, 18, 'V'},
     {"type", 19, 19, 'V'},
     {"DstNet", 20, 23, 'V'},
     {"DstHost", 24, 29, 'V'},
     {"sckt", 30, 31, 'V'},
     {"SrcNet", 32, 35, 'V'},
     {"SrcHost", 36, 41, 'V'},
     {"sckt", 42, 43, 'V'}},
    {},
};

// Key filters of the plain case, rows 1 on: H hex, 9 decimal, 7 and 1 digits up to them,
// A address, N none.
const std::vector<std::string> kPlainFilters = {
    "HHN9999999NNAA9999919N9",
    "HHN99999999NAA99N99",
    "HHN99999999NAA999NA",
    "HHN9999999NNAA999N",
    "HHN999N9999NAA999N99HHAAAH",
    "HHN9N999HAHA",
    "HHNNN99HHHHHH",
    "HHN9999999NNAA",
};

// Joins the tables in grid order, without the title row. Labels asked for in a layout that carries
// no IPv4 are ignored: ARP with tag and labels gives 2 + 4 + 1 + 9 = 16 rows.
std::vector<Expected> ExpectedRows(int slot, bool vlan, bool mpls) {
  const bool ip = IsIpSlot(slot);
  std::vector<Expected> rows = kLink;
  if (vlan) rows.insert(rows.end(), kTag.begin(), kTag.end());
  rows.insert(rows.end(), kType.begin(), kType.end());
  if (ip && mpls) rows.insert(rows.end(), kMpls.begin(), kMpls.end());
  if (ip) rows.insert(rows.end(), kIp.begin(), kIp.end());
  rows.insert(rows.end(), kOwn[static_cast<std::size_t>(slot)].begin(),
              kOwn[static_cast<std::size_t>(slot)].end());
  return rows;
}

// Same order as ExpectedRows, one code per row, so codes[i] belongs to grid row i + 1.
std::string ExpectedFilters(int slot, bool vlan, bool mpls) {
  std::string codes = kPlainFilters[static_cast<std::size_t>(slot)];
  // Labels go in behind the two addresses and the type. This must come before the tag's insert,
  // which moves the type from index 2 to 6; TCP with both starts "HHN719N9719".
  if (IsIpSlot(slot) && mpls) codes.insert(3, "9719");
  if (vlan) codes.insert(2, "N719");
  return codes;
}

// What a row of the code lets through of the key: the key, its replacement, or '\0'.
char ExpectedKey(char code, char key) {
  // Backspace passes every filter, or a cell could not be corrected. Only the hex filter replaces
  // a key: 'a' (97) less 32 is 'A' (65).
  const bool digit = key >= '0' && key <= '9';
  switch (code) {
    case 'H':
      if (key >= 'a' && key <= 'f') return static_cast<char>(key - 32);
      return digit || (key >= 'A' && key <= 'F') || key == '\b' ? key : '\0';
    case '9': return digit || key == '\b' ? key : '\0';
    case '7': return (key >= '0' && key <= '7') || key == '\b' ? key : '\0';
    case '1': return key == '0' || key == '1' || key == '\b' ? key : '\0';
    case 'A': return digit || key == '.' || key == '\b' ? key : '\0';
    default: return key;
  }
}

// The parameter of LayoutCaseTest. It holds what was asked for, so mpls may be true for a slot
// that takes no labels.
struct Case {
  int slot;
  bool vlan;
  bool mpls;
};

// ARP and IPX keep their label cases on purpose: they check that the MPLS flag changes nothing
// there.
std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (int slot = 0; slot < kFieldSlots; ++slot)
    for (bool vlan : {false, true})
      for (bool mpls : {false, true}) cases.push_back({slot, vlan, mpls});
  return cases;
}

class LayoutCaseTest : public EditorTest, public ::testing::WithParamInterface<Case> {};

// Gives names such as "TCP_tag_labels". GoogleTest wants them unique and made of letters, digits
// and underscores.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(LayoutTitle(info.param.slot)) + (info.param.vlan ? "_tag" : "") +
         (info.param.mpls ? "_labels" : "");
}

// The counts include the title row: plain TCP has 2 link rows, the type, 11 IPv4 rows and 9 of its
// own, and the title makes 24. Tag and labels add four each.
TEST(LayoutTable, RowCountsAndTitles) {
  struct Counts {
    int slot;
    const char* title;
    int plain, tag, labels, both;
  };
  // ARP and IPX take no labels: their label cases are the plain ones.
  const Counts table[] = {{0, "TCP", 24, 28, 28, 32},  {1, "ICMP", 20, 24, 24, 28},
                          {2, "IGMP", 20, 24, 24, 28}, {3, "UDP", 19, 23, 23, 27},
                          {4, "RIP", 27, 31, 31, 35},  {5, "ARP", 13, 17, 13, 17},
                          {6, "IPX", 14, 18, 14, 18},  {7, "IPv4", 15, 19, 19, 23}};
  for (const Counts& c : table) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(LayoutTitle(c.slot), c.title);
    EXPECT_EQ(LayoutRowCount(c.slot, false, false), c.plain);
    EXPECT_EQ(LayoutRowCount(c.slot, true, false), c.tag);
    EXPECT_EQ(LayoutRowCount(c.slot, false, true), c.labels);
    EXPECT_EQ(LayoutRowCount(c.slot, true, true), c.both);
  }
  // Slots without a field layout, a negative one included, must give no rows instead of reading
  // past the table.
  EXPECT_EQ(LayoutRowCount(SlotCustom, true, true), 0);
  EXPECT_EQ(LayoutRowCount(-1, false, false), 0);
  EXPECT_TRUE(LayoutTitle(SlotCustom).empty());
}

// Two labels with the second shown, route entry 0 (no entry chosen in cbRIP): every shift
// is at work.
TEST_P(LayoutCaseTest, EveryRowMarksItsBytes) {
  const Case c = GetParam();
  EditorModel& m = Model();
  m.MplsLabelCount = 2;
  // Long enough for the furthest marked byte, RIP's "Metric" with tag and labels (65 + 4 + 8 =
  // 77), and for the selection parked at 150.
  m.SlotLength[c.slot] = 200;
  editor.controls.label_items = {"Label1", "Label2"};
  editor.controls.label_index = 1;
  Show(c.slot, c.vlan, c.mpls);
  const bool labels = c.mpls && IsIpSlot(c.slot);
  const int v = c.vlan ? 4 : 0;
  // Two labels of four bytes. The shown label is the second, so its own rows move by only 4, the
  // size of the one before it.
  const int l = labels ? 8 : 0;
  const std::vector<Expected> expected = ExpectedRows(c.slot, c.vlan, c.mpls);
  ASSERT_EQ(editor.grid.RowCount(), static_cast<int>(expected.size()) + 1);
  EXPECT_EQ(editor.grid.Cell(0, 0), LayoutTitle(c.slot));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Expected& row = expected[i];
    const int grid_row = static_cast<int>(i) + 1;
    SCOPED_TRACE(row.name + " at row " + std::to_string(grid_row));
    EXPECT_EQ(editor.grid.Cell(0, grid_row), row.name);
    // With tag and labels, TCP's "src" moves from 34 to 34 + 4 + 8 = 46, and the TTL of the second
    // label from 17 to 17 + 4 + 4 = 25.
    const int shift = row.shift == 'V'                       ? v
                      : row.shift == 'K'                     ? v + 4
                      : row.shift == 'L' || row.shift == 'E' ? v + l
                                                             : 0;
    // A selection that starts at 0 would not show a missed mark.
    editor.hex.SetSelStart(150);
    editor.hex.SetSelEnd(151);
    Core().StringGrid1SelectCell(1, grid_row);
    EXPECT_EQ(editor.hex.SelStart(), row.first + shift);
    // The selection end is one past the last marked byte: "MAC Dest", bytes 0 to 5, gives 0 and 6.
    EXPECT_EQ(editor.hex.SelEnd(), row.last + shift + 1);
  }
}

// Runs every row against keys from both sides of each limit: 7 and 8 for the octal rows, f and g
// for hex, and the dot, which only address and unfiltered rows let through.
TEST_P(LayoutCaseTest, EveryRowFiltersItsKind) {
  const Case c = GetParam();
  Show(c.slot, c.vlan, c.mpls);
  const std::string codes = ExpectedFilters(c.slot, c.vlan, c.mpls);
  ASSERT_EQ(static_cast<int>(codes.size()) + 1, editor.grid.RowCount());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // The key handler takes its row from the model, not from the grid, so no cell has to be
    // selected first.
    Model().SlotSelectedRow[c.slot] = static_cast<int>(i) + 1;
    for (char key : std::string("05789aAfgG.-\b")) {
      // The handler changes its argument in place, so it gets a copy and the original key stays
      // for the comparison.
      char typed = key;
      Core().StringGrid1KeyPress(typed);
      EXPECT_EQ(typed, ExpectedKey(codes[i], key))
          << "row " << i + 1 << " (" << editor.grid.Cell(0, static_cast<int>(i) + 1) << ") key "
          << int(key);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, LayoutCaseTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace pkteditortest
