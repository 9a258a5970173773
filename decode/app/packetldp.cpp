// Label Distribution Protocol: a small fixed header and one data line; its row
// is in data_line_headers.cpp.
#include "decode/app/data_line_headers.h"
#include "decode/core/decoders.h"

namespace decode {

void DecodeLDP(const DecodeCall& call) {
  DecodeFixedHeader(call, DataLineHeaderLayout(DataLineHeader::kLdp));
}

}  // namespace decode
