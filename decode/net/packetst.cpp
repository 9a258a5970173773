// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeST(const DecodeCall& call) { AddTitleOnly(call, "ST ( Internet Stream Protocol )"); }

}  // namespace decode
