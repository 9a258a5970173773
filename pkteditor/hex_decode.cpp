// The hex decode: the hex view's bytes into the current slot, its rows, texts and images, by the
// same layout table the field edit packs with.
#include "pkteditor/editor_core.h"

#include <algorithm>
#include <cstring>

namespace pkteditor {

void HexProtocolEditorCore::DecodeRows(const RowContext& context) {
  const int32_t slot = model_.Slot;
  const uint8_t* frame = Frame();
  const std::vector<FieldRow>& rows = LayoutRows(slot, model_.VlanFlag, model_.MplsFlag);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FieldRow& row = rows[i];
    // A label rows' label must be in the frame (none is after a frame with the MPLS type and no label).
    if (row.rule != RowRule::Typed ||
        (row.source == TextSource::Mpls && context.label >= model_.MplsByteLabels))
      continue;
    const ByteRange range = RowBytes(row, context);
    const Text text = RowTextFromBytes(row, frame, range);
    if (Text* entry = RowText(model_, row, slot, context)) *entry = text;
    grid_.SetCell(1, static_cast<int>(i) + 1, text);
    // The tag's numbers too: the next "pri", "cfi" or "Vid" edit rebuilds the tag from them.
    if (row.source == TextSource::Link && row.bits)
      TagNumber(row) = static_cast<int16_t>(ReadRowValue(row, frame, range));
  }
  // Every label's bytes go to the model below: so do their texts, not only the shown label's.
  RowContext label = context;
  for (label.label = 0; label.label < model_.MplsByteLabels; ++label.label)
    for (const FieldRow& row : rows)
      if (row.source == TextSource::Mpls && row.rule == RowRule::Typed)
        if (Text* entry = RowText(model_, row, slot, label))
          *entry = RowTextFromBytes(row, frame, RowBytes(row, label));
}

void HexProtocolEditorCore::ForceBytes(const RowContext& context) {
  uint8_t* frame = Frame();
  for (const FieldRow& row : LayoutRows(model_.Slot, model_.VlanFlag, model_.MplsFlag))
    if (IsForced(row.rule)) WriteFixedText(row, frame, RowBytes(row, context));
}

void HexProtocolEditorCore::SelectRouteEntryAt(int32_t at) {
  const int first = kRipFirstEntry + model_.VlanRowShift + 4 * model_.MplsByteLabels;
  if (at >= first && at < first + kRipEntryBytes * kRipEntries)
    controls_.SetRouteEntryIndex((at - first) / kRipEntryBytes);
}

void HexProtocolEditorCore::HexMemo1Change() {
  for (int s = 0; s < kFieldSlots; ++s) model_.SlotBuffer[s] = model_.SlotBytes[s].data();
  const int32_t slot = model_.Slot;
  if (slot < 0 || slot >= kFieldSlots) return;
  // Straight from the view's bytes; bytes past them keep what the buffer held.
  const std::size_t count = std::min<std::size_t>(hex_.DataSize(), kEditorFrameBytes);
  if (hex_.Data() && count) std::memcpy(Frame(), hex_.Data(), count);
  UpdateShifts();
  // A typed key has moved the caret past its byte already: the byte it changed decides.
  const int32_t at = hex_.TypedOffset() >= 0 ? hex_.TypedOffset() : hex_.SelStart();
  if (IsIpSlot(slot) && model_.MplsFlag) {
    const int first = 14 + model_.VlanRowShift;
    if (at >= first && at < first + 4 * model_.MplsByteLabels)
      controls_.SetLabelItemIndex((at - first) / 4);
  }
  if (slot == SlotRip) SelectRouteEntryAt(at);
  const RowContext context = CurrentContext();
  DecodeRows(context);
  ForceBytes(context);
  const uint8_t* frame = Frame();
  for (const ImagePlace& place : HeaderImagePlaces(model_, context))
    std::memcpy(place.image, frame + place.frame_at, static_cast<std::size_t>(place.size));
  UpdateChecksums(context);
  ShowFrameInPlace(count);
}

void HexProtocolEditorCore::ShowFrameInPlace(std::size_t count) {
  // The forced bytes and the checksums into the view too, caret and selection where they are.
  if (hex_.Data() != Frame()) hex_.ReplaceData(Frame(), static_cast<int32_t>(count), 0);
}

}  // namespace pkteditor
