// PPP BAP packets: the control packet header of the shared table's BAP row.
#include "decode/core/decoders.h"
#include "decode/link/ppp_control_packet.h"

namespace decode {

void DecodeBAP(const DecodeCall& call) { DecodePppControlPacket(call, PppControlProtocol::kBap); }

}  // namespace decode
