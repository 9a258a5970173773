// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeEGP(const DecodeCall& call) { AddTitleOnly(call, "EGP ( Exterior Gateway Protocol )"); }

}  // namespace decode
