// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeBGP4(const DecodeCall& call) { AddTitleOnly(call, "BGP ( Border Gateway Protocol )"); }

}  // namespace decode
