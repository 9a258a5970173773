// PPP MPLSCP packets: the control packet header of the shared table's MPLSCP row.
#include "decode/core/decoders.h"
#include "decode/link/ppp_control_packet.h"

namespace decode {

void DecodeMPLSCP(const DecodeCall& call) {
  DecodePppControlPacket(call, PppControlProtocol::kMplscp);
}

}  // namespace decode
