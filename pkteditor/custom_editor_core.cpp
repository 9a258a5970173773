// The control's state, queries, bar toggles, the Custom layout and the layout builds.
#include "pkteditor/custom_editor_core.h"

#include <algorithm>
#include <cstring>

namespace pkteditor {
namespace {

constexpr int kCustomBytes = 60;
constexpr int kRipLength = 60;
// As an MPLS entry this is label 0, EXP 0, bottom-of-stack 1 and TTL 0, the same values as the
// "0", "0", "1", "0" texts stored beside it. Change both together.
constexpr std::array<uint8_t, 4> kLabelReset = {0x00, 0x00, 0x01, 0x00};

}  // namespace

void CustomEditorCore::FormCreate() {
  model_.MplsEditLabel() = 0;
  model_.MplsEditExp() = 0;
  model_.MplsEditBos() = 0;
  model_.SelectedRow = 0;
  model_.SelectedCol = 0;
  model_.MplsLabelCount = 1;
  model_.DataLinkFlags().fill(0);
  model_.VlanFlag = 0;
  model_.MplsFlag = 0;
  model_.ToolBarShown = 1;
  model_.StatusBarShown = 1;
  controls_.SetLabelItemIndex(0);
  for (int slot = 0; slot < kFieldSlots; ++slot)
    if (slot != SlotRip) model_.SlotLength[slot] = 60;  // the RIP template sets its own
  for (int slot = 0; slot < SlotIpv4; ++slot) {         // the IPv4 template keeps its own texts
    for (int label = 0; label < kMplsLabels; ++label) {
      model_.MplsLabelText()[slot][label] = "0";
      model_.MplsExpText()[slot][label] = "0";
      model_.MplsBosText()[slot][label] = "1";
      model_.MplsTtlText()[slot][label] = "0";
    }
    model_.VlanPri[slot] = 0;
    model_.VlanCfi[slot] = 0;
    model_.VlanVid[slot] = 0;
  }
  model_.MplsLabelBytes.fill(kLabelReset);
  face_.SetShowSelection(false);
  // The value column takes the remainder, so rounding loses no pixel: a width of 213 gives 71 and
  // 142.
  const int names = face_.GridWidth() / 3;
  face_.SetColumnWidth(0, names);
  face_.SetColumnWidth(1, face_.GridWidth() - names);
}

// The current slot survives FormCreate, so Default restores the layout the user is in. The stored
// values must be reset first because Default builds from them. In the Custom layout Default
// returns at once and the bytes stay.
void CustomEditorCore::ResetClick() {
  FormCreate();
  face_.ResetRouteEntries();
  Default(model_.Slot);
}

void CustomEditorCore::CustomClick() {
  model_.Slot = SlotCustom;
  HideGrid();
  uint8_t* custom = model_.SlotBytes[SlotCustom].data();
  // Only the 60 bytes shown are cleared; whatever lies further on in the slot's buffer stays.
  std::memset(custom, 0, kCustomBytes);
  model_.SlotBuffer[SlotCustom] = custom;
  hex_.EditBuffer(custom, kCustomBytes, false);
}

void CustomEditorCore::SetLength2(int length) {
  // A length past the buffer would make the hex view read past it.
  const int32_t stored = std::clamp<int32_t>(length, 0, static_cast<int32_t>(kEditorFrameBytes));
  model_.SlotLength.fill(stored);
}

bool CustomEditorCore::GetIPHeaderOffset(long* offset) const {
  if (model_.Slot == SlotCustom) {
    *offset = 0;
    return false;
  }
  // Starts behind the 14-byte Ethernet header. A tagged IPv4 frame with two labels gives 14 + 4 +
  // 8 = 26.
  long at = 14;
  if (model_.VlanFlag) at += 4;
  // ARP and IPX frames never carry labels, whatever the flag says.
  if (IsIpSlot(model_.Slot)) at += LabelBytes();
  *offset = at;
  return true;
}

uint8_t CustomEditorCore::GetTagType() const {
  // The test for both flags has to come first, or a tagged frame with labels would be reported as
  // labels alone.
  if (model_.VlanFlag && model_.MplsFlag) return 2;
  if (model_.MplsFlag) return 1;
  if (model_.VlanFlag) return 0;
  return kNoTagType;
}

// The loop does not stop at the first hit, so the highest flag set wins. SetDataLink keeps at most
// one set.
uint8_t CustomEditorCore::GetDataLinkLayerType() const {
  uint8_t kind = 0;  // none set: Ethernet II
  for (int i = 0; i < kDataLinkKinds; ++i)
    if (model_.DataLinkFlags()[i]) kind = static_cast<uint8_t>(i);
  return kind;
}

void CustomEditorCore::SetDataLink(int kind) {
  for (int i = 0; i < kDataLinkKinds; ++i) model_.DataLinkFlags()[i] = i == kind ? 1 : 0;
}

void CustomEditorCore::ToolBarClick() {
  model_.ToolBarShown = model_.ToolBarShown ? 0 : 1;
  const bool shown = model_.ToolBarShown != 0;
  face_.SetToolBarVisible(shown);
  // Both views start 2 pixels below the bar: a bar 29 high puts them at 31, a hidden one at 0.
  const int top = shown ? face_.ToolBarHeight() + 2 : 0;
  face_.SetGridTop(top);
  face_.SetHexViewTop(top);
  face_.GrowFrame(shown ? face_.ToolBarHeight() : -face_.ToolBarHeight());
}

void CustomEditorCore::StatusbarClick() {
  model_.StatusBarShown = model_.StatusBarShown ? 0 : 1;
  const bool shown = model_.StatusBarShown != 0;
  face_.SetStatusBarVisible(shown);
  face_.GrowFrame(shown ? face_.StatusBarHeight() : -face_.StatusBarHeight());
}

void CustomEditorCore::ColourRows(int32_t slot, int rows) {
  const bool tag = model_.VlanFlag != 0;
  if (slot == SlotIpx) {  // IPX recolours the tag rows only
    for (int row = 3; row <= 6; ++row)
      face_.SetRowColour(row, tag ? RowColour::InfoBk : RowColour::Window);
    return;
  }
  const bool labels = model_.MplsFlag && IsIpSlot(slot);
  // The four tag rows, 3 to 6, push the first label's rows from 4-7 down to 8-11, so the two
  // colours never meet on a row.
  const int first_label = tag ? 8 : 4;
  for (int row = 0; row < rows; ++row) {
    RowColour colour = RowColour::Window;
    if (tag && row >= 3 && row <= 6) colour = RowColour::InfoBk;
    if (labels && row >= first_label && row < first_label + 4) colour = RowColour::MoneyGreen;
    face_.SetRowColour(row, colour);
  }
}

// Lays out whatever the model holds for the slot, so callers store flags and values first. The
// buffer is cleared before cbMPLSChange because that call writes the header bytes into it;
// clearing later would wipe them.
void CustomEditorCore::Build(int32_t slot) {
  if (slot < 0 || slot >= kFieldSlots) return;
  model_.Slot = slot;
  if (slot == SlotRip && !(model_.VlanFlag && model_.MplsFlag))
    model_.SlotLength[SlotRip] = kRipLength;
  ColourRows(slot, LayoutRowCount(slot, model_.VlanFlag, model_.MplsFlag));
  std::memset(model_.SlotBytes[slot].data(), 0, kEditorFrameBytes);
  model_.SlotBuffer[slot] = model_.SlotBytes[slot].data();
  // The frame's rebuild lays out rows and bytes; the build leaves the label flag as it was.
  const uint8_t mpls = model_.MplsFlag;
  face_.cbMPLSChange();
  model_.MplsFlag = mpls;
}

void CustomEditorCore::VLANClick() {
  model_.VlanFlag = model_.VlanFlag ? 0 : 1;
  Build(model_.Slot);
}

void CustomEditorCore::MPLSClick() {
  controls_.SetLabelCountText(std::to_string(model_.MplsLabelCount));
  if (IsIpSlot(model_.Slot)) {
    // Flag and label box change only in the IP layouts. In ARP and IPX the click refreshes the
    // count text and rebuilds, leaving the flag for the next IP layout.
    model_.MplsFlag = model_.MplsFlag ? 0 : 1;
    face_.SetMplsBoxVisible(!face_.MplsBoxVisible());
  }
  Build(model_.Slot);
}

void CustomEditorCore::ResetLabelList() {
  model_.MplsLabelCount = 1;
  while (controls_.LabelItemCount() > 0) controls_.DeleteLastLabelItem();
  controls_.AddLabelItem(LabelItemText(1));
  controls_.SetLabelItemIndex(0);
  controls_.SetRemoveLabelEnabled(false);
  // Comes last because ticking the box may run its click handler, which should find the count and
  // the list already down to one label.
  face_.CheckAutoBottomOfStack();
}

// The clamp bounds what a stray count can add to the offsets built on this: 3 labels give 12
// bytes, a negative count 0.
int CustomEditorCore::LabelBytes() const {
  return model_.MplsFlag ? 4 * std::clamp(model_.MplsLabelCount, 0, kMplsLabels) : 0;
}

void CustomEditorCore::HideGrid() {
  if (!face_.GridVisible()) return;  // then the hex view stays where it is
  face_.SetGridVisible(false);
  face_.PlaceHexView(kGridTop, 0);
}

void CustomEditorCore::ShowGrid(bool arp) {
  if (face_.GridVisible()) return;
  face_.SetGridVisible(true);
  // Only ARP moves the grid back to its usual top; the other layouts keep the top that was last
  // set.
  if (arp) face_.SetGridTop(kGridTop);
  face_.PlaceHexView(kGridTop, kHexViewLeft);
}

void CustomEditorCore::Default(int32_t slot) {
  if (slot < 0 || slot >= kFieldSlots) return;
  model_.VlanFlag = 0;
  model_.MplsFlag = 0;
  ShowGrid(slot == SlotArp);
  StoreTemplate(slot);
  // Runs after StoreTemplate, so these label texts replace any the template put there. Unlike the
  // loop in FormCreate it also reaches the IPv4 slot and those after it.
  for (int label = 0; label < kMplsLabels; ++label) {
    model_.MplsLabelText()[slot][label] = "0";
    model_.MplsExpText()[slot][label] = "0";
    model_.MplsBosText()[slot][label] = "1";
    model_.MplsTtlText()[slot][label] = "0";
  }
  model_.MplsLabelBytes.fill(kLabelReset);
  ResetLabelList();
  if (slot == SlotRip) face_.ResetRouteEntries();
  uint8_t* frame = model_.SlotBuffer[slot] = model_.SlotBytes[slot].data();
  std::memcpy(frame, model_.MacDestBytes[slot].data(), 6);
  std::memcpy(frame + 6, model_.MacSrcBytes[slot].data(), 6);
  Build(slot);
}

}  // namespace pkteditor
