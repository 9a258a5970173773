#pragma once
// The layouts and cases the seeded properties and the tshark oracle run through: every layout
// plain and with the tag; the IPv4-carrying ones also with one and six labels and with tag and
// six labels; frame lengths 60, 61, 64 and 2,028 where they hold the headers.
#include "pkteditor/editor_model.h"

#include <vector>

namespace pkteditortest {

struct LayoutCase {
  int32_t slot;
  bool vlan;
  int labels;  // 0: no MPLS
  int32_t length;
};

// One past the last header byte (RIP: its first route entry).
inline int HeadersEnd(int32_t slot, bool vlan, int labels) {
  static constexpr int kUpper[] = {20, 8, 8, 8, 32, 0, 0, 0};
  const int start = 14 + (vlan ? 4 : 0) + 4 * labels;
  if (slot == pkteditor::SlotArp) return start + 28;
  if (slot == pkteditor::SlotIpx) return start + 30;
  return start + 20 + kUpper[slot];
}

// A case whose headers fill more than 64 bytes also runs at their length; TCP also with a
// header of ten words that is the whole segment.
inline std::vector<LayoutCase> LayoutCases() {
  std::vector<LayoutCase> cases;
  for (int32_t slot = 0; slot < pkteditor::kFieldSlots; ++slot) {
    const bool ip = pkteditor::IsIpSlot(slot);
    const std::vector<std::pair<bool, int>> shapes =
        ip ? std::vector<std::pair<bool, int>>{{false, 0},
                                               {true, 0},
                                               {false, 1},
                                               {false, 6},
                                               {true, 6}}
           : std::vector<std::pair<bool, int>>{{false, 0}, {true, 0}};
    for (const auto& [vlan, labels] : shapes) {
      const int end = HeadersEnd(slot, vlan, labels);
      bool any = false;
      for (const int32_t length : {60, 61, 64, 2028}) {
        if (length < end) continue;
        cases.push_back({slot, vlan, labels, length});
        any = true;
      }
      if (!any) cases.push_back({slot, vlan, labels, end});
      if (slot == pkteditor::SlotTcp) cases.push_back({slot, vlan, labels, end + 20});
    }
  }
  return cases;
}

}  // namespace pkteditortest
