// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeICP(const DecodeCall& call) { AddTitleOnly(call, "ICP ( Internet Cache Protocol )"); }

}  // namespace decode
