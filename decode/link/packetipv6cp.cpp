// PPP IPv6CP packets: the control packet header of the shared table's IPv6CP row.
#include "decode/core/decoders.h"
#include "decode/link/ppp_control_packet.h"

namespace decode {

void DecodeIPv6CP(const DecodeCall& call) {
  DecodePppControlPacket(call, PppControlProtocol::kIpv6cp);
}

}  // namespace decode
