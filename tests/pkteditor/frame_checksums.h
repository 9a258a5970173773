#pragma once
// Checksums of an Ethernet frame worked out here from the RFCs, apart from the editor's code:
// the frame is walked (tag, label stack to its bottom, IPv4 header by its own length) and every
// IPv4, TCP, UDP, ICMP and IGMP checksum it carries is checked over the lengths its headers
// state. Also where each layout keeps its checksum fields, for tests that compare frames apart
// from them.
#include "pkteditor/editor_model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace checksumtest {

// RFC 1071: the ones' complement sum, folded; an odd last byte counts as its high half.
inline uint32_t AddWords(const uint8_t* bytes, std::size_t count, uint32_t sum = 0) {
  for (std::size_t i = 0; i + 1 < count; i += 2)
    sum += static_cast<uint32_t>(bytes[i] << 8 | bytes[i + 1]);
  if (count % 2) sum += static_cast<uint32_t>(bytes[count - 1] << 8);
  return sum;
}

inline uint16_t Fold(uint32_t sum) {
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(sum);
}

// Empty when every checksum the frame carries is right; else one line per wrong one. A frame
// that holds fewer bytes than a header states is a fault too.
inline std::vector<std::string> ChecksumFaults(const std::vector<uint8_t>& frame) {
  std::vector<std::string> faults;
  std::size_t at = 12;
  auto word = [&](std::size_t i) {
    return i + 1 < frame.size() ? frame[i] << 8 | frame[i + 1] : -1;
  };
  if (word(at) == 0x8100) at += 4;
  const int type = word(at);
  at += 2;
  if (type == 0x8847) {
    while (at + 4 <= frame.size()) {
      at += 4;
      if (frame[at - 2] & 1) break;
    }
  } else if (type != 0x0800) {
    return faults;  // no IPv4 header: nothing to check
  }
  if (at + 20 > frame.size()) return {"frame shorter than its IPv4 header"};
  const std::size_t header = 4u * (frame[at] & 0x0F);
  const std::size_t total = static_cast<std::size_t>(word(at + 2));
  if (at + total > frame.size() || header < 20 || total < header)
    return {"IPv4 lengths outside the frame"};
  if (Fold(AddWords(&frame[at], header)) != 0xFFFF) faults.push_back("IPv4 header checksum");
  const uint8_t protocol = frame[at + 9];
  const std::size_t upper = at + header;
  std::size_t length = total - header;
  const uint32_t pseudo = AddWords(&frame[at + 12], 8) + protocol;
  switch (protocol) {
    case 6:
      if (Fold(AddWords(&frame[upper], length, pseudo + static_cast<uint32_t>(length))) != 0xFFFF)
        faults.push_back("TCP checksum");
      break;
    case 17: {
      length = static_cast<std::size_t>(word(upper + 4));
      if (length < 8 || upper + length > frame.size()) {
        faults.push_back("UDP length outside the frame");
        break;
      }
      const bool none = word(upper + 6) == 0;
      if (!none &&
          Fold(AddWords(&frame[upper], length, pseudo + static_cast<uint32_t>(length))) != 0xFFFF)
        faults.push_back("UDP checksum");
      break;
    }
    case 1:
      if (Fold(AddWords(&frame[upper], length)) != 0xFFFF) faults.push_back("ICMP checksum");
      break;
    case 2:
      if (Fold(AddWords(&frame[upper], length)) != 0xFFFF) faults.push_back("IGMP checksum");
      break;
    default: break;
  }
  return faults;
}

// The first bytes of the checksum fields a layout's frame holds (V the tag's 4 bytes, L the
// labels' bytes).
inline std::vector<int> ChecksumFields(int32_t slot, int vlan_shift, int label_bytes) {
  using namespace pkteditor;
  if (!IsIpSlot(slot)) return {};
  const int o = vlan_shift + label_bytes;
  std::vector<int> fields = {24 + o};
  if (slot == SlotTcp) fields.push_back(50 + o);
  if (slot == SlotIcmp || slot == SlotIgmp) fields.push_back(36 + o);
  if (slot == SlotUdp || slot == SlotRip) fields.push_back(40 + o);
  return fields;
}

// The frame with the layout's checksum fields set to zero.
inline std::vector<uint8_t> WithoutChecksums(std::vector<uint8_t> frame, int32_t slot,
                                             int vlan_shift, int label_bytes) {
  for (const int field : ChecksumFields(slot, vlan_shift, label_bytes))
    for (int i = field; i < field + 2 && i < static_cast<int>(frame.size()); ++i)
      frame[static_cast<std::size_t>(i)] = 0;
  return frame;
}

}  // namespace checksumtest
