#pragma once
// Decodes one frame given as FrameHexText ("XX " a byte) into the model: the FRAME layer, the
// Ethernet header and the decoder chain from the EtherType or the 802.3 framing. The model is
// emptied first; nothing of an earlier decode is left. Safe on any text: characters that are
// not hex digits still give some byte, as the frame text converter always did.

#include <string_view>

#include "capture/decode/decode_model.h"

namespace decode {

void DecodeFrame(std::string_view frameHexText, DecodeModel& model);

}  // namespace decode
