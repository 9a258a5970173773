// PPP PAP packets: the control packet header of the shared table's PAP row.
#include "decode/core/decoders.h"
#include "decode/link/ppp_control_packet.h"

namespace decode {

void DecodePAP(const DecodeCall& call) { DecodePppControlPacket(call, PppControlProtocol::kPap); }

}  // namespace decode
