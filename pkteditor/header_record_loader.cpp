// SyncHexEditorData: a frame shown as SyncData shows it, without colours, label list or decode,
// and the header record's frames stored into their slots for the layouts to start from.
#include "pkteditor/custom_editor_core.h"
#include "pkteditor/loaded_frame.h"

#include <cstring>

namespace pkteditor {
namespace {

constexpr int kRecordValueColumn = 110;
constexpr std::size_t kIpHeaderBytes = 20;

// Picks the rows StoreRecordFrame fills in its general pass; link, label, IPv4 and route entry
// texts each have a step of their own there.
bool IsOwnHeaderText(TextSource source) {
  return source == TextSource::Upper || source == TextSource::Arp || source == TextSource::Ipx;
}

}  // namespace

// Reads both addresses through the first two rows of the untagged IPv4 layout. That serves every
// slot and tagged frames too, because the addresses come before the tag; bytes must point at the
// start of a frame.
void MACPairToText(Text& dest, Text& src, const uint8_t* bytes) {
  const std::vector<FieldRow>& rows =
      LayoutRows(SlotIpv4, false, false);  // MAC Dest, MAC Src first
  dest = RowTextFromBytes(rows[0], bytes, RowBytes(rows[0], {}));
  src = RowTextFromBytes(rows[1], bytes, RowBytes(rows[1], {}));
}

// Takes a bare header, wherever it lay in its frame, and sets it at 14 in a zeroed scratch frame
// so that the layout rows' offsets fit. Exactly 20 bytes are read, and the texts are indexed by
// row.entry.
std::array<Text, 11> IPHeaderToText(const uint8_t* header) {
  // The grid's IPv4 rows read an untagged frame, whose header starts at 14.
  constexpr int kHeaderAt = 14;
  std::array<uint8_t, kHeaderAt + kIpHeaderBytes> frame{};
  std::memcpy(frame.data() + kHeaderAt, header, kIpHeaderBytes);
  std::array<Text, 11> texts;
  for (const FieldRow& row : LayoutRows(SlotIpv4, false, false))
    if (row.source == TextSource::Ip)
      texts[row.entry] = RowTextFromBytes(row, frame.data(), RowBytes(row, {}));
  return texts;
}

bool CustomEditorCore::SyncHexEditorData(std::string_view text, const T_ProtocolHeader& header) {
  const LoadedFrame loaded(text);
  const uint8_t* frame = loaded.bytes.data();
  const bool tag = loaded.tag;
  const int s = loaded.vlan_shift;
  model_.VlanFlag = tag ? 1 : 0;
  const DetectedLayout found = DetectLayout(frame, s, LabelWalk::UntilBottomOfStack);
  const int32_t slot = found.slot;
  // Frames of other slots leave MplsFlag as it was; the layout below goes by found.mpls, not by
  // the flag.
  if (IsIpSlot(slot)) model_.MplsFlag = found.mpls ? 1 : 0;
  const RowContext context = FrameContext(s, found.labels);
  const std::vector<FieldRow>& rows = LayoutRows(slot, tag, found.mpls);
  if (slot != SlotCustom) {
    WriteLoadedRows(slot, rows, frame, context, false);
    if (HasWideValueColumn(slot)) face_.SetColumnWidth(1, kRecordValueColumn);
    if (!IsIpSlot(slot)) {
      // ARP and IPX have no IPv4 header between, so their body follows the type field directly: at
      // 14, or at 18 behind a tag.
      const std::span<uint8_t> body = OwnHeaderBytes(model_, slot);
      std::memcpy(body.data(), frame + 14 + s, body.size());
    }
    ShowGrid(false);
  } else {
    HideGrid();
  }
  model_.Slot = slot;
  hex_.EditBuffer(frame, static_cast<uint32_t>(loaded.count));

  // No record field holds a TCP frame: the TCP slot keeps its frame unless one is loaded.
  if (slot == SlotTcp) {
    StoreLinkTexts(SlotTcp, rows, frame, context, LinkMacDest, LinkType);
    // The rows of an untagged layout write no tag texts, so those of an earlier tagged frame would
    // stay in the slot.
    if (!tag)
      for (int field = LinkTpid; field <= LinkVid; ++field)
        model_.LinkFieldText[field][SlotTcp].clear();
    const std::array<Text, 11> ip = IPHeaderToText(frame + 14 + s + context.label_bytes);
    for (std::size_t field = 0; field < ip.size(); ++field)
      model_.IpFieldText[field][IpIndexOfSlot(SlotTcp)] = ip[field];
  }
  // These slots are filled whichever slot the shown frame went to, each from its own text.
  StoreRecordFrame(SlotIcmp, header.ICMPFrameText);
  StoreRecordFrame(SlotIgmp, header.IGMPFrameText);
  StoreRecordFrame(SlotUdp, header.UDPFrameText);
  StoreRecordFrame(SlotRip, header.RIPFrameText);
  StoreRecordFrame(SlotArp, header.ARPFrameText);
  StoreRecordFrame(SlotIpx, header.IPXFrameText);
  return true;
}

// Fills one slot from a record's frame text: the bytes first, then the images and texts read from
// them. Tag and labels are found in the buffer itself and kept in locals, since a record's frame
// may be built differently from the frame shown, whose flags stay in the model.
void CustomEditorCore::StoreRecordFrame(int32_t slot, std::string_view text) {
  // Over the slot's buffer: bytes past the text keep their values and are read as they are.
  uint8_t* buffer = model_.SlotBuffer[slot] = model_.SlotBytes[slot].data();
  const std::size_t count = FrameTextBytes(text);
  for (std::size_t k = 0; k < count; ++k) buffer[k] = FrameTextByte(text, k);

  std::memcpy(model_.MacDestBytes[slot].data(), buffer, 6);
  std::memcpy(model_.MacSrcBytes[slot].data(), buffer + 6, 6);
  MACPairToText(model_.MacDestText()[slot], model_.MacSrcText()[slot], buffer);
  const bool tag = HasVlanTag(buffer);
  const int s = tag ? 4 : 0;
  const bool ip_slot = IsIpSlot(slot);
  // The type field sits at 12, or at 16 behind a tag; 0x8847 there is MPLS unicast.
  const bool mpls = ip_slot && buffer[12 + s] == 0x88 && buffer[13 + s] == 0x47;
  const int labels = mpls ? CountLabels(buffer, 14 + s, LabelWalk::UntilBottomOfStack) : 0;
  RowContext context = FrameContext(s, labels);
  const std::vector<FieldRow>& rows = LayoutRows(slot, tag, mpls);
  // Starts past the addresses, whose texts are set above.
  StoreLinkTexts(slot, rows, buffer, context, LinkTpid,
                 LinkType);  // untagged frames have no tag rows

  // Moves on to the slot's own header: a tagged ICMP frame with two labels goes from 18 to an IPv4
  // header at 26 and ends at 46, while an untagged ARP frame stays at 14.
  std::size_t own_at = 14 + static_cast<std::size_t>(s);
  if (ip_slot) {
    StoreLabelTexts(slot, rows, buffer, context, labels);
    const std::size_t ip = own_at + static_cast<std::size_t>(context.label_bytes);
    const int entry = IpIndexOfSlot(slot);
    std::memcpy(model_.IpHeaderBytes[entry].data(), buffer + ip, kIpHeaderBytes);
    const std::array<Text, 11> texts = IPHeaderToText(buffer + ip);
    for (std::size_t field = 0; field < texts.size(); ++field)
      model_.IpFieldText[field][entry] = texts[field];
    own_at = ip + kIpHeaderBytes;
  }
  const std::span<uint8_t> own = OwnHeaderBytes(model_, slot);
  std::memcpy(own.data(), buffer + own_at, own.size());

  for (const FieldRow& row : rows)
    if (IsOwnHeaderText(row.source))
      *RowText(model_, row, slot, context) = RowTextFromBytes(row, buffer, RowBytes(row, context));
  if (slot != SlotRip) return;
  // Steps the context through all kRipEntries, so that each pass reads the next entry's bytes;
  // entries past the text show what the buffer holds.
  for (context.route_entry = 0; context.route_entry < kRipEntries; ++context.route_entry)
    for (const FieldRow& row : rows)
      if (row.source == TextSource::RipEntry)
        model_.RipEntryText[row.entry][context.route_entry] =
            RowTextFromBytes(row, buffer, RowBytes(row, context));
}

}  // namespace pkteditor
