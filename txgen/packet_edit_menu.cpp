/*
 * Works out menu states from two sources: a frame type the user picks, and a frame that was
 * loaded. A pick resets both tags and takes their enabled states and the width from a table. A
 * loaded frame first goes through ShowTags, which clears the type marks, and then MarkLayout,
 * which sets one; that order matters. Enabled states carry over between calls, so BeforeOpen must
 * run before a file is loaded.
 */
#include "txgen/packet_edit_menu.h"

namespace txgen {
namespace {

struct FrameTypeRule {
  bool vlan_enabled;
  bool mpls_enabled;
  int width;
};

// Indexed by FrameTypeItem.
constexpr std::array<FrameTypeRule, kFrameTypeItems> kFrameTypeRules = {{
    {true, true, kWideWindowWidth},     // IPv4
    {true, true, kWideWindowWidth},     // TCP
    {true, true, kWideWindowWidth},     // UDP
    {true, false, kWideWindowWidth},    // ARP
    {true, false, kWideWindowWidth},    // IPX
    {true, true, kWideWindowWidth},     // ICMP
    {true, true, kWideWindowWidth},     // IGMP
    {false, false, kNarrowWindowWidth}  // Custom
}};

}  // namespace

void PacketEditMenu::DisableTags() {
  show_mpls_tag_.enabled = false;
  mpls_.enabled = false;
  vlan_.enabled = false;
}

bool PacketEditMenu::ChooseFrameType(FrameTypeItem item) {
  // ARP alone gives false and leaves the Show MPLS Tag state as it was.
  const bool hides_mpls_box = item != FrameTypeItem::ARP;
  if (hides_mpls_box) show_mpls_tag_.enabled = false;
  for (auto& state : frame_types_) state.checked = false;
  frame_types_[static_cast<std::size_t>(item)].checked = true;
  const FrameTypeRule& rule = kFrameTypeRules[static_cast<std::size_t>(item)];
  // Both marks are cleared along with setting the enabled states: ARP leaves VLAN unchecked but
  // usable, and MPLS unchecked and disabled.
  vlan_ = {false, rule.vlan_enabled};
  mpls_ = {false, rule.mpls_enabled};
  width_ = rule.width;
  return hides_mpls_box;
}

void PacketEditMenu::ShowTags(bool vlan_tag, bool mpls_tag) {
  vlan_.checked = false;
  mpls_.checked = false;
  // A tag the frame lacks keeps its item's enabled state.
  if (vlan_tag) vlan_ = {true, true};
  if (mpls_tag) {
    mpls_ = {true, true};
    show_mpls_tag_.enabled = true;
  }
  for (auto& state : frame_types_) state.checked = false;
}

// A code without a case, such as 4 or 255, returns before any mark is set, so the caller decides
// what that means.
bool PacketEditMenu::MarkLayout(int layout_code) {
  FrameTypeItem item;
  switch (layout_code) {
    case 0: item = FrameTypeItem::TCP; break;
    case 1: item = FrameTypeItem::ICMP; break;
    case 2: item = FrameTypeItem::IGMP; break;
    case 3: item = FrameTypeItem::UDP; break;
    case 7: item = FrameTypeItem::IPv4; break;  // RIP frames too
    case 5: item = FrameTypeItem::ARP; break;
    case 6: item = FrameTypeItem::IPX; break;
    default: return false;
  }
  frame_types_[static_cast<std::size_t>(item)].checked = true;
  // This must come after ShowTags, which enables MPLS for a tagged frame.
  if (item == FrameTypeItem::ARP || item == FrameTypeItem::IPX) mpls_.enabled = false;
  return true;
}

void PacketEditMenu::FrameShown(int layout_code, bool vlan_tag, bool mpls_tag) {
  ShowTags(vlan_tag, mpls_tag);
  width_ = kWideWindowWidth;
  if (!MarkLayout(layout_code)) {
    frame_types_[static_cast<std::size_t>(FrameTypeItem::Custom)].checked = true;
    width_ = kNarrowWindowWidth;
  }
}

void PacketEditMenu::BeforeOpen() {
  // Without this, an untagged TCP frame opened after Custom would keep both tags disabled, since
  // ShowTags does not enable a tag the frame lacks.
  mpls_.enabled = true;
  vlan_.enabled = true;
}

void PacketEditMenu::FrameOpened(int layout_code, bool vlan_tag, bool mpls_tag) {
  ShowTags(vlan_tag, mpls_tag);
  MarkLayout(layout_code);
}

bool PacketEditMenu::ToggleVlan() {
  vlan_.checked = !vlan_.checked;
  return vlan_.checked;
}

bool PacketEditMenu::ToggleMpls() {
  mpls_.checked = !mpls_.checked;
  show_mpls_tag_.enabled = mpls_.checked;
  return mpls_.checked;
}

}  // namespace txgen
