// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeDCAP(const DecodeCall& call) { AddTitleOnly(call, "DCAP ( Data Link Switching Client Access Protocol )"); }

}  // namespace decode
