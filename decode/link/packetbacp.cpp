// PPP BACP packets: the control packet header of the shared table's BACP row.
#include "decode/core/decoders.h"
#include "decode/link/ppp_control_packet.h"

namespace decode {

void DecodeBACP(const DecodeCall& call) { DecodePppControlPacket(call, PppControlProtocol::kBacp); }

}  // namespace decode
