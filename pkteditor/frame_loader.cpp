// SyncData: a frame given as FrameHexText into the editor. It detects the layout by its own
// rules (labels end at an entry starting 0x45, RIP is UDP to port 520), writes the grid rows,
// stores the tag and label fields, loads the hex view and lets the frame decode it.
#include "pkteditor/custom_editor_core.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pkteditor {
namespace {

constexpr int kColouredRows = 24;
constexpr int kWideValueColumn = 120;
// Past the frame's bytes the loader reads zeros: the deepest field it reads lies within this.
constexpr std::size_t kReadSlack = 128;
constexpr int kRipResult = 7;  // the window has no RIP entry and checks IPv4

// A character that is no hex digit counts 0.
uint8_t DigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  return 0;
}

uint8_t HexPair(std::string_view text, std::size_t at) {
  return static_cast<uint8_t>(16 * DigitValue(text[at]) + DigitValue(text[at + 1]));
}

bool IsLinkRow(const FieldRow& row, int first, int last) {
  return (row.source == TextSource::Link || row.source == TextSource::Fixed) && row.entry >= first &&
         row.entry <= last;
}

struct Detected {
  int32_t slot = SlotCustom;
  int result = SlotCustom;
  int labels = 0;      // n
  bool mpls = false;   // the MPLS EtherType
};

Detected Detect(const uint8_t* frame, int vlan_shift) {
  Detected found;
  const int type_at = 12 + vlan_shift;
  const uint16_t type = static_cast<uint16_t>(frame[type_at] << 8 | frame[type_at + 1]);
  if (type == 0x0806) return {SlotArp, SlotArp, 0, false};
  if (type == 0x8137) return {SlotIpx, SlotIpx, 0, false};
  if (type != 0x0800 && type != 0x8847) return found;
  found.mpls = type == 0x8847;
  if (found.mpls)
    while (found.labels < kMplsLabels && frame[type_at + 2 + 4 * found.labels] != 0x45) ++found.labels;
  const int ip = type_at + 2 + 4 * found.labels;
  found.slot = SlotIpv4;
  found.result = SlotIpv4;
  switch (frame[ip + 9]) {
    case 6: found.slot = found.result = SlotTcp; break;
    case 1: found.slot = found.result = SlotIcmp; break;
    case 2: found.slot = found.result = SlotIgmp; break;
    case 17:
      if (frame[ip + 22] == 0x02 && frame[ip + 23] == 0x08) {
        found.slot = SlotRip;
        found.result = kRipResult;
      } else {
        found.slot = found.result = SlotUdp;
      }
      break;
    default: break;
  }
  return found;
}

}  // namespace

int CustomEditorCore::SyncData(std::string_view text) {
  for (int row = 1; row <= kColouredRows; ++row) face_.SetRowColour(row, RowColour::Window);
  const std::size_t count = std::min<std::size_t>((text.size() + 1) / 3, kEditorFrameBytes);
  std::vector<uint8_t> bytes(kEditorFrameBytes + kReadSlack, 0);
  for (std::size_t k = 0; k < count; ++k) bytes[k] = HexPair(text, 3 * k);
  const uint8_t* frame = bytes.data();

  const bool tag = frame[12] == 0x81 && frame[13] == 0x00;
  model_.VlanFlag = tag ? 1 : 0;
  const int s = tag ? 4 : 0;
  const Detected found = Detect(frame, s);
  const int32_t slot = found.slot;
  const bool ip_path = IsIpSlot(slot);

  if (ip_path) {
    model_.MplsFlag = 0;
    ResetLabelList();
    if (found.mpls) {
      for (int n = 2; n <= found.labels; ++n) controls_.AddLabelItem("Label" + std::to_string(n));
      if (found.labels > 0) controls_.SetRemoveLabelEnabled(true);
      controls_.SetLabelCountText(std::to_string(found.labels));
      model_.MplsLabelCount = found.labels;
      model_.MplsFlag = 1;
    }
  }

  RowContext context;
  context.vlan_shift = s;
  context.label_bytes = 4 * found.labels;
  const std::vector<FieldRow>& rows = LayoutRows(slot, tag, found.mpls);
  if (slot != SlotCustom) {
    grid_.SetRowCount(static_cast<int>(rows.size()) + 1);
    grid_.SetCell(0, 0, Text(LayoutTitle(slot)));
    if (ip_path && tag)
      for (int row = 0; row < grid_.RowCount(); ++row) face_.SetRowColour(row, RowColour::Window);
    for (int row = 3; row <= 6; ++row) face_.SetRowColour(row, tag ? RowColour::InfoBk : RowColour::Window);
    if (ip_path)
      for (int row = 4 + s; row <= 7 + s; ++row)
        face_.SetRowColour(row, found.mpls ? RowColour::MoneyGreen : RowColour::Window);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const FieldRow& row = rows[i];
      const int grid_row = static_cast<int>(i) + 1;
      // With the MPLS EtherType and no label the label rows stay empty.
      const bool empty = row.source == TextSource::Mpls && found.labels == 0;
      grid_.SetCell(0, grid_row, Text(row.name));
      grid_.SetCell(1, grid_row, empty ? Text() : RowTextFromBytes(row, frame, RowBytes(row, context)));
    }
    if (slot == SlotTcp || slot == SlotIcmp || slot == SlotIgmp || slot == SlotArp || slot == SlotIpx)
      face_.SetColumnWidth(1, kWideValueColumn);
    if (ip_path)
      for (const FieldRow& row : rows)
        if (IsLinkRow(row, LinkType, LinkType))
          model_.EtherTypeText()[SlotIpv4] = RowTextFromBytes(row, frame, RowBytes(row, context));
    if (slot == SlotArp) std::memcpy(model_.ArpFields().data(), frame + 14 + s, model_.ArpFields().size());
    if (slot == SlotIpx) std::memcpy(model_.IpxFields().data(), frame + 14 + s, model_.IpxFields().size());
    face_.SetGridVisible(true);
    face_.PlaceHexView(kGridTop, kHexViewLeft);
  } else if (face_.GridVisible()) {
    face_.SetGridVisible(false);
    face_.PlaceHexView(kGridTop, 0);
  }
  model_.Slot = slot;
  hex_.EditBuffer(frame, static_cast<uint32_t>(count));

  if (slot == SlotCustom) {
    uint8_t* custom = model_.SlotBytes[SlotCustom].data();
    std::memset(custom, 0, kEditorFrameBytes);
    // Whole characters pairs only: a text without its last blank gives one byte fewer.
    const std::size_t whole = std::min<std::size_t>(text.size() / 3, kEditorFrameBytes);
    for (std::size_t k = 0; k < whole; ++k) custom[k] = HexPair(text, 3 * k);
    model_.SlotBuffer[SlotCustom] = custom;
  } else {
    for (const FieldRow& row : rows)  // the tag rows, present in tagged frames only
      if (IsLinkRow(row, LinkTpid, LinkVid))
        model_.LinkFieldText[row.entry][slot] = RowTextFromBytes(row, frame, RowBytes(row, context));
    if (ip_path && found.labels > 0) {
      for (int label = 0; label < found.labels; ++label) {
        RowContext at = context;
        at.label = label;
        for (const FieldRow& row : rows)
          if (row.source == TextSource::Mpls)
            model_.MplsFieldText[row.entry][slot][label] = RowTextFromBytes(row, frame, RowBytes(row, at));
        std::memcpy(model_.MplsLabelBytes[label].data(), frame + 14 + s + 4 * label, 4);
      }
      face_.cbMPLSChange();
      // The rebuild showed the slot's old headers: the loaded frame is what gets decoded.
      hex_.EditBuffer(frame, static_cast<uint32_t>(count));
    }
  }
  if (slot != SlotCustom) {
    // The closing decode reads the slot's buffer: past the loaded bytes it reads zeros too.
    uint8_t* buffer = model_.SlotBytes[slot].data();
    std::memset(buffer + count, 0, kEditorFrameBytes - count);
  }
  face_.HexMemo1Change();
  return found.result;
}

}  // namespace pkteditor
