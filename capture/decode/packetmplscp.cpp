// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeMPLSCP(const DecodeCall& call) { AddTitleOnly(call, "MPLSCP(MPLS  Control Protocol)"); }

}  // namespace decode
