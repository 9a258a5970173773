// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeATMP(const DecodeCall& call) { AddTitleOnly(call, "ATMP (The Ascend Tunnel Management Protocol )"); }

}  // namespace decode
