#pragma once
// The packet editor's whole state as one plain record: a frame buffer per protocol layout, the
// text and the byte image of every header field, the tag and label options and the grid's
// selection state. No widgets: the frame TfrmHexProtocolEditor and the packet editor control
// read and write these members directly; the handlers in editor_core.h keep grid, texts and
// bytes in step.
//
// Frame bytes of a slot (big-endian fields; V = 4 with the 802.1Q tag, L = 4 x MplsByteLabels):
//   0-5 destination MAC, 6-11 source MAC, 12-15 the tag (with VlanFlag), 12+V EtherType,
//   14+V+4i label i, 14+V+L IPv4 header, 34+V+L the upper header (TCP 20 bytes; ICMP, IGMP,
//   UDP 8; RIP: UDP 8, command, version, two zero bytes, route entry e at 46+V+L+20e);
//   ARP body at 14+V (28 bytes), IPX header at 14+V (30 bytes); fill bytes up to SlotLength.
// The exact rows and byte ranges of every layout are in field_layout.h.

#include "core/capture_store.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace pkteditor {

// The largest frame the editor stores: every slot buffer and the checksum work area hold it.
inline constexpr uint32_t kEditorFrameBytes = MaxStoredFrameBytes;
// The range a user may type as a frame length, and what its texts say.
inline constexpr int32_t kTypedFrameLengthLimit = 2000;

inline constexpr int kSlotCount = 9;   // ProtocolSlot 0-8
inline constexpr int kFieldSlots = 8;  // the slots with header fields (all but Custom)
inline constexpr int kIpEntries = 6;   // IP index: slots 0-4, then the IPv4 slot 7
inline constexpr int kMplsLabels = 6;
inline constexpr int kRipEntries = 25;
// Route entry e of the RIP layout: kRipEntryBytes bytes at kRipFirstEntry + V + L + 20e.
inline constexpr int kRipFirstEntry = 46;
inline constexpr int kRipEntryBytes = 20;
inline constexpr int kDataLinkKinds = 5;

// ProtocolSlot: the layout index.
enum ProtocolSlot : int32_t {
  SlotTcp = 0,
  SlotIcmp = 1,
  SlotIgmp = 2,
  SlotUdp = 3,
  SlotRip = 4,
  SlotArp = 5,
  SlotIpx = 6,
  SlotIpv4 = 7,
  SlotCustom = 8,
};

// The slots whose frames hold an IPv4 header (and may carry MPLS labels).
constexpr bool IsIpSlot(int32_t slot) {
  return (slot >= SlotTcp && slot <= SlotRip) || slot == SlotIpv4;
}
// IP index of an IPv4-carrying slot; -1 for the others.
constexpr int IpIndexOfSlot(int32_t slot) {
  return slot >= SlotTcp && slot <= SlotRip ? slot : slot == SlotIpv4 ? 5 : -1;
}

// MplsFieldText tables, LinkFieldText tables, IpFieldText tables (first index of each).
enum MplsField { MplsLabel = 0, MplsExp = 1, MplsBos = 2, MplsTtl = 3 };
enum LinkField {
  LinkMacDest = 0,
  LinkMacSrc = 1,
  LinkTpid = 2,
  LinkPri = 3,
  LinkCfi = 4,
  LinkVid = 5,
  LinkType = 6
};
enum IpField {
  IpVer = 0,
  IpLen,
  IpTos,
  IpTot,
  IpId,
  IpFrag,
  IpTtl,
  IpProt,
  IpCsum,
  IpSource,
  IpDest
};
// UpperFieldText ranges of each layout's own rows.
inline constexpr int kTcpTexts = 0, kIcmpTexts = 9, kIgmpTexts = 14, kUdpTexts = 19,
                     kRipUdpTexts = 23, kRipCommandText = 27, kRipVersionText = 28;
enum RipEntryField { RipFamily = 0, RipTag, RipAddress, RipMask, RipNextHop, RipMetric };

using Text = std::string;  // 8-bit text, one byte a character

struct EditorModel {
  // Frame buffers; every operation that sets an entry aims it at the slot's own SlotBytes row.
  std::array<uint8_t*, kSlotCount> SlotBuffer{};
  int32_t Slot = 0;
  uint8_t VlanFlag = 0;
  uint8_t MplsFlag = 0;
  uint8_t ToolBarShown = 0;
  uint8_t StatusBarShown = 0;
  // 0 Ethernet II, 1 SNAP, 2 802.2 1-byte control, 3 802.2 2-byte control, 4 802.3 raw.
  std::array<uint8_t, kDataLinkKinds> DataLinkFlag{};

  std::array<std::array<std::array<Text, kMplsLabels>, kFieldSlots>, 4>
      MplsFieldText;                                           // [field][slot][label]
  std::array<std::array<Text, kFieldSlots>, 7> LinkFieldText;  // [field][slot]
  std::array<std::array<Text, kIpEntries>, 11> IpFieldText;    // [field][IP index]
  std::array<Text, 29> UpperFieldText;
  std::array<std::array<Text, kRipEntries>, 6> RipEntryText;  // [field][entry]
  std::array<Text, 9> ArpFieldText;
  std::array<Text, 10> IpxFieldText;
  Text SrecFileName;

  std::array<std::array<uint8_t, kEditorFrameBytes>, kSlotCount> SlotBytes{};
  int32_t SelectedRow = 0;
  int32_t SelectedCol = 0;
  std::array<int32_t, kFieldSlots> SlotSelectedRow{};
  int32_t VlanRowShift = 0;
  int32_t MplsLabelCount = 0;  // 0 only after a frame with the MPLS EtherType and no label
  int32_t MplsRowShift = 0;
  int32_t MplsByteLabels = 0;
  // Kept from one field edit to the next; the label is RFC 3032's 20-bit value.
  int32_t MplsWorkLabel = 0;
  int16_t MplsWorkExp = 0;
  int16_t MplsWorkBos = 0;
  int32_t IgmpWorkVersion = 0;
  int32_t IgmpWorkType = 0;

  std::array<std::array<uint8_t, 6>, kFieldSlots> MacDestBytes{};
  std::array<std::array<uint8_t, 6>, kFieldSlots> MacSrcBytes{};
  std::array<std::array<uint8_t, 4>, kFieldSlots> VlanTagBytes{};
  std::array<int16_t, kFieldSlots> VlanPri{};
  std::array<int16_t, kFieldSlots> VlanCfi{};
  std::array<int16_t, kFieldSlots> VlanVid{};
  // One label stack for every slot: bytes 0, 1 and the high nibble of 2 the label, then the
  // experimental bits, the bottom-of-stack bit (bit 0 of byte 2) and the TTL.
  std::array<std::array<uint8_t, 4>, kMplsLabels> MplsLabelBytes{};
  std::array<std::array<uint8_t, 20>, kIpEntries> IpHeaderBytes{};
  std::array<std::array<uint8_t, 12>, 5> PseudoHeaderBytes{};
  std::array<int32_t, kFieldSlots> SlotLength{};  // Custom's length is what the hex view shows
  std::array<uint8_t, 20> TcpHeaderBytes{};
  std::array<uint8_t, 8> IcmpHeaderBytes{};
  std::array<uint8_t, 8> IgmpBytes{};
  std::array<uint8_t, kEditorFrameBytes> ChecksumWork{};
  std::array<uint8_t, 8> UdpHeaderBytes{};
  int32_t RipEntryCount = 0;
  std::array<uint8_t, 8> RipUdpHeaderBytes{};
  std::array<std::array<uint8_t, 20>, kRipEntries> RipEntryBytes{};
  std::array<uint8_t, 28> ArpBytes{};
  std::array<uint8_t, 30> IpxBytes{};

  // The same members under the names the packet editor control uses.
  std::array<Text, kFieldSlots>& MacDestText() { return LinkFieldText[LinkMacDest]; }
  std::array<Text, kFieldSlots>& MacSrcText() { return LinkFieldText[LinkMacSrc]; }
  std::array<Text, kFieldSlots>& VlanTpidText() { return LinkFieldText[LinkTpid]; }
  std::array<Text, kFieldSlots>& VlanPriText() { return LinkFieldText[LinkPri]; }
  std::array<Text, kFieldSlots>& VlanCfiText() { return LinkFieldText[LinkCfi]; }
  std::array<Text, kFieldSlots>& VlanVidText() { return LinkFieldText[LinkVid]; }
  std::array<Text, kFieldSlots>& EtherTypeText() { return LinkFieldText[LinkType]; }
  std::array<std::array<Text, kMplsLabels>, kFieldSlots>& MplsLabelText() {
    return MplsFieldText[MplsLabel];
  }
  std::array<std::array<Text, kMplsLabels>, kFieldSlots>& MplsExpText() {
    return MplsFieldText[MplsExp];
  }
  std::array<std::array<Text, kMplsLabels>, kFieldSlots>& MplsBosText() {
    return MplsFieldText[MplsBos];
  }
  std::array<std::array<Text, kMplsLabels>, kFieldSlots>& MplsTtlText() {
    return MplsFieldText[MplsTtl];
  }
  std::span<Text, 9> TcpFieldText() { return std::span<Text, 9>(&UpperFieldText[kTcpTexts], 9); }
  std::span<Text, 5> IcmpFieldText() { return std::span<Text, 5>(&UpperFieldText[kIcmpTexts], 5); }
  std::span<Text, 5> IgmpFieldText() { return std::span<Text, 5>(&UpperFieldText[kIgmpTexts], 5); }
  std::span<Text, 4> UdpFieldText() { return std::span<Text, 4>(&UpperFieldText[kUdpTexts], 4); }
  std::span<Text, 4> RipUdpFieldText() {
    return std::span<Text, 4>(&UpperFieldText[kRipUdpTexts], 4);
  }
  Text& RipCommandText() { return UpperFieldText[kRipCommandText]; }
  Text& RipVersionText() { return UpperFieldText[kRipVersionText]; }
  std::array<uint8_t, 8>& IgmpHeaderBytes() { return IgmpBytes; }
  std::array<uint8_t, 28>& ArpFields() { return ArpBytes; }
  std::array<uint8_t, 30>& IpxFields() { return IpxBytes; }
  std::array<uint8_t, kDataLinkKinds>& DataLinkFlags() { return DataLinkFlag; }
  Text& SRecordFileName() { return SrecFileName; }
  int32_t& MplsEditLabel() { return MplsWorkLabel; }
  int16_t& MplsEditExp() { return MplsWorkExp; }
  int16_t& MplsEditBos() { return MplsWorkBos; }

  // Aims every slot's buffer pointer at its own row.
  void AimSlotBuffers() {
    for (int s = 0; s < kSlotCount; ++s) SlotBuffer[s] = SlotBytes[s].data();
  }
};

}  // namespace pkteditor
