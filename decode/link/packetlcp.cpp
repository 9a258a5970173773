// PPP LCP packets: the control packet header of the shared table's LCP row.
#include "decode/core/decoders.h"
#include "decode/link/ppp_control_packet.h"

namespace decode {

void DecodeLCP(const DecodeCall& call) { DecodePppControlPacket(call, PppControlProtocol::kLcp); }

}  // namespace decode
