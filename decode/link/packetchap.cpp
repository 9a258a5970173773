// PPP CHAP packets: the control packet header of the shared table's CHAP row.
#include "decode/core/decoders.h"
#include "decode/link/ppp_control_packet.h"

namespace decode {

void DecodeCHAP(const DecodeCall& call) { DecodePppControlPacket(call, PppControlProtocol::kChap); }

}  // namespace decode
