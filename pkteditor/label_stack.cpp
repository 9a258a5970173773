// The MPLS label stack: add, remove and the automatic bottom-of-stack bit. Each handler ends
// with the grid rebuild.
#include "pkteditor/editor_core.h"

#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <algorithm>
#include <string>

namespace pkteditor {
namespace {

// Label 0, traffic class 0, bottom-of-stack 1 and TTL 0. The bit set in byte 2 is the one
// SetBottomOfStack switches, and the "1" among the texts below shows it, so bytes and texts must
// be changed together.
constexpr std::array<uint8_t, 4> kResetLabelBytes = {0x00, 0x00, 0x01, 0x00};
constexpr std::array<const char*, 4> kResetLabelTexts = {"0", "0", "1", "0"};

}  // namespace

Text LabelItemText(int number) {
  return platform::fill_text(KorvexText::tr("Label%1"), {std::to_string(number)});
}

// The byte is stored once per label, the text once per slot and label, so the byte is written even
// when no valid slot is shown. A label out of range is ignored, and btnAddMClick counts on that
// when it passes -1.
void HexProtocolEditorCore::SetBottomOfStack(int label, bool on) {
  if (label < 0 || label >= kMplsLabels) return;
  uint8_t& byte = model_.MplsLabelBytes[label][2];
  byte = on ? static_cast<uint8_t>(byte | 0x01) : static_cast<uint8_t>(byte & ~0x01);
  if (model_.Slot >= 0 && model_.Slot < kFieldSlots)
    model_.MplsFieldText[MplsBos][model_.Slot][label] = on ? "1" : "0";
}

void HexProtocolEditorCore::ResetLabel(int label) {
  if (label < 0 || label >= kMplsLabels) return;
  model_.MplsLabelBytes[label] = kResetLabelBytes;
  if (model_.Slot < 0 || model_.Slot >= kFieldSlots) return;
  for (int field = 0; field < 4; ++field)
    model_.MplsFieldText[field][model_.Slot][label] = kResetLabelTexts[field];
}

// `count` refers to the model's own field, so the increment is already in effect when cbMPLSChange
// rebuilds the grid.
void HexProtocolEditorCore::btnAddMClick() {
  int& count = model_.MplsLabelCount;
  if (count >= kMplsLabels) {
    platform::message_box(KorvexText::tr("Only up to 6 MPLS Labels are supported."),
                          KorvexText::tr("Warning"), platform::Buttons::Ok,
                          platform::Icon::Warning);
  } else {
    count = std::max(count, 0);
    if (controls_.AutoBottomOfStack()) {
      // Only the former last label is written. Going from 2 labels to 3 clears entry 1, while
      // entry 2 keeps its stored bit, which ResetLabel leaves at 1.
      SetBottomOfStack(count - 1, false);  // none after a frame with the MPLS type and no label
    } else {
      // With the box unticked, the spare entries are cleared, so the added label comes in with its
      // bit at 0.
      for (int label = count; label < kMplsLabels; ++label) SetBottomOfStack(label, false);
    }
    ++count;
    // After a frame with no label the list may hold "Label1" already.
    if (controls_.LabelItemCount() < count) controls_.AddLabelItem(LabelItemText(count));
    controls_.SetRemoveLabelEnabled(count >= 2);
  }
  controls_.SetLabelCountText(std::to_string(count));
  cbMPLSChange();
}

void HexProtocolEditorCore::btnRemoveMClick() {
  int& count = model_.MplsLabelCount;
  if (count > 1) {
    controls_.DeleteLastLabelItem();
    // The std::min bounds a count above the maximum before it is used as an index. With 3 labels
    // the count becomes 2, entry 1 is chosen and takes the bit, and entry 2 is reset below.
    count = std::min(count, kMplsLabels) - 1;
    controls_.SetLabelItemIndex(count - 1);
    if (controls_.AutoBottomOfStack()) SetBottomOfStack(count - 1, true);
    if (count == 1) controls_.SetRemoveLabelEnabled(false);
  }
  // The entry just freed, or spare entry 1 with one label left.
  ResetLabel(std::clamp(count, 0, kMplsLabels - 1));
  controls_.SetLabelCountText(std::to_string(count));
  cbMPLSChange();
}

// Unticking changes no bits; the labels keep what they had and only the grid is rebuilt.
void HexProtocolEditorCore::ckbMPLSClick() {
  if (controls_.AutoBottomOfStack()) {
    const int count = std::clamp(model_.MplsLabelCount, 0, kMplsLabels);
    if (count <= 1) {
      SetBottomOfStack(0, true);
    } else {
      for (int label = 0; label < count - 1; ++label) SetBottomOfStack(label, false);
      SetBottomOfStack(count - 1, true);
    }
  }
  cbMPLSChange();
}

}  // namespace pkteditor
