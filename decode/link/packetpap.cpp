// PPP PAP packets: the control packet header of the shared table's PAP row.
#include "capture/decode/decoders.h"
#include "decode/link/ppp_control_packet.h"

namespace decode {

void DecodePAP(const DecodeCall& call) { DecodePppControlPacket(call, PppControlProtocol::kPap); }

}  // namespace decode
