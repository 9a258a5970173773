// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeMPLS(const DecodeCall& call) { AddTitleOnly(call, "MPLS ( Multi-Protocol Label Switching  )"); }

}  // namespace decode
