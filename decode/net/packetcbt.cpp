// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeCBT(const DecodeCall& call) { AddTitleOnly(call, "CBT ( Core Based Trees )"); }

}  // namespace decode
