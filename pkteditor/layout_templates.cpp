// The default frame of each layout: the texts and bytes a default operation stores.
#include "pkteditor/custom_editor_core.h"

#include <algorithm>
#include <initializer_list>

namespace pkteditor {
namespace {

// Holds protocol and checksum twice, as grid text and as header bytes, and the two must agree. For
// TCP the header words add up to 4500 + 002E + 4006 = 8534, whose complement is 7ACB; a change to
// any default in StoreIp therefore changes all six checksums.
struct IpTemplate {
  const char* prot;
  const char* csum;
  uint8_t prot_byte;
  uint8_t csum_high;
  uint8_t csum_low;
};

// By IP index: TCP, ICMP, IGMP, UDP, RIP, IPv4. Each checksum is that of its default header.
constexpr IpTemplate kIpTemplates[kIpEntries] = {
    {"6", "7ACB", 0x06, 0x7A, 0xCB},  {"1", "7AD0", 0x01, 0x7A, 0xD0},
    {"2", "7ACF", 0x02, 0x7A, 0xCF},  {"17", "7AC0", 0x11, 0x7A, 0xC0},
    {"17", "7AC0", 0x11, 0x7A, 0xC0}, {"255", "79D2", 0xFF, 0x79, 0xD2},
};

// Copies without a bounds check, so the list must not be longer than the target. Texts after a
// shorter list keep their old value.
template <typename Texts>
void Assign(Texts&& texts, std::initializer_list<const char*> values) {
  std::copy(values.begin(), values.end(), texts.begin());
}

// Zeroes the whole array first, so a list may stop at its last byte that matters. StoreIp lists 12
// bytes and leaves both addresses to the zeros. The list must not hold more than N values.
template <std::size_t N>
void AssignBytes(std::array<uint8_t, N>& bytes, std::initializer_list<uint8_t> values) {
  bytes.fill(0);
  std::copy(values.begin(), values.end(), bytes.begin());
}

// Indexes the model's arrays by slot without a check, so the slot must be a valid one. The
// EtherType is stored here as text only.
void StoreLink(EditorModel& model, int32_t slot) {
  const bool rip = slot == SlotRip;
  model.MacDestText()[slot] = rip ? "0180C2000001" : "FFFFFFFFFFFF";
  model.MacSrcText()[slot] = rip ? "00000000005a" : "000000000000";  // lower case, as it always was
  model.VlanTpidText()[slot] = "8100";
  model.VlanPriText()[slot] = "0";
  model.VlanCfiText()[slot] = "0";
  model.VlanVidText()[slot] = "0";
  // The IP layouts, RIP among them, share 0800.
  model.EtherTypeText()[slot] = slot == SlotArp ? "0806" : slot == SlotIpx ? "8137" : "0800";
  if (rip) {
    model.MacDestBytes[slot] = {0x01, 0x80, 0xC2, 0x00, 0x00, 0x01};
    model.MacSrcBytes[slot] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x5A};
  } else {
    model.MacDestBytes[slot].fill(0xFF);
    model.MacSrcBytes[slot].fill(0x00);
  }
  model.VlanTagBytes[slot] = {0x81, 0x00, 0x00, 0x00};
}

// The texts and the bytes describe one header: 0x45 is version 4 with 5 header words, 0x2E is the
// length 46 and 0x40 the TTL 64. `ip_index` is not checked and must be below kIpEntries.
void StoreIp(EditorModel& model, int ip_index) {
  const IpTemplate& ip = kIpTemplates[ip_index];
  const char* texts[11] = {"4",  "5",     "0",     "46",      "0",      "0",
                           "64", ip.prot, ip.csum, "0.0.0.0", "0.0.0.0"};
  for (int field = 0; field < 11; ++field) model.IpFieldText[field][ip_index] = texts[field];
  AssignBytes(model.IpHeaderBytes[ip_index], {0x45, 0x00, 0x00, 0x2E, 0x00, 0x00, 0x00, 0x00, 0x40,
                                              ip.prot_byte, ip.csum_high, ip.csum_low});
}

// The UDP length 26 is the IPv4 length 46 less the 20-byte header. The checksum covers the pseudo
// header too: 0011 + 001A + 0400 + 0208 + 001A + 0001 (command 0, version 1) = 064E, complement
// F9B1.
void StoreRip(EditorModel& model) {
  Assign(model.RipUdpFieldText(), {"1024", "520", "26", "F9B1"});
  model.RipCommandText() = "0";
  model.RipVersionText() = "1";
  const char* entry[6] = {"0000", "0000", "0.0.0.0", "0.0.0.0", "0.0.0.0", "00000000"};
  for (int field = 0; field < 6; ++field) model.RipEntryText[field].fill(entry[field]);
  model.RipEntryCount = 0;
  AssignBytes(model.RipUdpHeaderBytes, {0x04, 0x00, 0x02, 0x08, 0x00, 0x1A, 0xF9, 0xB1});
}

}  // namespace

// Link fields come first, then the IPv4 header for the IP slots only, then the layout's own
// header. The checksums are constants and nothing here computes them, so a changed default needs
// its text, its bytes and its checksum changed together.
void CustomEditorCore::StoreTemplate(int32_t slot) {
  StoreLink(model_, slot);
  if (IsIpSlot(slot)) StoreIp(model_, IpIndexOfSlot(slot));
  switch (slot) {
    case SlotTcp:
      // Data offset 5 and six set flags pack into 0x50 0x3F. With protocol 6 and TCP length 26 the
      // sum is 503F + 0006 + 001A = 505F, complement AFA0.
      Assign(model_.TcpFieldText(), {"0", "0", "0", "0", "5", "111111", "0", "AFA0", "0"});
      AssignBytes(model_.TcpHeaderBytes, {0, 0, 0,    0,    0,    0,    0,    0,    0,    0,
                                          0, 0, 0x50, 0x3F, 0x00, 0x00, 0xAF, 0xA0, 0x00, 0x00});
      break;
    case SlotIcmp:
      Assign(model_.IcmpFieldText(), {"0", "0", "FFFF", "0", "0"});
      AssignBytes(model_.IcmpHeaderBytes, {0x00, 0x00, 0xFF, 0xFF});
      break;
    case SlotIgmp:
      // Version 1 and type 1 share the first byte, 0x11; the complement of 1100 is EEFF.
      Assign(model_.IgmpFieldText(), {"1", "1", "0", "EEFF", "0.0.0.0"});
      AssignBytes(model_.IgmpHeaderBytes(), {0x11, 0x00, 0xEE, 0xFF});
      break;
    case SlotUdp:
      Assign(model_.UdpFieldText(),
             {"0", "0", "0", "FFE6"});  // length 0, as the template always had
      AssignBytes(model_.UdpHeaderBytes, {0, 0, 0, 0, 0, 0, 0xFF, 0xE6});
      break;
    case SlotRip: StoreRip(model_); break;
    case SlotArp:
      // Protocol type IPv4 (RFC 826): what the hex decode forces and the field edit packs.
      Assign(model_.ArpFieldText,
             {"1", "0800", "6", "4", "1", "000000000000", "0.0.0.0", "000000000000", "0.0.0.0"});
      AssignBytes(model_.ArpFields(), {0x00, 0x01, 0x08, 0x00, 0x06, 0x04, 0x00, 0x01});
      break;
    case SlotIpx:
      Assign(model_.IpxFieldText, {"FFFF", "46", "0", "0", "00000000", "000000000000", "0000",
                                   "00000000", "000000000000", "0000"});
      AssignBytes(model_.IpxFields(), {0xFF, 0xFF, 0x00, 0x2E});
      break;
    default: break;  // the IPv4 layout has no header of its own
  }
}

}  // namespace pkteditor
