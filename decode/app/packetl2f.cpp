// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeL2F(const DecodeCall& call) { AddTitleOnly(call, "L2F(  Layer 2 Forwarding )"); }

}  // namespace decode
