// The grid rebuild and the field highlight: rows and header bytes of the current slot from the
// layout table.
#include "pkteditor/editor_core.h"

#include <algorithm>
#include <cstring>

namespace pkteditor {
namespace {

constexpr int kGridHeight = 435;
constexpr uint8_t kRipCommand = 0x00;  // the rebuild always writes request, version 1
constexpr uint8_t kRipVersion = 0x01;

int LabelsInStack(const EditorModel& model) {
  return std::clamp(model.MplsLabelCount, 0, kMplsLabels);
}

template <std::size_t N>
void Put(uint8_t* frame, int at, const std::array<uint8_t, N>& bytes) {
  std::memcpy(frame + at, bytes.data(), N);
}

void PutWord(uint8_t* frame, int at, uint16_t value) {
  frame[at] = static_cast<uint8_t>(value >> 8);
  frame[at + 1] = static_cast<uint8_t>(value);
}

}  // namespace

void HexProtocolEditorCore::UpdateShifts() {
  model_.VlanRowShift = model_.VlanFlag ? 4 : 0;
  model_.MplsRowShift = model_.MplsFlag ? 4 : 0;
  model_.MplsByteLabels = model_.MplsFlag ? LabelsInStack(model_) : 0;
}

RowContext HexProtocolEditorCore::CurrentContext() {
  UpdateShifts();
  RowContext context;
  context.vlan_shift = model_.VlanRowShift;
  context.label_bytes = 4 * model_.MplsByteLabels;
  context.label = std::clamp(controls_.LabelItemIndex(), 0, kMplsLabels - 1);
  // With no route entry chosen the rows show entry 0, the one the loader shows.
  const int entry = controls_.RouteEntryIndex();
  context.route_entry = entry >= 0 && entry < kRipEntries ? entry : 0;
  return context;
}

void HexProtocolEditorCore::WriteHeaderBytes(const RowContext& context) {
  const int32_t slot = model_.Slot;
  model_.SlotBuffer[slot] = model_.SlotBytes[slot].data();
  uint8_t* frame = model_.SlotBuffer[slot];
  Put(frame, 0, model_.MacDestBytes[slot]);
  Put(frame, 6, model_.MacSrcBytes[slot]);
  if (model_.VlanFlag) Put(frame, 12, model_.VlanTagBytes[slot]);
  const int type_at = 12 + context.vlan_shift;
  if (slot == SlotArp || slot == SlotIpx) {
    PutWord(frame, type_at, slot == SlotArp ? 0x0806 : 0x8137);
    if (slot == SlotArp)
      Put(frame, type_at + 2, model_.ArpBytes);
    else
      Put(frame, type_at + 2, model_.IpxBytes);
    return;
  }
  const int ip_index = IpIndexOfSlot(slot);
  if (ip_index < 0) return;
  PutWord(frame, type_at, model_.MplsFlag ? 0x8847 : 0x0800);
  for (int i = 0; i < model_.MplsByteLabels; ++i)
    Put(frame, type_at + 2 + 4 * i, model_.MplsLabelBytes[i]);
  const int ip_at = type_at + 2 + context.label_bytes;
  Put(frame, ip_at, model_.IpHeaderBytes[ip_index]);
  const int upper_at = ip_at + 20;
  switch (slot) {
    case SlotTcp: Put(frame, upper_at, model_.TcpHeaderBytes); break;
    case SlotIcmp: Put(frame, upper_at, model_.IcmpHeaderBytes); break;
    case SlotIgmp: Put(frame, upper_at, model_.IgmpBytes); break;
    case SlotUdp: Put(frame, upper_at, model_.UdpHeaderBytes); break;
    case SlotRip: {
      Put(frame, upper_at, model_.RipUdpHeaderBytes);
      frame[upper_at + 8] = kRipCommand;
      frame[upper_at + 9] = kRipVersion;
      const int entries = std::clamp(model_.RipEntryCount, 0, kRipEntries);
      for (int e = 0; e < entries; ++e) Put(frame, upper_at + 12 + 20 * e, model_.RipEntryBytes[e]);
      break;
    }
    default: break;  // the IPv4 layout ends with its header
  }
}

void HexProtocolEditorCore::cbMPLSChange() {
  const int32_t slot = model_.Slot;
  if (slot < 0 || slot >= kFieldSlots) return;
  grid_.SetHeight(kGridHeight);
  controls_.SetRouteEntryControlsVisible(slot == SlotRip);
  if (!IsIpSlot(slot)) {
    model_.MplsFlag = 0;
    controls_.SetMplsBoxVisible(false);
  }
  const RowContext context = CurrentContext();
  const std::vector<FieldRow>& rows = LayoutRows(slot, model_.VlanFlag, model_.MplsFlag);
  grid_.SetRowCount(static_cast<int>(rows.size()) + 1);
  grid_.SetCell(0, 0, Text(LayoutTitle(slot)));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int grid_row = static_cast<int>(i) + 1;
    grid_.SetCell(0, grid_row, Text(rows[i].name));
    grid_.SetCell(1, grid_row, RowValue(model_, rows[i], slot, context));
  }
  // In place: later headers move with a new tag or label, the bytes after them stay, and
  // SlotLength is the owner's.
  WriteHeaderBytes(context);
  // A new tag or label moves the upper header within the same length: its checksum changes.
  UpdateChecksums(context);
  const auto shown =
      static_cast<uint32_t>(std::clamp<int32_t>(model_.SlotLength[slot], 0, kEditorFrameBytes));
  hex_.EditBuffer(model_.SlotBuffer[slot], shown);
}

void HexProtocolEditorCore::StringGrid1SelectCell(int col, int row) {
  model_.SelectedRow = row;
  model_.SelectedCol = col;
  const int32_t slot = model_.Slot;
  const bool field_slot = slot >= 0 && slot < kFieldSlots;
  if (field_slot && col == 1) {
    const RowContext context = CurrentContext();
    if (const FieldRow* field = LayoutRow(slot, model_.VlanFlag, model_.MplsFlag, row)) {
      const ByteRange bytes = RowBytes(*field, context);
      // The hex view ignores a bound outside its bytes: a field past a short frame stays unmarked.
      hex_.SetSelStart(bytes.first);
      hex_.SetSelEnd(bytes.end);
    }
  }
  if (field_slot) {
    controls_.RepaintHexView();
    model_.SlotSelectedRow[slot] = row;
  }
  StringGrid1Exit();
}

}  // namespace pkteditor
