// MPLS multicast (EtherType 0x8848): the unicast label stack under its own title.
#include "decode/core/decoders.h"
#include "decode/link/mpls_label_stack.h"

namespace decode {

void DecodeMPLSMulticast(const DecodeCall& call) {
  DecodeLabelStack(call, "MPLS_multi (Multi-Protocol Label Switching )",
                   LayerStartMoment::kBeforeSizeTest);
}

}  // namespace decode
