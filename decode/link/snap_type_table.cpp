// The decoder after a SNAP header, by its EtherType. A tag (0x8100) starts at the EtherType
// field itself, which the VLAN decoder shows as its tag protocol identifier.
#include <array>

#include "decode/core/decoders.h"
#include "decode/core/dispatch.h"

namespace decode {

std::span<const DispatchEntry> SnapTypeDecoders() {
  static constexpr std::array<DispatchEntry, 5> kTable = {{
      {0x0800, DecodeInternet},
      {0x0806, DecodeARP},
      {0x8847, DecodeMPLS},
      {0x8848, DecodeMPLS},
      {0x8100, DecodeVLAN},
  }};
  return kTable;
}

}  // namespace decode
