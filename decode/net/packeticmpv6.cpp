// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeICMPv6(const DecodeCall& call) { AddTitleOnly(call, "ICMPv6 ( Internet Control Message Protocol for IPv6)"); }

}  // namespace decode
