#pragma once
// What the packet editor control's two frame loaders share: the frame text's bytes and the
// layout they detect. Only the loaders use it.
#include "pkteditor/editor_model.h"
#include "pkteditor/field_layout.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace pkteditor {

// Byte k of a FrameHexText is characters 3k and 3k + 1; one that is no hex digit counts 0.
uint8_t FrameTextByte(std::string_view text, std::size_t k);
// The byte count of a FrameHexText: (length + 1) / 3, at most kEditorFrameBytes.
std::size_t FrameTextBytes(std::string_view text);

// An 802.1Q tag at bytes 12-13 (a second tag behind it is not looked for).
inline bool HasVlanTag(const uint8_t* frame) { return frame[12] == 0x81 && frame[13] == 0x00; }

// A frame text's bytes with zeros after them, past the deepest field the loaders read.
struct LoadedFrame {
  explicit LoadedFrame(std::string_view text);
  std::vector<uint8_t> bytes;
  std::size_t count;
  bool tag = false;    // HasVlanTag
  int vlan_shift = 0;  // s: 4 with the tag
};

// Where a frame with the tag shift and this many label entries has its rows' bytes.
inline RowContext FrameContext(int vlan_shift, int labels) {
  RowContext context;
  context.vlan_shift = vlan_shift;
  context.label_bytes = 4 * labels;
  return context;
}

// Where a label stack ends: SyncData stops at an entry that starts as an IPv4 header does,
// SyncHexEditorData after the entry with the bottom-of-stack bit.
enum class LabelWalk : uint8_t { UntilIpv4Header, UntilBottomOfStack };

// The label entries of a frame with the MPLS EtherType, from byte `first` on (at most six).
int CountLabels(const uint8_t* frame, int first, LabelWalk walk);

struct DetectedLayout {
  int32_t slot = SlotCustom;
  int result = SlotCustom;  // the layout code the loaders return (RIP: 7)
  int labels = 0;           // n
  bool mpls = false;        // the MPLS EtherType
};

DetectedLayout DetectLayout(const uint8_t* frame, int vlan_shift, LabelWalk walk);

// A link row (or the fixed tpid and type rows) whose entry lies in [first, last].
bool IsLinkRow(const FieldRow& row, int first, int last);

}  // namespace pkteditor

namespace pkteditor {

// The layouts whose value column the loaders widen.
constexpr bool HasWideValueColumn(int32_t slot) {
  return slot == SlotTcp || slot == SlotIcmp || slot == SlotIgmp || slot == SlotArp ||
         slot == SlotIpx;
}

// The stored bytes of a layout's own header: the one after the IPv4 header, or the ARP and IPX
// bodies after the EtherType. Empty for the IPv4 and Custom layouts.
std::span<uint8_t> OwnHeaderBytes(EditorModel& model, int32_t slot);

}  // namespace pkteditor
