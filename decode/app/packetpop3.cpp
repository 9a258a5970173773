// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodePOP3(const DecodeCall& call) { AddTitleOnly(call, "Post Office Protocol Version3 (POP3)"); }

}  // namespace decode
