#pragma once
// The check marks and enabled states of the packet editor window's menu, kept apart from the
// widgets: which frame type item is checked, whether the frame's tags show and may be toggled,
// the Paste button that one Copy arms, and the window width the layout asks for. The states
// persist from one showing of the window to the next; only these steps change them.

#include <array>
#include <cstdint>

namespace txgen {

enum class FrameTypeItem : uint8_t { IPv4, TCP, UDP, ARP, IPX, ICMP, IGMP, Custom };
inline constexpr int kFrameTypeItems = 8;

// Window widths: with the field grid, and the raw bytes of the Custom layout alone.
inline constexpr int kWideWindowWidth = 814;
inline constexpr int kNarrowWindowWidth = 600;

struct MenuItemState {
  bool checked = false;
  bool enabled = true;
};

class PacketEditMenu {
 public:
  const MenuItemState& FrameType(FrameTypeItem item) const {
    return frame_types_[static_cast<std::size_t>(item)];
  }
  const MenuItemState& Vlan() const { return vlan_; }
  const MenuItemState& Mpls() const { return mpls_; }
  const MenuItemState& ShowMplsTag() const { return show_mpls_tag_; }
  bool PasteEnabled() const { return paste_enabled_; }
  int Width() const { return width_; }

  // Before the layouts' defaults are stored at creation.
  void DisableTags();
  // A frame type item chose its layout's default frame. True when the editor's MPLS box is to
  // be hidden (every item but ARP, whose layout hides the box itself).
  bool ChooseFrameType(FrameTypeItem item);
  // After a frame was loaded for a showing, by the layout code SyncData gave: any code without
  // an item of its own counts as Custom and narrows the window.
  void FrameShown(int layout_code, bool vlan_tag, bool mpls_tag);
  // Before a file is opened, and after it was loaded (255: the dialog was cancelled): a code
  // without an item of its own checks nothing, and the width stays.
  void BeforeOpen();
  void FrameOpened(int layout_code, bool vlan_tag, bool mpls_tag);
  // "VLAN" and "MPLS" toggle their marks; each gives the mark it leaves.
  bool ToggleVlan();
  bool ToggleMpls();
  // One Copy arms exactly one Paste.
  void Copied() { paste_enabled_ = true; }
  void Pasted() { paste_enabled_ = false; }

 private:
  void ShowTags(bool vlan_tag, bool mpls_tag);
  // False when the code has no frame type item.
  bool MarkLayout(int layout_code);

  std::array<MenuItemState, kFrameTypeItems> frame_types_{};
  MenuItemState vlan_, mpls_, show_mpls_tag_;
  bool paste_enabled_ = false;  // the Paste button starts disabled
  int width_ = kWideWindowWidth;
};

}  // namespace txgen
