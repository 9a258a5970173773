// The header checksums of the current slot, shared by the field edit and the hex decode: the
// IPv4 header's, then the upper header's over the frame from that header to SlotLength.
#include "pkteditor/editor_core.h"

#include "util/internet_checksum.h"

#include <algorithm>

namespace pkteditor {
namespace {

// Low byte first: the checksum's bytes in frame order.
void Store(uint8_t* at, uint16_t checksum) {
  at[0] = static_cast<uint8_t>(checksum);
  at[1] = static_cast<uint8_t>(checksum >> 8);
}

}  // namespace

void HexProtocolEditorCore::UpdateChecksums(const RowContext& context) {
  const int32_t slot = model_.Slot;
  if (!IsIpSlot(slot)) return;
  uint8_t* frame = Frame();
  const int ip_at = 14 + context.vlan_shift + context.label_bytes;
  auto& ip = model_.IpHeaderBytes[IpIndexOfSlot(slot)];
  ip[10] = ip[11] = 0;
  Store(&ip[10], internet_checksum::InternetChecksum(ip.data(), 20));
  std::copy(ip.begin() + 10, ip.begin() + 12, frame + ip_at + 10);

  // Only bytes inside the buffer are covered.
  const int start = ip_at + 20;
  const int end = std::clamp<int32_t>(model_.SlotLength[slot], 0, kEditorFrameBytes);
  const auto covered = static_cast<uint16_t>(std::max(0, end - start));
  int field = -1;
  uint8_t protocol = 0;
  switch (slot) {
    case SlotTcp:
      field = start + 16;
      protocol = 6;
      break;
    case SlotIcmp:
    case SlotIgmp: field = start + 2; break;
    case SlotUdp:
    case SlotRip:
      field = start + 6;
      protocol = 17;
      break;
    default: break;
  }
  if (field >= 0) {
    frame[field] = frame[field + 1] = 0;
    uint16_t checksum = 0;
    if (protocol) {
      auto& pseudo = model_.PseudoHeaderBytes[slot];
      std::copy(ip.begin() + 12, ip.begin() + 20, pseudo.begin());
      pseudo[8] = 0;
      pseudo[9] = protocol;
      // TCP counts the covered bytes; UDP and RIP take the length the header holds.
      pseudo[10] = protocol == 6 ? static_cast<uint8_t>(covered >> 8) : frame[start + 4];
      pseudo[11] = protocol == 6 ? static_cast<uint8_t>(covered) : frame[start + 5];
      checksum = internet_checksum::PseudoHeaderChecksum(pseudo.data(), 12, frame + start, covered);
      // RFC 768: a zero checksum means none was computed.
      if (protocol == 17 && checksum == 0) checksum = 0xFFFF;
    } else {
      checksum = internet_checksum::InternetChecksum(frame + start, covered);
    }
    Store(frame + field, checksum);
    CopyFrameToImages(HeaderImagePlaces(model_, context), frame, {field, field + 2});
  }

  const std::vector<FieldRow>& rows = LayoutRows(slot, model_.VlanFlag, model_.MplsFlag);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].rule != RowRule::Checksum) continue;
    const Text text = RowTextFromBytes(rows[i], frame, RowBytes(rows[i], context));
    if (Text* entry = RowText(model_, rows[i], slot, context)) *entry = text;
    grid_.SetCell(1, static_cast<int>(i) + 1, text);
  }
}

}  // namespace pkteditor
