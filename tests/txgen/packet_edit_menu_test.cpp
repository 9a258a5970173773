// The packet editor window's menu states: by layout code at a showing and after Open, the
// frame type items, the tag toggles, and the Paste button that one Copy arms.
#include "txgen/packet_edit_menu.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using txgen::FrameTypeItem;
using txgen::PacketEditMenu;

// Walks the items by index from 0 and gives the one checked, or nullopt when none is. A second
// checked item is recorded as a failure without ending the test, and the later item is then
// returned.
std::optional<FrameTypeItem> Checked(const PacketEditMenu& menu) {
  std::optional<FrameTypeItem> found;
  for (int i = 0; i < txgen::kFrameTypeItems; ++i) {
    const auto item = static_cast<FrameTypeItem>(i);
    if (!menu.FrameType(item).checked) continue;
    EXPECT_FALSE(found) << "two frame type items checked";
    found = item;
  }
  return found;
}

// The menu as the window leaves it at creation.
PacketEditMenu Created() {
  // Each choice replaces the one before, so the order matters: Custom comes last and leaves the
  // narrow 600 width with both tag items disabled. Ending on TCP would leave 814 and enabled tags.
  PacketEditMenu menu;
  menu.DisableTags();
  for (FrameTypeItem item :
       {FrameTypeItem::ARP, FrameTypeItem::TCP, FrameTypeItem::UDP, FrameTypeItem::IPX,
        FrameTypeItem::ICMP, FrameTypeItem::IGMP, FrameTypeItem::IPv4, FrameTypeItem::Custom})
    menu.ChooseFrameType(item);
  return menu;
}

TEST(PacketEditMenu, CreationEndsInCustom) {
  const PacketEditMenu menu = Created();
  EXPECT_EQ(Checked(menu), FrameTypeItem::Custom);
  EXPECT_FALSE(menu.Vlan().checked);
  EXPECT_FALSE(menu.Vlan().enabled);
  EXPECT_FALSE(menu.Mpls().checked);
  EXPECT_FALSE(menu.Mpls().enabled);
  EXPECT_FALSE(menu.ShowMplsTag().enabled);
  EXPECT_FALSE(menu.PasteEnabled());
  EXPECT_EQ(menu.Width(), 600);
}

// One layout code with the marks expected from a showing and from Open, which differ for codes
// without a frame type item of their own.
struct CodeCase {
  int code;
  std::optional<FrameTypeItem> shown;   // what a showing checks
  std::optional<FrameTypeItem> opened;  // what Open checks
  bool mpls_enabled_after;              // with MPLS enabled before
  int shown_width;
};

class ByLayoutCode : public ::testing::TestWithParam<CodeCase> {};

// The two menus start from opposite states, so that each expected value is a change for at least
// some codes: the wide one proves that a showing narrows to 600 for Custom, the narrow one that
// Open does not widen even for TCP.
TEST_P(ByLayoutCode, ShowingAndOpenMarkTheirItem) {
  const CodeCase& c = GetParam();
  PacketEditMenu shown = Created();
  shown.ChooseFrameType(FrameTypeItem::TCP);  // both tags enabled, wide
  shown.FrameShown(c.code, false, false);
  EXPECT_EQ(Checked(shown), c.shown);
  EXPECT_EQ(shown.Width(), c.shown_width);
  EXPECT_EQ(shown.Mpls().enabled, c.mpls_enabled_after);
  EXPECT_TRUE(shown.Vlan().enabled);

  PacketEditMenu opened = Created();  // narrow, tags disabled
  // Comes before FrameOpened, as in the window: the tags are disabled at creation, yet both end
  // enabled for code 0, while codes 5 and 6 leave MPLS disabled.
  opened.BeforeOpen();
  opened.FrameOpened(c.code, false, false);
  EXPECT_EQ(Checked(opened), c.opened);
  EXPECT_EQ(opened.Width(), 600);  // Open never changes the width
  EXPECT_EQ(opened.Mpls().enabled, c.mpls_enabled_after);
  EXPECT_TRUE(opened.Vlan().enabled);
}

// Codes 4, 8, 255 and -1 share one outcome, so a code outside 0 to 7 is handled like Custom and
// not refused. A showing checks Custom for them, while Open leaves no item checked.
INSTANTIATE_TEST_SUITE_P(
    Codes, ByLayoutCode,
    ::testing::Values(CodeCase{0, FrameTypeItem::TCP, FrameTypeItem::TCP, true, 814},
                      CodeCase{1, FrameTypeItem::ICMP, FrameTypeItem::ICMP, true, 814},
                      CodeCase{2, FrameTypeItem::IGMP, FrameTypeItem::IGMP, true, 814},
                      CodeCase{3, FrameTypeItem::UDP, FrameTypeItem::UDP, true, 814},
                      CodeCase{4, FrameTypeItem::Custom, std::nullopt, true, 600},
                      CodeCase{5, FrameTypeItem::ARP, FrameTypeItem::ARP, false, 814},
                      CodeCase{6, FrameTypeItem::IPX, FrameTypeItem::IPX, false, 814},
                      CodeCase{7, FrameTypeItem::IPv4, FrameTypeItem::IPv4, true, 814},
                      CodeCase{8, FrameTypeItem::Custom, std::nullopt, true, 600},
                      CodeCase{255, FrameTypeItem::Custom, std::nullopt, true, 600},
                      CodeCase{-1, FrameTypeItem::Custom, std::nullopt, true, 600}));

// The menu expected after one frame type item is chosen. hides_box is both the value
// ChooseFrameType returns and the sign that "Show MPLS Tag" got disabled.
struct ItemCase {
  FrameTypeItem item;
  bool vlan_enabled, mpls_enabled, hides_box;
  int width;
};

class FrameTypeItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(FrameTypeItems, ChooseAndBringTheTagsInLine) {
  const ItemCase& c = GetParam();
  PacketEditMenu menu = Created();
  // Starting with everything on makes the clearing visible; from the state of creation the
  // unchecked tags would prove nothing.
  menu.FrameShown(7, true, true);  // both tags checked, "Show MPLS Tag" enabled
  EXPECT_EQ(menu.ChooseFrameType(c.item), c.hides_box);
  EXPECT_EQ(Checked(menu), c.item);
  EXPECT_FALSE(menu.Vlan().checked);
  EXPECT_FALSE(menu.Mpls().checked);
  EXPECT_EQ(menu.Vlan().enabled, c.vlan_enabled);
  EXPECT_EQ(menu.Mpls().enabled, c.mpls_enabled);
  // ARP leaves "Show MPLS Tag" as it was.
  EXPECT_EQ(menu.ShowMplsTag().enabled, !c.hides_box);
  EXPECT_EQ(menu.Width(), c.width);
}

// ARP and IPX both disable MPLS, but IPX also hides the box and ARP does not. Custom is the one
// item that disables VLAN and narrows the window.
INSTANTIATE_TEST_SUITE_P(Items, FrameTypeItems,
                         ::testing::Values(ItemCase{FrameTypeItem::IPv4, true, true, true, 814},
                                           ItemCase{FrameTypeItem::TCP, true, true, true, 814},
                                           ItemCase{FrameTypeItem::UDP, true, true, true, 814},
                                           ItemCase{FrameTypeItem::ARP, true, false, false, 814},
                                           ItemCase{FrameTypeItem::IPX, true, false, true, 814},
                                           ItemCase{FrameTypeItem::ICMP, true, true, true, 814},
                                           ItemCase{FrameTypeItem::IGMP, true, true, true, 814},
                                           ItemCase{FrameTypeItem::Custom, false, false, true,
                                                    600}));

// A tag flag of true enables its item, but false leaves the enabled state alone. Here MPLS is
// enabled by the first showing, disabled by code 5 and still disabled after code 0, although code
// 0 itself disables nothing.
TEST(PacketEditMenu, AnAbsentTagKeepsItsEnabledState) {
  PacketEditMenu menu = Created();
  menu.FrameShown(0, true, true);
  menu.FrameShown(5, false, false);  // ARP disables MPLS
  menu.FrameShown(0, false, false);
  EXPECT_TRUE(menu.Vlan().enabled);
  EXPECT_FALSE(menu.Mpls().enabled);
  EXPECT_FALSE(menu.Vlan().checked);
  EXPECT_TRUE(menu.ShowMplsTag().enabled);  // nothing in a showing disables it
}

// Each toggle returns the new checked state. TCP is chosen first because creation leaves both tag
// items disabled.
TEST(PacketEditMenu, MplsToggleEnablesShowMplsTagExactlyWhenChecked) {
  PacketEditMenu menu = Created();
  menu.ChooseFrameType(FrameTypeItem::TCP);
  EXPECT_TRUE(menu.ToggleMpls());
  EXPECT_TRUE(menu.ShowMplsTag().enabled);
  EXPECT_FALSE(menu.ToggleMpls());
  EXPECT_FALSE(menu.ShowMplsTag().enabled);
  EXPECT_TRUE(menu.ToggleVlan());
  EXPECT_FALSE(menu.ToggleVlan());
  EXPECT_FALSE(menu.ShowMplsTag().enabled);
}

// Copies do not add up: the state is a flag and not a count, so two copies followed by one paste
// leave Paste disabled.
TEST(PacketEditMenu, OneCopyArmsOnePaste) {
  PacketEditMenu menu = Created();
  menu.Copied();
  EXPECT_TRUE(menu.PasteEnabled());
  menu.Pasted();
  EXPECT_FALSE(menu.PasteEnabled());
  menu.Copied();
  menu.Copied();
  menu.Pasted();
  EXPECT_FALSE(menu.PasteEnabled());
}

}  // namespace
