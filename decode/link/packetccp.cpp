// PPP CCP packets: the control packet header of the shared table's CCP row; and the names of
// the PPP control codes.
#include "decode/core/decoders.h"
#include "decode/link/ppp_code_name.h"
#include "decode/link/ppp_control_packet.h"

namespace decode {

std::string PppCodeName(uint8_t code) {
  switch (code) {
    case 0: return "Vendor Specific";
    case 1: return "Configure-Request";
    case 2: return "Configure-Ack";
    case 3: return "Configure-Nak";
    case 4: return "Configure-Reject";
    case 5: return "Terminate-Request";
    case 6: return "Terminate-Ack";
    case 7: return "Code-Reject";
    case 14: return "Reset-Request";
    case 15: return "Reset-Reply";
    default: return "Not defined";
  }
}

void DecodeCCP(const DecodeCall& call) { DecodePppControlPacket(call, PppControlProtocol::kCcp); }

}  // namespace decode
