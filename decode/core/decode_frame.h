#pragma once
// Decodes one frame given as FrameHexText ("XX " a byte) into the model: the FRAME layer, the
// Ethernet header and the decoder chain from the EtherType or the 802.3 framing. The model is
// emptied first; nothing of an earlier decode is left. Safe on any text: characters that are
// not hex digits still give some byte, as the frame text converter always did.

#include <cstdint>
#include <span>
#include <string_view>

#include "decode/core/decode_model.h"

namespace decode {

void DecodeFrame(std::string_view frameHexText, DecodeModel& model);
// The same decode of frame bytes, without their text: what DecodeFrame gives for the bytes'
// FrameHexText (capture files that hold bytes skip the round trip through text).
void DecodeFrameBytes(std::span<const uint8_t> bytes, DecodeModel& model);

}  // namespace decode
