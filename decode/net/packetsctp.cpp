// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeSCTP(const DecodeCall& call) { AddTitleOnly(call, "SCTP ( Stream Control Transmission Protocol )"); }

}  // namespace decode
