// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeIPv6CP(const DecodeCall& call) { AddTitleOnly(call, "IPV6CP(PPP IPv6 Control Protocol)"); }

}  // namespace decode
