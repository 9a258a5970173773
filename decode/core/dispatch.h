#pragma once
// Hand-on tables: a type, protocol or port value and the decoder it selects. The tables are
// constant data, one row a value, searched in row order (the first row with the key wins).

#include <cstdint>
#include <span>

#include "decode/core/decoder.h"

namespace decode {

struct DispatchEntry {
  uint32_t key;
  ProtocolDecoder decoder;
  uint32_t extra = 0;  // the extra input the decoder is called with (FTP, SMTP, POP3)
};

// The first row with key, or null when no row has it.
const DispatchEntry* FindEntry(std::span<const DispatchEntry> table, uint32_t key);
// Its decoder, or null.
ProtocolDecoder FindDecoder(std::span<const DispatchEntry> table, uint32_t key);

// The tables; each is defined in a file of its own named after it.
std::span<const DispatchEntry> EtherTypeDecoders();      // decode/link/ethertype_table.cpp
std::span<const DispatchEntry> SnapTypeDecoders();       // decode/link/snap_type_table.cpp
std::span<const DispatchEntry> PppoeProtocolDecoders();  // decode/link/pppoe_protocol_table.cpp
std::span<const DispatchEntry> IpProtocolDecoders();     // decode/net/ip_protocol_table.cpp
std::span<const DispatchEntry> IpipProtocolDecoders();   // decode/net/ipip_protocol_table.cpp
std::span<const DispatchEntry> TcpPortDecoders();        // decode/app/tcp_port_table.cpp
std::span<const DispatchEntry> UdpPortDecoders();        // decode/app/udp_port_table.cpp

}  // namespace decode
