// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeSTUN(const DecodeCall& call) { AddTitleOnly(call, "STUN(  Simple Traversal of UDP Through NAT)"); }

}  // namespace decode
