// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeISMP(const DecodeCall& call) { AddTitleOnly(call, "ISMP ( InterSwitch Message Protocol )"); }

}  // namespace decode
