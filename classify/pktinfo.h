#pragma once
// Public interface of the frame classifier and manufacturer lookup library.

#include <cstdint>
#include <string>

#include "platform/export.h"

// Classification of one frame. The caller zeroes it; the classifier only writes codes into it.
struct PacketType_T {
  uint8_t FrameFormat;    // 0 not classified, 1 EtherII, 2 SNAP, 3 802.2 LLC carrying IPX,
                          // 4 other 802.2 LLC, 5 802.3 raw
  uint8_t NetworkType;    // 0 none/other, 1 IPv4, 2 IPv6, 3 IPX, 4 ARP, 5 Pause
  uint8_t UpperProtocol;  // 0 none/other, 1 TCP, 2 ICMP, 3 IGMP, 4 OSPF, 5 RIP, 6 DHCP,
                          // 7 HTTP, 8 FTP, 9 UDP
  uint8_t VlanTagged;     // 1 when an 802.1Q tag was met
  uint8_t MplsLabelled;   // 1 when an MPLS label stack was met
};
static_assert(sizeof(PacketType_T) == 5);

// Classifies a frame given as hex text ("00 0C 29 ..."). True when the classification ran to
// its end; false when the frame has fewer than 16 bytes or ends inside a header, in which case
// the codes found so far stay in *result.
KORVEX_EXPORT bool QueryPacketType(std::string frameText, PacketType_T* result);

// False for a frame of fewer than 16 bytes, otherwise true. The two numbers have no effect.
KORVEX_EXPORT bool AnalysisPacket(std::string frameText, int32_t first, int32_t second);

// Names what a MAC address or its first three bytes stand for: a manufacturer's short name for
// a prefix of up to six hex digits ("0" when unknown), otherwise the name of a well-known
// address (possibly empty). Only hex digits of the text count. Always returns true.
KORVEX_EXPORT bool QueryManufCode(std::string address, std::string& name);
