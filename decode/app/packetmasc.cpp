// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeMASC(const DecodeCall& call) { AddTitleOnly(call, "MASC( Multicast Address-Set Claim )"); }

}  // namespace decode
