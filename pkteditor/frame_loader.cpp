// SyncData: a frame given as FrameHexText into the editor. It detects the layout by its own
// rules (labels end at an entry starting 0x45, RIP is UDP to port 520), writes the grid rows,
// stores the tag and label fields, loads the hex view and lets the frame decode it.
#include "pkteditor/custom_editor_core.h"
#include "pkteditor/loaded_frame.h"
#include "util/hex_digit.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pkteditor {
namespace {

constexpr int kColouredRows = 24;
constexpr int kWideValueColumn = 120;
// Past the frame's bytes the loaders read zeros: the deepest field they read lies within this.
constexpr std::size_t kReadSlack = 128;
constexpr int kRipResult = 7;  // the window has no RIP entry and checks IPv4

// A character that is no hex digit counts 0.
uint8_t DigitValue(char c) { return static_cast<uint8_t>(std::max(0, hexdigit::StrictValue(c))); }

}  // namespace

// Each byte takes three characters, two digits and a separator that is never checked, so byte k
// starts at character 3k. In "0A 1F", k = 1 reads characters 3 and 4 and gives 16 * 1 + 15 = 31.
// The caller keeps k below FrameTextBytes(text), since nothing here checks the text's end.
uint8_t FrameTextByte(std::string_view text, std::size_t k) {
  return static_cast<uint8_t>(16 * DigitValue(text[3 * k]) + DigitValue(text[3 * k + 1]));
}

// Adding 1 lets the last byte go without its separator: 5 characters give 2 bytes, and so do 6. A
// single digit left at the end is dropped, as 4 characters give 1 byte.
std::size_t FrameTextBytes(std::string_view text) {
  return std::min<std::size_t>((text.size() + 1) / 3, kEditorFrameBytes);
}

// The buffer has its full size and is zeroed whatever the text's length, so a short or empty text
// can still be examined at fixed offsets. Only `count` tells how many bytes came from the text.
LoadedFrame::LoadedFrame(std::string_view text)
    : bytes(kEditorFrameBytes + kReadSlack, 0), count(FrameTextBytes(text)) {
  for (std::size_t k = 0; k < count; ++k) bytes[k] = FrameTextByte(text, k);
  tag = HasVlanTag(bytes.data());
  vlan_shift = tag ? 4 : 0;
}

// The result is a view of the model's storage, so writing through it changes the model. Its size
// is the number of bytes the slot's own header takes; slots without one give an empty span.
std::span<uint8_t> OwnHeaderBytes(EditorModel& model, int32_t slot) {
  switch (slot) {
    case SlotTcp: return model.TcpHeaderBytes;
    case SlotIcmp: return model.IcmpHeaderBytes;
    case SlotIgmp: return model.IgmpHeaderBytes();
    case SlotUdp: return model.UdpHeaderBytes;
    case SlotRip: return model.RipUdpHeaderBytes;
    case SlotArp: return model.ArpFields();
    case SlotIpx: return model.IpxFields();
    default: return {};
  }
}

// Fixed rows count too, so a row with a constant text in the layout still has its entry filled
// from the frame's bytes. Both bounds are inclusive.
bool IsLinkRow(const FieldRow& row, int first, int last) {
  return (row.source == TextSource::Link || row.source == TextSource::Fixed) &&
         row.entry >= first && row.entry <= last;
}

// The two walks end differently: the 0x45 entry is left out of the count because it is already the
// IPv4 header, while the entry with the bottom-of-stack bit is itself a label and is counted.
// Without either mark the count stops at kMplsLabels, which also bounds how far the frame is read.
int CountLabels(const uint8_t* frame, int first, LabelWalk walk) {
  int labels = 0;
  while (labels < kMplsLabels) {
    const uint8_t* entry = frame + first + 4 * labels;
    if (walk == LabelWalk::UntilIpv4Header && entry[0] == 0x45) break;
    ++labels;
    if (walk == LabelWalk::UntilBottomOfStack && (entry[2] & 1) != 0) break;
  }
  return labels;
}

// Every offset builds on the one before. With a tag and two labels the EtherType is at 16, the
// IPv4 header at 16 + 2 + 8 = 26 and its protocol byte at 35. An unlisted protocol stays with the
// plain IPv4 layout, and an unlisted EtherType returns the defaults of DetectedLayout.
DetectedLayout DetectLayout(const uint8_t* frame, int vlan_shift, LabelWalk walk) {
  DetectedLayout found;
  const int type_at = 12 + vlan_shift;
  const uint16_t type = static_cast<uint16_t>(frame[type_at] << 8 | frame[type_at + 1]);
  if (type == 0x0806) return {SlotArp, SlotArp, 0, false};
  if (type == 0x8137) return {SlotIpx, SlotIpx, 0, false};
  if (type != 0x0800 && type != 0x8847) return found;
  found.mpls = type == 0x8847;
  if (found.mpls) found.labels = CountLabels(frame, type_at + 2, walk);
  const int ip = type_at + 2 + 4 * found.labels;
  found.slot = SlotIpv4;
  found.result = SlotIpv4;
  switch (frame[ip + 9]) {
    case 6: found.slot = found.result = SlotTcp; break;
    case 1: found.slot = found.result = SlotIcmp; break;
    case 2: found.slot = found.result = SlotIgmp; break;
    case 17:
      // These are the destination port's bytes behind a 20-byte IPv4 header: 0x0208 is 520. The
      // source port plays no part.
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

// The cells are read straight from the frame and not from the model's texts, so the model has to
// be filled separately by the Store methods.
void CustomEditorCore::WriteLoadedRows(int32_t slot, const std::vector<FieldRow>& rows,
                                       const uint8_t* frame, const RowContext& context,
                                       bool empty_labels) {
  grid_.SetRowCount(static_cast<int>(rows.size()) + 1);
  grid_.SetCell(0, 0, Text(LayoutTitle(slot)));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FieldRow& row = rows[i];
    const int grid_row = static_cast<int>(i) + 1;
    // With no labels, the bytes a label row covers are the start of the IPv4 header, which would
    // otherwise show up as label values.
    const bool empty = row.source == TextSource::Mpls && empty_labels;
    grid_.SetCell(0, grid_row, Text(row.name));
    grid_.SetCell(1, grid_row,
                  empty ? Text() : RowTextFromBytes(row, frame, RowBytes(row, context)));
  }
}

void CustomEditorCore::StoreLinkTexts(int32_t slot, const std::vector<FieldRow>& rows,
                                      const uint8_t* frame, const RowContext& context, int first,
                                      int last) {
  for (const FieldRow& row : rows)
    if (IsLinkRow(row, first, last))
      model_.LinkFieldText[row.entry][slot] = RowTextFromBytes(row, frame, RowBytes(row, context));
}

// `context` is a copy, so the loop can step its label without touching the caller's. Each step
// moves the label rows' byte range on by 4. `labels` must not exceed kMplsLabels, which
// CountLabels ensures.
void CustomEditorCore::StoreLabelTexts(int32_t slot, const std::vector<FieldRow>& rows,
                                       const uint8_t* frame, RowContext context, int labels) {
  for (context.label = 0; context.label < labels; ++context.label)
    for (const FieldRow& row : rows)
      if (row.source == TextSource::Mpls)
        model_.MplsFieldText[row.entry][slot][context.label] =
            RowTextFromBytes(row, frame, RowBytes(row, context));
}

// Returns the detected result code, which differs from the slot for RIP. Detection comes first
// because the flags, the rows and the byte offsets all depend on it; the decode comes last, once
// the slot, its texts and its buffer are in place.
int CustomEditorCore::SyncData(std::string_view text) {
  for (int row = 1; row <= kColouredRows; ++row) face_.SetRowColour(row, RowColour::Window);
  const LoadedFrame loaded(text);
  const std::size_t count = loaded.count;
  const uint8_t* frame = loaded.bytes.data();
  const bool tag = loaded.tag;
  const int s = loaded.vlan_shift;
  model_.VlanFlag = tag ? 1 : 0;
  const DetectedLayout found = DetectLayout(frame, s, LabelWalk::UntilIpv4Header);
  const int32_t slot = found.slot;
  const bool ip_path = IsIpSlot(slot);

  if (ip_path) {
    // Cleared before the new labels are entered, so an IP frame without MPLS does not keep the
    // flag of the frame loaded before it.
    model_.MplsFlag = 0;
    ResetLabelList();
    if (found.mpls) {
      for (int n = 2; n <= found.labels; ++n) controls_.AddLabelItem(LabelItemText(n));
      if (found.labels > 0) controls_.SetRemoveLabelEnabled(true);
      controls_.SetLabelCountText(std::to_string(found.labels));
      model_.MplsLabelCount = found.labels;
      model_.MplsFlag = 1;
    }
  }

  const RowContext context = FrameContext(s, found.labels);
  const std::vector<FieldRow>& rows = LayoutRows(slot, tag, found.mpls);
  if (slot != SlotCustom) {
    if (ip_path && tag)
      for (int row = 0; row <= static_cast<int>(rows.size()); ++row)
        face_.SetRowColour(row, RowColour::Window);
    for (int row = 3; row <= 6; ++row)
      face_.SetRowColour(row, tag ? RowColour::InfoBk : RowColour::Window);
    // `s` is a byte shift but serves as a row shift too, because a tag adds four bytes and also
    // four rows: the label rows are 4 to 7 without a tag and 8 to 11 with one.
    if (ip_path)
      for (int row = 4 + s; row <= 7 + s; ++row)
        face_.SetRowColour(row, found.mpls ? RowColour::MoneyGreen : RowColour::Window);
    // With the MPLS EtherType and no label the label rows stay empty.
    WriteLoadedRows(slot, rows, frame, context, found.labels == 0);
    if (HasWideValueColumn(slot)) face_.SetColumnWidth(1, kWideValueColumn);
    if (ip_path) {
      StoreLinkTexts(SlotIpv4, rows, frame, context, LinkType, LinkType);
    } else {
      const std::span<uint8_t> body = OwnHeaderBytes(model_, slot);
      // The length is that of the model's storage, not of the loaded frame, so a short frame fills
      // the rest with the zeros behind its bytes.
      std::memcpy(body.data(), frame + 14 + s, body.size());
    }
    face_.SetGridVisible(true);
    face_.PlaceHexView(kGridTop, kHexViewLeft);
  } else {
    HideGrid();
  }
  // Set before the label step below, since the grid rebuild takes its layout and header bytes from
  // model_.Slot.
  model_.Slot = slot;
  hex_.EditBuffer(frame, static_cast<uint32_t>(count));

  if (slot == SlotCustom) {
    uint8_t* custom = model_.SlotBytes[SlotCustom].data();
    std::memset(custom, 0, kEditorFrameBytes);
    // Whole characters pairs only: a text without its last blank gives one byte fewer.
    const std::size_t whole = std::min<std::size_t>(text.size() / 3, kEditorFrameBytes);
    // For "0A 1F", `whole` is 5 / 3 = 1 although `count` is 2, so the second byte stays 0 in this
    // buffer.
    for (std::size_t k = 0; k < whole; ++k) custom[k] = FrameTextByte(text, k);
    model_.SlotBuffer[SlotCustom] = custom;
  } else {
    StoreLinkTexts(slot, rows, frame, context, LinkTpid, LinkVid);  // tagged frames only have them
    if (ip_path && found.labels > 0) {
      // The label texts and bytes must be stored before cbMPLSChange, which fills the label rows
      // and the frame's label stack from them.
      StoreLabelTexts(slot, rows, frame, context, found.labels);
      for (int label = 0; label < found.labels; ++label)
        std::memcpy(model_.MplsLabelBytes[label].data(), frame + 14 + s + 4 * label, 4);
      face_.cbMPLSChange();
      // The rebuild showed the slot's old headers: the loaded frame is what gets decoded.
      hex_.EditBuffer(frame, static_cast<uint32_t>(count));
    }
  }
  if (slot != SlotCustom) {
    // The closing decode reads the slot's buffer: past the loaded bytes it reads zeros too.
    uint8_t* buffer = model_.SlotBytes[slot].data();
    // `count` is capped at kEditorFrameBytes, so the length cannot go below zero; a full frame
    // clears nothing.
    std::memset(buffer + count, 0, kEditorFrameBytes - count);
  }
  face_.HexMemo1Change();
  return found.result;
}

}  // namespace pkteditor
