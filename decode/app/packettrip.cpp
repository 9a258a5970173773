// Telephone Routing over IP: a small fixed header and one data line; its row
// is in data_line_headers.cpp.
#include "decode/app/data_line_headers.h"
#include "decode/core/decoders.h"

namespace decode {

void DecodeTRIP(const DecodeCall& call) {
  DecodeFixedHeader(call, DataLineHeaderLayout(DataLineHeader::kTrip));
}

}  // namespace decode
