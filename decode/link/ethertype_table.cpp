// The first decoder after an Ethernet II header, by EtherType. Other EtherTypes above 1500
// get no Ethernet layer.
#include <array>

#include "decode/core/decoders.h"
#include "decode/core/dispatch.h"

namespace decode {

std::span<const DispatchEntry> EtherTypeDecoders() {
  static constexpr std::array<DispatchEntry, 11> kTable = {{
      {0x0800, DecodeInternet},
      {0x0806, DecodeARP},
      {0x80F3, DecodeAARP},
      {0x8100, DecodeVLAN},
      {0x8137, DecodeIPX},
      {0x81FD, DecodeISMP},
      {0x880B, DecodePPP},
      {0x8847, DecodeMPLS},
      {0x8848, DecodeMPLSMulticast},
      {0x8863, DecodePPPOED},
      {0x8864, DecodePPPOES},
  }};
  return kTable;
}

}  // namespace decode
