// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeBAP(const DecodeCall& call) { AddTitleOnly(call, "BAP ( PPP Bandwidth Allocation Protocol )"); }

}  // namespace decode
