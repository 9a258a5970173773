// MPLS unicast (EtherType 0x8847, and both SNAP MPLS types): the label stack, then IPv4.
#include "decode/core/decoders.h"
#include "decode/link/mpls_label_stack.h"

namespace decode {

void DecodeMPLS(const DecodeCall& call) {
  DecodeLabelStack(call, "MPLS ( Multi-Protocol Label Switching  )",
                   LayerStartMoment::kAfterSizeTest);
}

}  // namespace decode
