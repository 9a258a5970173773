// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeMPLSMulticast(const DecodeCall& call) { AddTitleOnly(call, "MPLS_multi (Multi-Protocol Label Switching )"); }

}  // namespace decode
