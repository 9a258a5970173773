// PPP IPCP packets: the control packet header of the shared table's IPCP row.
#include "decode/core/decoders.h"
#include "decode/link/ppp_control_packet.h"

namespace decode {

void DecodeIPCP(const DecodeCall& call) { DecodePppControlPacket(call, PppControlProtocol::kIpcp); }

}  // namespace decode
