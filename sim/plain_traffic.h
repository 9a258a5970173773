#pragma once
// Ordinary link traffic beside the tester's own frames: ARP requests, IPv4/UDP datagrams and
// VLAN-tagged IPv4, as the adapter sees them on a busy link.

#include "sim/frame.h"

#include <array>
#include <optional>
#include <string_view>

namespace sim {

enum class PlainKind { Arp, Ipv4, Vlan, Mix };
using Mac = std::array<uint8_t, 6>;

inline constexpr Mac kDefaultPlainSource = {0x02, 0x00, 0x5E, 0x10, 0x00, 0x01};
// The longest plain frame the simulator builds; the link may refuse long ones.
inline constexpr size_t kMaxPlainFrame = 9018;

std::optional<PlainKind> plain_kind(std::string_view name);
// "aa:bb:cc:dd:ee:ff"; nothing when it is not one.
std::optional<Mac> parse_mac(std::string_view text);

// Plain frame number `sequence` of `length` bytes (at least 60) from `source`. A mix takes the
// three kinds in turn. The bytes after the headers count up from the sequence number, so a
// reader can tell an intact frame.
Bytes plain_frame(PlainKind kind, uint32_t sequence, size_t length, const Mac& source);

}  // namespace sim
