// The hex decode: the hex view's bytes into the current slot, its rows, texts and images, by the
// same layout table the field edit packs with.
#include "pkteditor/editor_core.h"

#include <algorithm>
#include <cstring>

namespace pkteditor {

void HexProtocolEditorCore::DecodeRows(const RowContext& context, bool label_shown) {
  const int32_t slot = model_.Slot;
  const uint8_t* frame = Frame();
  const std::vector<FieldRow>& rows = LayoutRows(slot, model_.VlanFlag, model_.MplsFlag);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FieldRow& row = rows[i];
    if (row.rule != RowRule::Typed || (row.source == TextSource::Mpls && !label_shown)) continue;
    const ByteRange range = RowBytes(row, context);
    const Text text = RowTextFromBytes(row, frame, range);
    if (Text* entry = RowText(model_, row, slot, context)) *entry = text;
    grid_.SetCell(1, static_cast<int>(i) + 1, text);
    // The tag's numbers too: the next "pri", "cfi" or "Vid" edit rebuilds the tag from them.
    if (row.source == TextSource::Link && row.bits)
      TagNumber(row) = static_cast<int16_t>(ReadRowValue(row, frame, range));
  }
}

void HexProtocolEditorCore::ForceBytes(const RowContext& context) {
  uint8_t* frame = Frame();
  for (const FieldRow& row : LayoutRows(model_.Slot, model_.VlanFlag, model_.MplsFlag))
    if (IsForced(row.rule)) WriteFixedText(row, frame, RowBytes(row, context));
}

void HexProtocolEditorCore::SelectRouteEntryAtSelection() {
  const int first = kRipFirstEntry + model_.VlanRowShift + 4 * model_.MplsByteLabels;
  const int selection = hex_.SelStart();
  if (selection >= first && selection < first + kRipEntryBytes * kRipEntries)
    controls_.SetRouteEntryIndex((selection - first) / kRipEntryBytes);
}

void HexProtocolEditorCore::HexMemo1Change() {
  for (int s = 0; s < kFieldSlots; ++s) model_.SlotBuffer[s] = model_.SlotBytes[s].data();
  const int32_t slot = model_.Slot;
  if (slot < 0 || slot >= kFieldSlots) return;
  // Straight from the view's bytes; bytes past them keep what the buffer held.
  const std::size_t count = std::min<std::size_t>(hex_.DataSize(), kEditorFrameBytes);
  if (hex_.Data() && count) std::memcpy(Frame(), hex_.Data(), count);
  UpdateShifts();
  bool label_shown = false;
  if (IsIpSlot(slot) && model_.MplsFlag) {
    const int first = 14 + model_.VlanRowShift;
    const int selection = hex_.SelStart();
    if (selection >= first && selection < first + 4 * model_.MplsByteLabels) {
      controls_.SetLabelItemIndex((selection - first) / 4);
      label_shown = true;
    }
  }
  if (slot == SlotRip) SelectRouteEntryAtSelection();
  const RowContext context = CurrentContext();
  DecodeRows(context, label_shown);
  ForceBytes(context);
  const uint8_t* frame = Frame();
  for (const ImagePlace& place : HeaderImagePlaces(model_, context))
    std::memcpy(place.image, frame + place.frame_at, static_cast<std::size_t>(place.size));
  UpdateChecksums(context);
}

}  // namespace pkteditor
