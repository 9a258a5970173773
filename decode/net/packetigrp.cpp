// Shows the layer's title only, until the decoder's own lines are written here.
#include "capture/decode/decoders.h"
#include "capture/decode/title_only.h"

namespace decode {

void DecodeIGRP(const DecodeCall& call) { AddTitleOnly(call, "IGRP (The Interior Gateway Routing Protocol)"); }

}  // namespace decode
