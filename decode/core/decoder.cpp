/*
 * Carries the frame, model and state references over to the next decoder unchanged, with only the
 * positions new.
 */
#include "decode/core/decoder.h"

namespace decode {

void CallDecoder(ProtocolDecoder next, const DecodeCall& from, uint64_t offset, int32_t layer,
                 int32_t firstField, uint32_t extra) {
  if (next == nullptr || layer < 0 || layer > kLastLayer) return;
  next(DecodeCall{from.frame, from.model, from.state, offset, layer, firstField, extra});
}

}  // namespace decode
