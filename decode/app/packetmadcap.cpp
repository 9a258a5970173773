// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeMADCAP(const DecodeCall& call) { AddTitleOnly(call, "MADCAP( Multicast Address Dynamic Client Allocation Protocol )"); }

}  // namespace decode
