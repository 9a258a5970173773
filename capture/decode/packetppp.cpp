// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodePPP(const DecodeCall& call) { AddTitleOnly(call, "PPP ( Point-to-Point Protocol )"); }

}  // namespace decode
