// The decoder after a PPPoE session header, by its PPP protocol number.
#include <array>

#include "decode/core/decoders.h"
#include "decode/core/dispatch.h"

namespace decode {

std::span<const DispatchEntry> PppoeProtocolDecoders() {
  static constexpr std::array<DispatchEntry, 12> kTable = {{
      {0x0021, DecodeInternet},
      {0x002B, DecodeIPX},
      {0x003D, DecodeMP},
      {0x8021, DecodeIPCP},
      {0x8057, DecodeIPv6CP},
      {0x80FD, DecodeCCP},
      {0x8281, DecodeMPLSCP},
      {0xC021, DecodeLCP},
      {0xC023, DecodePAP},
      {0xC02B, DecodeBACP},
      {0xC02D, DecodeBAP},
      {0xC223, DecodeCHAP},
  }};
  return kTable;
}

}  // namespace decode
