// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeRLP(const DecodeCall& call) { AddTitleOnly(call, "RLP(  Resource Location Protocol)"); }

}  // namespace decode
