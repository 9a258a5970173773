// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeIPCP(const DecodeCall& call) { AddTitleOnly(call, "IPCP(PPP Internet Protocol Control Protocol)"); }

}  // namespace decode
